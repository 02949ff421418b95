#pragma once

#include "database/Connection.h"
#include "matriz/ScriptOutput.h"
#include "ui/Interaction.h"

#include <string>

namespace lunavia::matriz {

inline constexpr const char* kTituloInativos = "Script de INATIVOS";
inline constexpr const char* kTextoInativos =
    "Utilize essa função APENAS se o cliente não quer sincronizar o campo INATIVO no dia a dia, "
    "mas quer na carga inicial.\r\n\r\nDeseja continuar com a operação?";
inline constexpr const char* kTextoSemInativos = "Não há registros inativos no banco de dados.";
/// The step's text in its result line.
inline constexpr const char* kResultadoInativos = "Script de inativos";
inline constexpr const char* kCabecalhoInativos =
    "Rodar esse script DEPOIS da carga inicial na FILIAL";

/// The third step of the script mode: the inactive-records script of the head office
/// database AConnection. A No to the confirmation gives the red line. Without inactive
/// records the notice "Não há registros inativos no banco de dados." is shown and nothing is
/// written; otherwise the script goes where AOutput says (a cancelled choice writes nothing).
/// Both give the green line. Database errors propagate.
std::string GerarScriptInativos(TConnection& AConnection, IInteraction& AUi,
                                const TScriptOutput& AOutput);

/// The script that marks as inactive on a branch every card type, user, agreement, customer
/// and product inactive at the head office, matched through their branch-control
/// identifiers; run with CF_SYNC set to "S". A record without an identifier writes nothing
/// but still counts towards the 30 rows of a commit. Empty when no record is inactive.
std::string ScriptInativos(TConnection& AConnection, IInteraction& AUi);

}  // namespace lunavia::matriz
