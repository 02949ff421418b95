// The integration dictionary on a Firebird database holding the ERP tables it reads.

#include "FirebirdTestDatabase.h"

#include "database/DataSetUtils.h"
#include "erp/VornUtils.h"

#include <gtest/gtest.h>

namespace lunavia::test {
namespace {

// Each test gets a fresh Firebird database in its own temporary directory, holding only the tables
// and rows SetUp creates.
class VornUtilsOnFirebird : public ::testing::Test {
protected:
  // The seed rows are chosen to test matching. Integration 2 stores its table name in lower case
  // as 'clientes'. Integration 3 has a CLIENTES row with the same code 5 but another identifier.
  // GEN_CLIENTES_CODIGO is the only sequence.
  void SetUp() override {
    db_ = CreateFirebirdDatabase(dir_);
    for (const char* sql : {
             "create table INTEGRACOESITENS (CODINTEGRACAO integer not null,"
             " TABELA varchar(60) not null, CODTABELA integer not null, ATUALIZAR char(1),"
             " ID varchar(100), constraint PK_INTEGRACOESITENS"
             " primary key (CODINTEGRACAO, TABELA, CODTABELA))",
             "create sequence GEN_CLIENTES_CODIGO",
             "create table PARAMETROFILIAL (LOGIN varchar(30), SENHA varchar(30),"
             " SCHEMADB varchar(30), TIPOSINCRONIZACAOFILIAIS integer)",
             "create table DUAL (DUAL integer, BANCOAUDITORIA varchar(200))",
             "insert into INTEGRACOESITENS values (2, 'clientes', 5, 'S', 'abc-1')",
             "insert into INTEGRACOESITENS values (2, 'PRODUTOS', 7, 'S', 'p-7')",
             "insert into INTEGRACOESITENS values (3, 'CLIENTES', 5, 'S', 'outra')",
         })
      db_->Execute(sql);
  }

  // Yields the described row when exactly one row matches, otherwise "rows:" with the count, so
  // "rows:0" asserts a deletion and a duplicate cannot pass for a single row.
  std::string Row(const std::string& where) {
    const auto rows = FetchAll(*db_, "select ATUALIZAR, ID from INTEGRACOESITENS where " + where);
    return rows.size() == 1 ? Describe(rows[0]) : "rows:" + std::to_string(rows.size());
  }

  // Declared before db_, so members are destroyed in reverse order and the connection closes
  // before the directory is removed.
  TempDir dir_;
  std::unique_ptr<TFirebirdConnection> db_;
};

TEST_F(VornUtilsOnFirebird, LooksUpCodesAndIdentifiers) {
  TConnection& db = *db_;
  // Table names match regardless of case, so "CLIENTES" finds the row stored as 'clientes'. The
  // results show that iControleFiliais picks the integration 2 rows, so reaching "outra" needs
  // integration 3 explicitly.
  EXPECT_EQ(TVornUtils::Integracao_CodTabelaToID(db, iControleFiliais, "CLIENTES", 5), "abc-1");
  // A missing table and code pair gives an empty identifier; an unknown identifier likewise gives
  // code 0 below.
  EXPECT_EQ(TVornUtils::Integracao_CodTabelaToID(db, iControleFiliais, "clientes", 6), "");
  EXPECT_EQ(TVornUtils::Integracao_CodTabelaToID(db, 3, "Clientes", 5), "outra");
  EXPECT_EQ(TVornUtils::Integracao_IDToCodTabela(db, iControleFiliais, "Clientes", "abc-1"), 5);
  EXPECT_EQ(TVornUtils::Integracao_IDToCodTabela(db, 2, "CLIENTES", "nada"), 0);
  // Counts only integration 2's CLIENTES row, not integration 3's; iIndefinido matches none of the
  // seeded rows, so its count is 0.
  EXPECT_EQ(TVornUtils::Integracao_CountRecordIntegracoesItens(db, iControleFiliais, "clientes"),
            1);
  EXPECT_EQ(TVornUtils::Integracao_CountRecordIntegracoesItens(db, iIndefinido, "CLIENTES"), 0);
}

TEST_F(VornUtilsOnFirebird, MakesNewCodes) {
  TConnection& db = *db_;
  // With an empty sequence name the code is drawn from GEN_<table>_CODIGO. The fresh sequence
  // gives 1, and the new row gets ATUALIZAR 'S'.
  EXPECT_EQ(TVornUtils::Integracao_NewCodTabela(db, iControleFiliais, "CLIENTES", "novo-1", ""), 1);
  EXPECT_EQ(Row("TABELA = 'CLIENTES' and CODTABELA = 1 and CODINTEGRACAO = 2"),
            "(text:\"S\", text:\"novo-1\")");
  // No sequence GEN_FORNECEDORES_CODIGO: a negative code and nothing written.
  EXPECT_LT(TVornUtils::Integracao_NewCodTabela(db, iControleFiliais, "FORNECEDORES", "f", ""), 0);
  EXPECT_EQ(TLibDataSetUtils::Count(db, "INTEGRACOESITENS", "TABELA = 'FORNECEDORES'"), 0);

  // A known identifier returns its stored code 5 without drawing from the sequence. An unknown one
  // draws the next value, 2, since 1 was used above, and records the mapping, as the lookup after
  // it confirms.
  EXPECT_EQ(TVornUtils::Integracao_CodTabela(db, iControleFiliais, "CLIENTES", "abc-1", ""), 5);
  EXPECT_EQ(TVornUtils::Integracao_CodTabela(db, iControleFiliais, "CLIENTES", "novo-2",
                                             "GEN_CLIENTES_CODIGO"),
            2);
  EXPECT_EQ(TVornUtils::Integracao_IDToCodTabela(db, iControleFiliais, "CLIENTES", "novo-2"), 2);
}

TEST_F(VornUtilsOnFirebird, WritesAndDeletesEntries) {
  TConnection& db = *db_;
  // A blank ID leaves the ID column out: the existing identifier stays.
  EXPECT_TRUE(
      TVornUtils::Integracao_UpdateOrInsert(db, iControleFiliais, "PRODUTOS", 7, "N", "  "));
  // Key (2, PRODUTOS, 7) already existed, so only ATUALIZAR changed, to 'N'.
  EXPECT_EQ(Row("TABELA = 'PRODUTOS' and CODTABELA = 7"), "(text:\"N\", text:\"p-7\")");
  // Code 8 has no row yet, so this inserts one with both columns set.
  EXPECT_TRUE(
      TVornUtils::Integracao_UpdateOrInsert(db, iControleFiliais, "PRODUTOS", 8, "S", "p-8"));
  EXPECT_EQ(Row("TABELA = 'PRODUTOS' and CODTABELA = 8"), "(text:\"S\", text:\"p-8\")");

  // Deleting by identifier ignores table case and removes only integration 2's row; integration
  // 3's row with the same code 5 survives.
  TVornUtils::Integracao_DeleteRecord(db, iControleFiliais, "clientes", std::string("abc-1"));
  EXPECT_EQ(Row("CODINTEGRACAO = 2 and CODTABELA = 5"), "rows:0");
  EXPECT_EQ(Row("CODINTEGRACAO = 3 and CODTABELA = 5"), "(text:\"S\", text:\"outra\")");
  // The integer overload deletes by code, leaving code 7 of the same table untouched.
  TVornUtils::Integracao_DeleteRecord(db, 2, "produtos", std::int64_t{8});
  EXPECT_EQ(Row("TABELA = 'PRODUTOS' and CODTABELA = 8"), "rows:0");
  EXPECT_EQ(Row("TABELA = 'PRODUTOS' and CODTABELA = 7"), "(text:\"N\", text:\"p-7\")");
}

TEST_F(VornUtilsOnFirebird, BranchControlParametersAndAuditDatabase) {
  TConnection& db = *db_;
  // Online needs a PARAMETROFILIAL row with TIPOSINCRONIZACAOFILIAIS 1 and a non-empty password.
  // No row, type 2 and an empty password each give false.
  EXPECT_FALSE(TVornUtils::CF_isOnline(db));
  db.Execute("insert into PARAMETROFILIAL values ('u', 's', 'nuvem', 2)");
  EXPECT_FALSE(TVornUtils::CF_isOnline(db));
  db.Execute("update PARAMETROFILIAL set TIPOSINCRONIZACAOFILIAIS = 1, SENHA = ''");
  EXPECT_FALSE(TVornUtils::CF_isOnline(db));
  db.Execute("update PARAMETROFILIAL set SENHA = 's'");
  EXPECT_TRUE(TVornUtils::CF_isOnline(db));

  // Without a DUAL row the audit database path is empty; with one it is the BANCOAUDITORIA text
  // exactly as stored.
  EXPECT_EQ(TVornUtils::BancoAuditoria(db), "");
  db.Execute("insert into DUAL values (1, 'C:\\Vorn\\Dados\\AUDITORIA.FDB')");
  EXPECT_EQ(TVornUtils::BancoAuditoria(db), "C:\\Vorn\\Dados\\AUDITORIA.FDB");
}

}  // namespace
}  // namespace lunavia::test
