/*
 * Copies the single configuration row (key 1) of each parameter table from the old database into
 * the new one. ImportarParametros asks first, then walks TabelasParametros in order and calls
 * CopiarTabelaParametros for each table. That function gathers the old table's foreign-key columns
 * and selects the key-1 row on both sides. It pairs each old column with the new column of the
 * same name and then updates the new row, or inserts it when missing. Values travel as statement
 * parameters, and written column names are quoted by Identificador.
 */
#include "filial/Parametros.h"

#include "database/DBFirebird.h"
#include "database/DataSet.h"
#include "database/DatabaseError.h"
#include "filial/Transliteracao.h"
#include "run/ResultLine.h"
#include "strings/LibStr.h"

#include <optional>

namespace lunavia::filial {

namespace {

/// The name as a quoted identifier, so that a column created with a lower-case or otherwise
/// unusual name is addressed exactly.
std::string Identificador(const std::string& AName) {
  // An embedded double quote is doubled: a"b becomes "a""b".
  std::string text = "\"";
  for (char ch : AName) {
    text += ch;
    if (ch == '"') text += '"';
  }
  return text + "\"";
}

/// The first column of AColumns named AName, letter case ignored.
std::optional<std::string> ColunaDeMesmoNome(const std::vector<Column>& AColumns,
                                             const std::string& AName) {
  // The returned name is the new table's own spelling, so the quoted identifier built from it
  // matches that column's exact case.
  for (const Column& column : AColumns)
    if (TLibStr::StrInSet(AName, {column.name}, false)) return column.name;
  return std::nullopt;
}

}  // namespace

// The list is built on first call; its order is the order ImportarParametros copies the tables in.
// PARAMETROSNFE has no ignored columns, so every shared column that is not a foreign key or the
// key is copied.
const std::vector<TTabelaParametros>& TabelasParametros() {
  static const std::vector<TTabelaParametros> tabelas = {
      {"DUAL",
       "DUAL",
       {"BANCOAUDITORIA", "VERSAOBANCO", "RECBOLETOCONTA", "RECBOLETOHISTRECEBIMENTO",
        "RECBOLETOHISTDESCONTO", "RECBOLETOHISTJUROS", "BALANCOCLASSIFICACAOFORNECEDOR",
        "BALANCOGRUPODESPNAOOPERACIONAL", "BALANCOGRUPORECNAOOPERACIONAL"}},
      {"PARAMETROS",
       "CODIGO",
       {"PARCDUPLICATADEFAULT", "CODALIQUOTADEFAULT", "CODTABELAPRECOPMC", "CODCLIENTEFARMPOPULAR",
        "CODCLIENTEVIDALINK", "CODCLIENTEEPHARMA", "CODCLIENTETRANSCENTRE", "CODCLIENTEFUNCIONAL",
        "CODCLIENTEPHARMALINK", "CONTABBBOLETOBANCO", "CONTACAIXABOLETOBANCO",
        "CONTAITAUBOLETOBANCO", "CONTABRADESCOBOLETOBANCO", "CONTASANTANDERBOLETOBANCO",
        "HISTRECEBBOLETOBANCO", "HISTJUROSBOLETOBANCO", "HISTDESCBOLETOBANCO",
        "CONTABANESTESBOLETOBANCO"}},
      {"PARAMETROS2",
       "CODIGO",
       {"CODGRUPOPMC", "CODSUBGRUPOPMC", "PEDCODFORNECEDORPANARELLO", "PEDCODFORNECEDORSANTACRUZ",
        "PEDCODFORNECEDORPROFARMA", "PEDCODFORNECEDORSERVIMED", "PEDCODFORNECEDORDROGACENTER",
        "CODTABELAPRECOFARMACIAPOPULAR", "INTCODTABELAPRECOS", "CODBANCOBOLETOAUTVENDA",
        "BANCOSCAIXACONTACARTAO", "BANCOSCAIXAHISTCARTAO"}},
      {"PARAMETROSNFE", "CODIGO", {}},
  };
  return tabelas;
}

std::string ImportarParametros(TConnection& AConnectionOld, TConnection& AConnectionNew,
                               IInteraction& AUi) {
  if (!AUi.Confirm(kTituloParametros, kTextoParametros))
    return run::ResultLine(false, kResultadoParametros);
  // The bool each call returns is not checked. A table without a key-1 row in the old database is
  // skipped, and the line is still green.
  for (const TTabelaParametros& tabela : TabelasParametros())
    CopiarTabelaParametros(AConnectionOld, AConnectionNew, tabela.tabela, tabela.ignorados,
                           tabela.chave);
  return run::ResultLine(true, kResultadoParametros);
}

bool CopiarTabelaParametros(TConnection& AConnectionOld, TConnection& AConnectionNew,
                            const std::string& ATable,
                            const std::vector<std::string>& AIgnoreFields,
                            const std::string& AKeyField) {
  std::vector<std::string> chavesEstrangeiras;
  // Each entry is split on "|", and one piece is kept. It is compared below with the old row's
  // field names, letter case ignored.
  for (const std::string& entrada :
       TLibDBFirebird::getInstance().ForeignKeys(AConnectionOld, ATable))
    chavesEstrangeiras.push_back(TLibStr::Split(entrada, "|", 1, false, U'"', true));

  // The same query runs on both sides; AKeyField and ATable go into the text as given, unquoted.
  const std::string select = "Select * From " + ATable + " Where " + AKeyField + " = 1";
  TLibDataSet velho(AConnectionOld);
  velho.AddSQL(select);
  velho.Open();
  // Returning here, before the new database is queried, leaves the new row untouched.
  if (velho.IsEmpty()) return false;

  TLibDataSet novo(AConnectionNew);
  novo.AddSQL(select);
  novo.Open();
  // This column list serves both the update and the insert path, so the insert also relies on it
  // when no new row matched.
  const std::vector<Column>& colunasNovas = novo.ResultColumns();

  std::vector<std::string> colunas;
  std::vector<Value> valores;
  // A column is copied only if it passes four filters in turn: it exists in the new table, it is
  // not a foreign-key column, it is not in AIgnoreFields, and it is not the key. For example,
  // VERSAOBANCO of DUAL is dropped by AIgnoreFields.
  for (std::size_t i = 0; i < velho.FieldCount(); ++i) {
    const TField campo = velho.FieldByIndex(i);
    const std::optional<std::string> destino = ColunaDeMesmoNome(colunasNovas, campo.FieldName());
    if (!destino) continue;
    if (TLibStr::StrInSet(campo.FieldName(), chavesEstrangeiras, false)) continue;
    if (TLibStr::StrInSet(campo.FieldName(), AIgnoreFields, false)) continue;
    // The key is 1 on both sides.
    if (TLibStr::StrInSet(campo.FieldName(), {AKeyField}, false)) continue;
    colunas.push_back(*destino);
    valores.push_back(campo.AsVariant());
  }

  if (!novo.IsEmpty()) {
    // The row exists and nothing qualifies to copy, so no statement is run and the result is still
    // true.
    if (colunas.empty()) return true;
    std::string sql = "Update " + ATable + " Set ";
    for (std::size_t i = 0; i < colunas.size(); ++i)
      sql += (i ? ", " : "") + Identificador(colunas[i]) + " = ?";
    sql += " Where " + AKeyField + " = 1";
    try {
      novo.ExecuteSQL(sql, valores);
    } catch (const DatabaseError& error) {
      // The database error is rethrown through ComLocal with the table, the key and the columns
      // and values of the failed statement.
      throw ComLocal(error, "Tabela " + ATable + ", " + AKeyField + " = 1", colunas, valores);
    }
    return true;
  }

  // The key uses the new table's spelling when it has the column, otherwise AKeyField as given.
  // Its value is the literal 1, so the placeholders line up one to one with valores. Example:
  // colunas {A, B} gives ("KEY", "A", "B") values (1, ?, ?).
  std::string nomes = Identificador(ColunaDeMesmoNome(colunasNovas, AKeyField).value_or(AKeyField));
  std::string marcadores = "1";
  for (const std::string& coluna : colunas) {
    nomes += ", " + Identificador(coluna);
    marcadores += ", ?";
  }
  try {
    novo.ExecuteSQL("Insert into " + ATable + " (" + nomes + ") values (" + marcadores + ")",
                    valores);
  } catch (const DatabaseError& error) {
    throw ComLocal(error, "Tabela " + ATable + ", " + AKeyField + " = 1", colunas, valores);
  }
  return true;
}

}  // namespace lunavia::filial
