#pragma once

#include "database/Connection.h"
#include "database/Value.h"

#include <optional>
#include <string>

namespace lunavia::filial {

/// The table of the new database that records every completed merge into it: DATAHORA (when,
/// the engine's current timestamp at the end of the run), BANCOVELHO (the old database's path)
/// and VERSAO (this program's version). Kept in the database so that it travels with it
/// through backup and restore.
inline constexpr const char* kTabelaAcertos = "LUNAVIA_ACERTOS";

/// One recorded merge.
struct TAcertoRegistrado {
  Timestamp dataHora;
  std::string bancoVelho;
};

/// The latest merge recorded in ANew, or nothing when the table does not exist or is empty.
std::optional<TAcertoRegistrado> UltimoAcerto(TConnection& ANew);

/// Creates the table in ANew when it does not exist. A schema change: run it before the run's
/// transaction begins, where it commits on its own.
void CriarTabelaAcertos(TConnection& ANew);

/// Records a completed merge from the old database at ABancoVelho (written as an absolute
/// path when it names a local file). Runs inside whatever transaction ANew is in, so a run
/// that is rolled back leaves no record. The table must exist (CriarTabelaAcertos).
void RegistrarAcerto(TConnection& ANew, const std::string& ABancoVelho);

/// "dd/mm/aaaa às hh:mm:ss".
std::string TextoDataHora(const Timestamp& AValue);

}  // namespace lunavia::filial
