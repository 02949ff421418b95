/*
 * Keeps a log of completed merges in a table of the new database. TabelaExiste looks the table up
 * in the catalogue, and CriarTabelaAcertos creates it when missing. RegistrarAcerto inserts a row
 * stamped by the server's current_timestamp, and UltimoAcerto reads the newest row back.
 * TextoDataHora formats the stamp for display.
 */
#include "filial/RegistroAcerto.h"

#include "system/LibSystem.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace lunavia::filial {

namespace {

bool TabelaExiste(TConnection& ANew) {
  const auto cursor =
      ANew.OpenCursor("select count(*) from rdb$relations where rdb$relation_name = ?",
                      {Value(std::string(kTabelaAcertos))});
  Row row;
  // No row, or a zero count, gives false.
  return cursor->Fetch(row) && std::get<std::int64_t>(row.at(0)) > 0;
}

std::string CaminhoAbsoluto(const std::string& ACaminho) {
  std::error_code erro;
  // A path that is not an existing regular file is stored as typed, for example a "host:path"
  // connection string. Filesystem errors land in erro rather than being thrown.
  if (!std::filesystem::is_regular_file(ACaminho, erro)) return ACaminho;
  const std::filesystem::path absoluto = std::filesystem::absolute(ACaminho, erro);
  return erro ? ACaminho : absoluto.lexically_normal().string();
}

}  // namespace

std::optional<TAcertoRegistrado> UltimoAcerto(TConnection& ANew) {
  if (!TabelaExiste(ANew)) return std::nullopt;
  const auto cursor = ANew.OpenCursor("select first 1 DATAHORA, BANCOVELHO from " +
                                      std::string(kTabelaAcertos) + " order by DATAHORA desc");
  Row row;
  if (!cursor->Fetch(row)) return std::nullopt;
  TAcertoRegistrado acerto;
  // A NULL or differently typed value leaves the field at its default.
  if (const auto* quando = std::get_if<Timestamp>(&row.at(0))) acerto.dataHora = *quando;
  if (const auto* banco = std::get_if<std::string>(&row.at(1))) acerto.bancoVelho = *banco;
  return acerto;
}

void CriarTabelaAcertos(TConnection& ANew) {
  if (TabelaExiste(ANew)) return;
  ANew.Execute("create table " + std::string(kTabelaAcertos) +
               " (DATAHORA timestamp not null, BANCOVELHO varchar(1000), VERSAO varchar(30))");
}

void RegistrarAcerto(TConnection& ANew, const std::string& ABancoVelho) {
  ANew.Execute("insert into " + std::string(kTabelaAcertos) +
                   " (DATAHORA, BANCOVELHO, VERSAO) values (current_timestamp, ?, ?)",
               {Value(CaminhoAbsoluto(ABancoVelho)), Value(TLibSystem::Build())});
}

std::string TextoDataHora(const Timestamp& AValue) {
  char texto[40];
  // snprintf cuts the text to fit the 40-byte buffer rather than overrunning it when a field is
  // wider than its format.
  std::snprintf(texto, sizeof texto, "%02d/%02d/%04d às %02d:%02d:%02d", AValue.date.day,
                AValue.date.month, AValue.date.year, AValue.time.hour, AValue.time.minute,
                AValue.time.second);
  return texto;
}

}  // namespace lunavia::filial
