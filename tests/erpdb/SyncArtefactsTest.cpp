/*
 * Checks the synchronisation artefacts that AddSyncArtefacts adds to an ERP database. These are
 * the CF_SYNC and CF_ULT_SYNC columns and a trigger on each synced table, dictionary rows in
 * INTEGRACOESITENS, rows in CF_DELETED, and the last-transaction time in PARAMETROFILIAL. They
 * also cover the trigger's behaviour on local changes and on changes made with the CF_SYNC context
 * variable. The artefacts must also be removable again in the order a new initial load drops them.
 */
#include "ErpTestSupport.h"

#include "erpdb/Builders.h"
#include "erpdb/SyncArtefacts.h"

#include <regex>

namespace lunavia::erpdb::test {
namespace {

// Looks the column up in the Firebird system table, so it sees the real schema after each ALTER.
bool HasColumn(TConnection& c, const std::string& table, const std::string& column) {
  return Count(c, "FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?",
               {table, column}) == 1;
}

TEST(SyncTriggerNameTest, KeepsTheFirst24Characters) {
  EXPECT_EQ(SyncTriggerName("CLIENTES"), "CLIENTES_CF_BIU");
  // The 30-character name keeps its first 24 characters, then gets "_CF_BIU".
  EXPECT_EQ(SyncTriggerName("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"), "ABCDEFGHIJKLMNOPQRSTUVWX_CF_BIU");
}

TEST(SyncIdentifierTest, IsFixedUuidShapedAndDistinct) {
  // The 4 and the 8/9/a/b in the pattern are the version and variant digits of a version-4 UUID.
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  EXPECT_TRUE(std::regex_match(SyncIdentifier("CLIENTES", 7), uuid));
  // The same table and code always give the same identifier, and changing either one gives
  // another.
  EXPECT_EQ(SyncIdentifier("CLIENTES", 7), SyncIdentifier("CLIENTES", 7));
  EXPECT_NE(SyncIdentifier("CLIENTES", 7), SyncIdentifier("CLIENTES", 8));
  EXPECT_NE(SyncIdentifier("CLIENTES", 7), SyncIdentifier("PRODUTOS", 7));
}

class SyncArtefactsTest : public ErpDatabaseTest {
protected:
  // Seeds clients 1 and 2, one product, one professional and a login, so the artefacts have
  // existing rows to mark.
  void SetUp() override {
    ErpDatabaseTest::SetUp();
    AddCliente(*db, "ANA", Txt("111.444.777-35"));
    AddCliente(*db, "BRUNO D'AGUA", std::monostate{});
    AddProduto(*db, "DIPIRONA", Txt("7891234567895"));
    AddProfissional(*db, "DR. LUIZ", Txt("529.982.247-25"));
    SetParametros(*db, "PARAMETROFILIAL", {{"LOGIN", Txt("loja1")}});
  }
};

TEST_F(SyncArtefactsTest, AddsWhatTheSynchronisationLeaves) {
  SyncArtefacts what;
  what.syncedTables = {"CLIENTES", "PRODUTOS"};
  what.dictionaryTables = {"CLIENTES", "PROFISSIONAIS"};
  what.deleted = {{"CLIENTES", 99}};
  what.lastTransaction = Timestamp{{2024, 2, 29}, {23, 59, 58, 0}};
  AddSyncArtefacts(*db, what);

  for (const char* table : {"CLIENTES", "PRODUTOS"}) {
    EXPECT_TRUE(HasColumn(*db, table, "CF_SYNC")) << table;
    EXPECT_TRUE(HasColumn(*db, table, "CF_ULT_SYNC")) << table;
    EXPECT_EQ(
        Count(*db, "FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ? AND RDB$TRIGGER_INACTIVE = 0",
              {SyncTriggerName(table)}),
        1);
  }
  // USUARIOS is not listed, so it gets no column.
  EXPECT_FALSE(HasColumn(*db, "USUARIOS", "CF_SYNC"));
  // Rows present at the initial load count as synchronised at the last transaction.
  EXPECT_EQ(Count(*db, "FROM CLIENTES WHERE CF_SYNC = 'S' AND CF_ULT_SYNC = ?",
                  {Timestamp{{2024, 2, 29}, {23, 59, 58, 0}}}),
            2);
  EXPECT_EQ(AllRows(*db, "SELECT NOME, ATIVO FROM INTEGRACOES WHERE CODIGO = 2"),
            (std::vector<Row>{{Txt("Filiais"), Txt("S")}}));
  // PRODUTOS is synchronised but not in dictionaryTables, so it gets no dictionary rows. Clients 1
  // and 2 and professional 1 get identifiers from SyncIdentifier.
  EXPECT_EQ(
      AllRows(*db,
              "SELECT TABELA, CODTABELA, ATUALIZAR, ID FROM INTEGRACOESITENS WHERE "
              "CODINTEGRACAO = 2 ORDER BY TABELA, CODTABELA"),
      (std::vector<Row>{
          {Txt("CLIENTES"), std::int64_t{1}, Txt("S"), SyncIdentifier("CLIENTES", 1)},
          {Txt("CLIENTES"), std::int64_t{2}, Txt("S"), SyncIdentifier("CLIENTES", 2)},
          {Txt("PROFISSIONAIS"), std::int64_t{1}, Txt("S"), SyncIdentifier("PROFISSIONAIS", 1)}}));
  EXPECT_EQ(AllRows(*db, "SELECT TABELA, CODTABELA FROM CF_DELETED"),
            (std::vector<Row>{{Txt("CLIENTES"), std::int64_t{99}}}));
  // The login set in SetUp stays, and only the date is written.
  EXPECT_EQ(AllRows(*db, "SELECT LOGIN, DTULTIMATRANSACAO FROM PARAMETROFILIAL WHERE CODIGO = 1"),
            (std::vector<Row>{{Txt("loja1"), Timestamp{{2024, 2, 29}, {23, 59, 58, 0}}}}));
}

TEST_F(SyncArtefactsTest, TriggerMarksLocalChangesPendingAndCloudChangesSynchronised) {
  AddSyncArtefacts(*db, SyncArtefacts{{"CLIENTES"}, {}, {}, {}});
  const int local = AddCliente(*db, "LOCAL", std::monostate{});
  db->Execute("UPDATE CLIENTES SET FANTASIA = 'X' WHERE CODIGO = 1");
  // The new client and the updated client 1 are both marked 'N', pending.
  EXPECT_EQ(Count(*db, "FROM CLIENTES WHERE CF_SYNC = 'N'"), 2);
  // The inactive-records script sets the context variable CF_SYNC to 'S' first.
  One(*db, "Select rdb$set_context('USER_SESSION','CF_SYNC','S') \"Result\" From rdb$database");
  // With the session variable set to 'S', the trigger marks this change 'S' instead of 'N'.
  db->Execute("UPDATE CLIENTES SET INATIVO = 'S' WHERE CODIGO = ?", {std::int64_t{local}});
  EXPECT_EQ(Text(One(*db, "SELECT CF_SYNC FROM CLIENTES WHERE CODIGO = ?", {std::int64_t{local}})),
            "S");
}

TEST_F(SyncArtefactsTest, DictionaryIsNotWrittenTwiceAndArtefactsCanBeRemovedAgain) {
  AddSyncArtefacts(*db, SyncArtefacts{{"CLIENTES", "CF_DELETED"}, {"CLIENTES"}, {}, {}});
  // Clients 1 and 2 already have dictionary rows, so nothing is added. After one more client,
  // exactly one row is added.
  EXPECT_EQ(AddDictionaryFor(*db, "CLIENTES"), 0);
  AddCliente(*db, "NOVO CLIENTE", std::monostate{});
  EXPECT_EQ(AddDictionaryFor(*db, "CLIENTES"), 1);
  // What a preparation for a new initial load drops, in its order, goes without complaint.
  for (const char* table : {"CLIENTES", "CF_DELETED"}) {
    // Each trigger is dropped before the columns it uses, since Firebird refuses to drop a column
    // a trigger depends on.
    db->Execute("DROP TRIGGER " + SyncTriggerName(table));
    db->Execute(std::string("ALTER TABLE ") + table + " DROP CF_ULT_SYNC");
    db->Execute(std::string("ALTER TABLE ") + table + " DROP CF_SYNC");
  }
  db->Execute("Delete from INTEGRACOESITENS Where CODINTEGRACAO = 2");
  db->Execute("Update PARAMETROFILIAL Set DTULTIMATRANSACAO = NULL");
  EXPECT_FALSE(HasColumn(*db, "CLIENTES", "CF_SYNC"));
  // No user trigger remains, so the CF_DELETED trigger was dropped as well.
  EXPECT_EQ(Count(*db, "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"), 0);
}

}  // namespace
}  // namespace lunavia::erpdb::test
