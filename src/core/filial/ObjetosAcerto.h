#pragma once

#include <map>
#include <set>
#include <string>

namespace lunavia::filial {

/// Tables (each with the columns read or written in it) and sequences of one database.
struct TObjetosBanco {
  std::map<std::string, std::set<std::string>> tabelas;
  std::set<std::string> sequencias;

  /// Adds ATable and, when given, the columns of AColumns: names separated by commas, blanks
  /// around them ignored.
  void Tabela(const std::string& ATable, const std::string& AColumns = {});
};

/// What the merge steps of "[Filial] Acertar bancos" read from the old database (velho) and
/// read or write in the new one (novo): the tables and columns of the sixteen registration
/// kinds (code, name, key and copied columns), of products' prices, stock, lots and extra
/// barcodes, of the open financial items, prescribers and parameter tables, the old users'
/// rights, and the sequences that give new codes in the new database. ACESSOS_OLD is not
/// listed: the user limitation adds it when it is missing.
struct TObjetosAcerto {
  TObjetosBanco novo;
  TObjetosBanco velho;
};

/// The objects of every merge step, built once from the steps' own configurations.
const TObjetosAcerto& ObjetosAcerto();

}  // namespace lunavia::filial
