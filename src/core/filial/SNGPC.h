#pragma once

#include "database/Connection.h"
#include "filial/ImportEngine.h"
#include "ui/Interaction.h"

#include <string>

namespace lunavia::filial {

inline constexpr const char* kTituloSNGPC = "SNGPC do sistema";
inline constexpr const char* kTextoSNGPC = "Deseja importar os dados de SNGPC do banco velho?";
inline constexpr const char* kResultadoSNGPC = "Importação de SNGPC";

/// The literal of a prescriber's CONSELHO: the text itself when it is an integer (optional
/// sign, digits only), NULL for a null value, and a quoted literal otherwise, so that no value
/// can change the statement's structure.
std::string LiteralConselho(bool ANull, const std::string& AText);

/// The SNGPC step of the merge: after asking "SNGPC do sistema" (a No gives the red line and
/// copies nothing), inserts every prescriber (FARMEDICOS) of the old database that the new one
/// lacks (same REGISTRO, CONSELHO and UF: the new database's row is kept; NULL texts stay NULL),
/// then brings every inventory, movement record and item (FARINVENTARIOS,
/// FARSNGPC, FARSNGPCITENS, in this order) through the import engine, which inserts each with a
/// new code and its references rewritten. The status line names the table being copied and is
/// empty when the step ends, by error too. Returns "<marker> Importação de SNGPC". Database
/// errors propagate; rows written stay.
std::string ImportarSNGPC(TAcertoBancos& AEstado, TConnection& AOld, TConnection& ANew,
                          IInteraction& AUi);

}  // namespace lunavia::filial
