#pragma once

#include "database/Connection.h"
#include "ui/Interaction.h"

#include <string>
#include <vector>

namespace lunavia::filial {

inline constexpr const char* kTituloParametros = "Parâmetros do sistema";
inline constexpr const char* kTextoParametros = "Deseja importar os PARÂMETROS do banco velho?";
/// The step's text in its result line.
inline constexpr const char* kResultadoParametros = "Importação dos parâmetros";

/// One single-row configuration table: its key column (the row is the one whose key is 1)
/// and the columns that always keep the new database's value.
struct TTabelaParametros {
  std::string tabela;
  std::string chave;
  std::vector<std::string> ignorados;
};

/// DUAL, PARAMETROS, PARAMETROS2 and PARAMETROSNFE, in the order they are copied.
const std::vector<TTabelaParametros>& TabelasParametros();

/// The system-parameter step of the merge: asks whether to copy, then copies the four tables
/// of TabelasParametros in order from AConnectionOld into AConnectionNew. A No gives the red
/// line and changes nothing. Database errors propagate; tables copied before stay copied.
std::string ImportarParametros(TConnection& AConnectionOld, TConnection& AConnectionNew,
                               IInteraction& AUi);

/// Copies the row whose AKeyField is 1 of ATable from the old into the new database. Every
/// column of the old row is copied with its typed value (bound as a statement parameter, NULL
/// included) except those the new table lacks, those in AIgnoreFields and those that are part
/// of a foreign key of ATable in the old database (names compared ignoring letter case). The
/// new row is updated, or inserted with the key 1 when it is missing.
///
/// Returns false, changing nothing, when the old database has no row with key 1: the new
/// configuration is then kept rather than overwritten with NULLs. True otherwise.
bool CopiarTabelaParametros(TConnection& AConnectionOld, TConnection& AConnectionNew,
                            const std::string& ATable,
                            const std::vector<std::string>& AIgnoreFields,
                            const std::string& AKeyField);

}  // namespace lunavia::filial
