#pragma once

#include "database/Connection.h"
#include "matriz/ScriptOutput.h"
#include "ui/Interaction.h"

#include <string>

namespace lunavia::matriz {

inline constexpr const char* kTituloDicionario = "Script do dicionário de códigos";
inline constexpr const char* kTextoDicionario =
    "Utilize essa função APENAS se o cliente deseja manter os códigos iguais da carga inicial "
    "nas demais filiais.\r\n\r\nDeseja continuar com a operação?";
inline constexpr const char* kTextoDicionarioEmBranco =
    "A carga inicial ainda não foi executada nesse banco, pois o dicionário está em branco.";
inline constexpr const char* kMotivoDicionarioEmBranco = "Dicionário em branco";
inline constexpr const char* kCabecalhoDicionario =
    "Rodar esse script ANTES da carga inicial na FILIAL";

/// The second step of the script mode: the code dictionary script of the head office
/// database AConnection. A No to the confirmation gives the plain red line; an empty
/// dictionary the error dialog and " [Dicionário em branco]"; otherwise the script goes where
/// AOutput says (a cancelled choice writes nothing) and the line is green. Database errors
/// propagate.
std::string GerarScriptDicionario(TConnection& AConnection, IInteraction& AUi,
                                  const TScriptOutput& AOutput);

/// The script that copies the branch-control dictionary (integration 2, without the cities
/// of code 5565 or less) to a branch, with the placeholder company data, the integration and
/// the branches first, each table's sequence restart after its rows, and the digital
/// payments, cloud login and integration switch at the end. Empty when the dictionary holds
/// no selected row.
std::string ScriptDicionario(TConnection& AConnection, IInteraction& AUi);

/// The statements that register every branch (FILIAIS), with their commits.
std::string ScriptFiliais(TConnection& AConnection, IInteraction& AUi);

/// The statement that copies the cloud login (PARAMETROFILIAL row 1), with its commit, and
/// the statement that switches the branch integration on (always, without a line break).
std::string ScriptLogin(TConnection& AConnection, IInteraction& AUi);

/// The sequence of a dictionary table: the ERP's special names, else "GEN_" + the name in
/// upper case + "_CODIGO". Compared exactly, letter case included.
std::string SequenciaDaTabela(const std::string& ATable);

/// "ALTER SEQUENCE <sequence of ATable> RESTART WITH <current value>;" and two line breaks,
/// the value read in full 64 bits. A sequence that does not exist or cannot be read is never
/// restarted (a wrong value would rewind the branch's codes): a comment line saying why takes
/// the statement's place, followed by the same two line breaks.
std::string ScriptSequencia(TConnection& AConnection, const std::string& ATable);

}  // namespace lunavia::matriz
