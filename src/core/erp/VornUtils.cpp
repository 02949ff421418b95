/*
 * Implements the lookups and writes on the integration dictionary INTEGRACOESITENS. Each function
 * builds one SQL statement from its arguments and runs it on the given connection. Rows are
 * matched by integration code, by the table name compared through upper(TABELA), and by either the
 * local code or the external ID. Each TVornIntegracao overload casts the enum to its ordinal and
 * forwards to the int overload, so both forms reach the same rows. Integracao_CodTabela combines
 * the lookup and the creation: it reads the existing code first and takes a generator value only
 * when none is found.
 */
#include "erp/VornUtils.h"

#include "database/DBBase.h"
#include "database/DBFirebird.h"
#include "database/DataSet.h"
#include "database/DataSetUtils.h"
#include "database/ValueConvert.h"
#include "strings/LibStr.h"

namespace lunavia {

namespace {

/// A table name as the dictionary compares it: upper-cased and quoted.
std::string Table(const std::string& name) {
  // Accented letters are upper-cased too, so the literal compares equal to upper(TABELA) on the
  // database side; for example "clientes" becomes the quoted literal of "CLIENTES".
  return TLibDBBase::Quoted(TLibStr::LetrasAcentuadasParaMaiusculas(name));
}

// True for empty text and for text made only of spaces, tabs, CR or LF; for example " \r\n" is
// blank but " x " is not.
bool Blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

std::string TVornUtils::Integracao_CodTabelaToID(TConnection& AConnection, int AIntegracao,
                                                 const std::string& ATabela, std::int64_t ACodigo) {
  TLibDataSet dataSet(AConnection);
  // The later conditions begin with "and", so the three AddWhere calls join into one conjunction.
  dataSet.AddField("ID")
      .AddTable("INTEGRACOESITENS")
      .AddWhere("CODINTEGRACAO = " + std::to_string(AIntegracao))
      .AddWhere("and upper(TABELA) = " + Table(ATabela))
      .AddWhere("and CODTABELA = " + std::to_string(ACodigo))
      .ExecuteSelect();
  // Having no matching row is reported as the empty string, which is also how callers tell that
  // there is no entry.
  if (dataSet.IsEmpty()) return {};
  return dataSet.FieldByName("ID").AsString();
}

// The enum's ordinal is the CODINTEGRACAO stored in the dictionary, so this overload reads the
// same rows as the int overload.
std::string TVornUtils::Integracao_CodTabelaToID(TConnection& AConnection,
                                                 TVornIntegracao AIntegracao,
                                                 const std::string& ATabela, std::int64_t ACodigo) {
  return Integracao_CodTabelaToID(AConnection, static_cast<int>(AIntegracao), ATabela, ACodigo);
}

std::int32_t TVornUtils::Integracao_IDToCodTabela(TConnection& AConnection, int AIntegracao,
                                                  const std::string& ATabela,
                                                  const std::string& AID) {
  TLibDataSet dataSet(AConnection);
  // The ID is compared as a quoted literal, so an empty AID only matches entries whose ID is
  // stored as that exact literal.
  dataSet.AddField("CODTABELA")
      .AddTable("INTEGRACOESITENS")
      .AddWhere("CODINTEGRACAO = " + std::to_string(AIntegracao))
      .AddWhere("and upper(TABELA) = " + Table(ATabela))
      .AddWhere("and ID = " + TLibDBBase::Quoted(AID))
      .ExecuteSelect();
  // Having no entry gives 0, so a stored CODTABELA of 0 looks the same as a missing entry;
  // Integracao_CodTabela depends on this when it decides to create a new code.
  if (dataSet.IsEmpty()) return 0;
  return dataSet.FieldByName("CODTABELA").AsInteger();
}

std::int32_t TVornUtils::Integracao_IDToCodTabela(TConnection& AConnection,
                                                  TVornIntegracao AIntegracao,
                                                  const std::string& ATabela,
                                                  const std::string& AID) {
  return Integracao_IDToCodTabela(AConnection, static_cast<int>(AIntegracao), ATabela, AID);
}

std::int32_t TVornUtils::Integracao_NewCodTabela(TConnection& AConnection, int AIntegracao,
                                                 const std::string& ATableName,
                                                 const std::string& AID,
                                                 const std::string& AGenerator) {
  // The default name uses ATableName exactly as given; for example "CLIENTES" gives
  // "GEN_CLIENTES_CODIGO".
  const std::string generator = AGenerator.empty() ? "GEN_" + ATableName + "_CODIGO" : AGenerator;
  const std::int32_t code = TLibDBXFirebird::GeneratorValue(AConnection, generator, 1);
  // A negative generator result is handed back unchanged, and no dictionary row is inserted for
  // it.
  if (code < 0) return code;
  // The new entry is stored with ATUALIZAR 'S', with the table name upper-cased and quoted, and
  // with the code just taken.
  TLibDataSetUtils::ExecuteDirect(
      AConnection,
      "Insert into INTEGRACOESITENS\r\n(CODINTEGRACAO, TABELA, CODTABELA, ATUALIZAR, "
      "ID)\r\nvalues (" +
          std::to_string(AIntegracao) + ", " + Table(ATableName) + ", " + std::to_string(code) +
          ", 'S', " + TLibDBBase::Quoted(AID) + ")");
  return code;
}

std::int32_t TVornUtils::Integracao_NewCodTabela(TConnection& AConnection,
                                                 TVornIntegracao AIntegracao,
                                                 const std::string& ATableName,
                                                 const std::string& AID,
                                                 const std::string& AGenerator) {
  return Integracao_NewCodTabela(AConnection, static_cast<int>(AIntegracao), ATableName, AID,
                                 AGenerator);
}

std::int32_t TVornUtils::Integracao_CodTabela(TConnection& AConnection, int AIntegracao,
                                              const std::string& ATableName, const std::string& AID,
                                              const std::string& AGenerator) {
  // The lookup runs first, so an ID that is already mapped keeps its code and the generator is not
  // advanced.
  const std::int32_t code = Integracao_IDToCodTabela(AConnection, AIntegracao, ATableName, AID);
  if (code != 0) return code;
  // Reached only when the lookup gave 0; the generator name passed in, or its default, supplies
  // the new code.
  return Integracao_NewCodTabela(AConnection, AIntegracao, ATableName, AID, AGenerator);
}

std::int32_t TVornUtils::Integracao_CodTabela(TConnection& AConnection, TVornIntegracao AIntegracao,
                                              const std::string& ATableName, const std::string& AID,
                                              const std::string& AGenerator) {
  return Integracao_CodTabela(AConnection, static_cast<int>(AIntegracao), ATableName, AID,
                              AGenerator);
}

void TVornUtils::Integracao_DeleteRecord(TConnection& AConnection, int AIntegracao,
                                         const std::string& ATableName, const std::string& AID) {
  // Removes every entry of this integration and table that has this ID; when nothing matches,
  // nothing changes.
  TLibDataSetUtils::ExecuteDirect(
      AConnection,
      "Delete from INTEGRACOESITENS\r\nWhere CODINTEGRACAO = " + std::to_string(AIntegracao) +
          "\r\n      and upper(TABELA) = " + Table(ATableName) +
          "\r\n      and ID = " + TLibDBBase::Quoted(AID));
}

void TVornUtils::Integracao_DeleteRecord(TConnection& AConnection, TVornIntegracao AIntegracao,
                                         const std::string& ATableName, const std::string& AID) {
  Integracao_DeleteRecord(AConnection, static_cast<int>(AIntegracao), ATableName, AID);
}

void TVornUtils::Integracao_DeleteRecord(TConnection& AConnection, int AIntegracao,
                                         const std::string& ATableName, std::int64_t ACodTabela) {
  // Like the ID form, but it matches on CODTABELA, so it removes every ID mapped to that local
  // code.
  TLibDataSetUtils::ExecuteDirect(
      AConnection,
      "Delete from INTEGRACOESITENS\r\nWhere CODINTEGRACAO = " + std::to_string(AIntegracao) +
          "\r\n      and upper(TABELA) = " + Table(ATableName) +
          "\r\n      and CODTABELA = " + std::to_string(ACodTabela));
}

void TVornUtils::Integracao_DeleteRecord(TConnection& AConnection, TVornIntegracao AIntegracao,
                                         const std::string& ATableName, std::int64_t ACodTabela) {
  Integracao_DeleteRecord(AConnection, static_cast<int>(AIntegracao), ATableName, ACodTabela);
}

std::int32_t TVornUtils::Integracao_CountRecordIntegracoesItens(TConnection& AConnection,
                                                                int AIntegracao,
                                                                const std::string& ATableName) {
  TLibDataSet dataSet(AConnection);
  // Count(*) always returns exactly one row, so TOTAL can be read with no empty check.
  dataSet.AddField("Count(*) as TOTAL")
      .AddTable("INTEGRACOESITENS")
      .AddWhere("CODINTEGRACAO = " + std::to_string(AIntegracao))
      .AddWhere("and upper(TABELA) = " + Table(ATableName))
      .ExecuteSelect();
  return dataSet.FieldByName("TOTAL").AsInteger();
}

std::int32_t TVornUtils::Integracao_CountRecordIntegracoesItens(TConnection& AConnection,
                                                                TVornIntegracao AIntegracao,
                                                                const std::string& ATableName) {
  return Integracao_CountRecordIntegracoesItens(AConnection, static_cast<int>(AIntegracao),
                                                ATableName);
}

bool TVornUtils::Integracao_UpdateOrInsert(TConnection& AConnection, TVornIntegracao AIntegracao,
                                           const std::string& ATableName, std::int64_t ACodTabela,
                                           const std::string& AAtualizar, const std::string& AId) {
  TLibDataSet dataSet(AConnection);
  dataSet.AddTable("INTEGRACOESITENS")
      .AddValue("CODINTEGRACAO", std::to_string(static_cast<int>(AIntegracao)))
      .AddValue("TABELA", TLibDBBase::Quoted(ATableName))
      .AddValue("CODTABELA", std::to_string(ACodTabela))
      .AddValue("ATUALIZAR", TLibDBBase::Quoted(AAtualizar));
  // When AId is blank the ID column is left out of the statement, so an update keeps the ID
  // already stored.
  if (!Blank(AId)) dataSet.AddValue("ID", TLibDBBase::Quoted(AId));
  dataSet.ExecuteUpdateOrInsert();
  // Returns true whenever the statement completes; a database failure leaves as an exception
  // instead.
  return true;
}

bool TVornUtils::CF_isOnline(TConnection& AConnection) {
  // Coalesce makes a NULL login, password or schema count as empty, so only rows with all three
  // filled in and synchronisation type 1 are counted.
  return TLibDBXFirebird::TableCount(
             AConnection, "PARAMETROFILIAL",
             " where Coalesce(LOGIN,'') <> '' and Coalesce(SENHA,'') <> '' and "
             "Coalesce(SCHEMADB,'') <> '' and TIPOSINCRONIZACAOFILIAIS = 1") > 0;
}

std::string TVornUtils::BancoAuditoria(TConnection& AConnection) {
  // Reads BANCOAUDITORIA from DUAL with an empty-text default and converts it to text, so a
  // missing value gives "".
  return value::Text(TLibDataSetUtils::FindValue(AConnection, "DUAL", "BANCOAUDITORIA", "DUAL", "1",
                                                 Value{std::string()}));
}

}  // namespace lunavia
