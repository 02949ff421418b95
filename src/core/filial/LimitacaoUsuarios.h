#pragma once

#include "database/Connection.h"
#include "ui/Interaction.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lunavia::filial {

inline constexpr const char* kTituloLimitarUsuarios = "Limitar usuários";
inline constexpr const char* kTextoLimitarUsuarios =
    "Deseja LIMITAR os acessos dos usuários no banco velho?";
/// The step's text in its result line.
inline constexpr const char* kResultadoLimitarUsuarios = "Limitar usuários no banco de consulta";
/// The key with which the ERP scrambles USUARIOS.ACESSOS.
inline constexpr const char* kChaveAcessos = "PORTAL";
inline constexpr const char* kSqlAcessosOld =
    "ALTER TABLE USUARIOS ADD ACESSOS_OLD BLOB SUB_TYPE 1 SEGMENT SIZE 80";

/// The access codes a user of the consultation database keeps (107 entries, some repeated).
const std::vector<std::string>& AcessosMantidos();

/// The plain rights APlain cut into pieces of three characters by position, keeping, in order,
/// the pieces that are in AcessosMantidos (letter case ignored); a shorter last piece is
/// dropped.
std::string FiltrarAcessos(const std::string& APlain);

/// Writes the user's ACESSOS as the scrambled form of APlain. The value is bound as a
/// statement parameter, so the stored bytes are exactly the cipher's output whatever they are
/// (control characters and the bytes Windows-1252 leaves undefined included).
void GravarAcessos(TConnection& AConnectionOld, std::int64_t ACodigo, const std::string& APlain);

/// Adds USUARIOS.ACESSOS_OLD to the old database when it is missing, committed on its own: a
/// column added inside a transaction cannot be used before that transaction commits, so the
/// merge calls this before its transaction starts. Harmless when the column is never used.
void GarantirAcessosOld(TConnection& AConnectionOld);

/// The user-limitation step of the merge, on the old database only: asks first (a No gives
/// the red line and changes no data), adds USUARIOS.ACESSOS_OLD when it is still missing (see
/// GarantirAcessosOld), then for every user copies ACESSOS into ACESSOS_OLD, only where
/// ACESSOS_OLD is still null (so a second run keeps the rights from before the first; clearing
/// ACESSOS_OLD makes the next run copy again), and rewrites ACESSOS with the kept codes, in the
/// connection's current transaction. Database errors propagate.
std::string LimitarUsuarios(TConnection& AConnectionOld, IInteraction& AUi);

}  // namespace lunavia::filial
