#pragma once

#include "database/Connection.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace lunavia::filial {

/// A reference of a row the merge wrote into the new database that could not be translated
/// and had to keep its old value, because the column there does not accept NULL. The report of
/// the run lists these so that a person can correct them.
struct TReferenciaNaoResolvida {
  std::string tabela;                        ///< table of the new database holding the row
  std::optional<std::int64_t> codigoAntigo;  ///< the row's code in the old database, if it has one
  std::int64_t codigoNovo = 0;               ///< the row's code in the new database
  std::string coluna;                        ///< the reference column
  std::string valor;                         ///< the old value it keeps
  bool operator==(const TReferenciaNaoResolvida&) const = default;
};

/// What remains to be done for one reference column of a row once the row's new code is known.
struct TPendenciaReferencia {
  std::string coluna;
  /// Set when the column names a record whose own import was under way (a reference cycle):
  /// (kind, old code) of that record; the column receives its new code once it is inserted.
  std::optional<std::pair<int, std::int32_t>> emAndamento;
  /// Otherwise: the old value written because the column does not accept NULL.
  std::string valor;
};

/// Which columns of the tables of one database do not accept NULL (declared NOT NULL on the
/// column or on its domain). Each table's catalogue is read once, on first use.
class TColunasObrigatorias {
public:
  /// True when AColumn of ATable in AConnection is declared NOT NULL. Names compare in upper
  /// case. Throws DatabaseError when the catalogue cannot be read.
  bool Obrigatoria(TConnection& AConnection, const std::string& ATable, const std::string& AColumn);
  void clear() { tabelas_.clear(); }

private:
  std::map<std::string, std::set<std::string>> tabelas_;
};

}  // namespace lunavia::filial
