// Catalogue services of the Firebird dialect on a small schema made for the test.

#include "FirebirdTestDatabase.h"

#include "database/DBFirebird.h"
#include "database/DataSetUtils.h"
#include "database/DatabaseError.h"

#include <gtest/gtest.h>

namespace lunavia::test {
namespace {

// The schema has two tables joined by a foreign key, a view, a sequence, one active and one
// inactive trigger, and two indices, one of them switched inactive. TLibDBXFirebird's static calls
// are expected to answer as the shared instance does.
class CatalogueOnFirebird : public ::testing::Test {
protected:
  void SetUp() override {
    db_ = CreateFirebirdDatabase(dir_);
    for (const char* ddl : {
             "create table CIDADES (CODIGO integer not null, NOME varchar(60),"
             " constraint PK_CIDADES primary key (CODIGO))",
             "create table CLIENTES (CODIGO integer not null, NOME varchar(60), CODCIDADE integer,"
             " constraint PK_CLIENTES primary key (CODIGO),"
             " constraint FK_CLIENTES_CIDADE foreign key (CODCIDADE) references CIDADES (CODIGO))",
             "create view V_CLIENTES as select CODIGO, NOME from CLIENTES",
             "create sequence GEN_CLIENTES_CODIGO",
             "create trigger TR_ATIVO for CLIENTES active before insert as begin end",
             "create trigger TR_INATIVO for CLIENTES inactive before update as begin end",
             "create index IX_CLIENTES_NOME on CLIENTES (NOME)",
             "create index IX_INATIVO on CIDADES (NOME)",
             "alter index IX_INATIVO inactive",
         })
      db_->Execute(ddl);
    db_->Execute("insert into CIDADES values (1, 'Recife')");
    db_->Execute("insert into CIDADES values (2, 'Olinda')");
    db_->Execute("insert into CLIENTES values (1, 'A', 1)");
    db_->Execute("insert into CLIENTES values (2, 'B', 1)");
    db_->Execute("insert into CLIENTES values (3, 'C', 2)");
  }

  const TLibDBFirebird& fb_ = TLibDBFirebird::getInstance();
  TempDir dir_;
  std::unique_ptr<TFirebirdConnection> db_;
};

// Names match whatever their case, and each listed name ends with CR LF. Fields come in
// declaration order, not sorted. TableCount takes its condition with its own leading " where",
// unlike TLibDataSetUtils::Count.
TEST_F(CatalogueOnFirebird, TablesAndColumns) {
  TConnection& db = *db_;
  EXPECT_EQ(fb_.Tables(db), "CIDADES\r\nCLIENTES\r\n");  // no view, no system table
  EXPECT_TRUE(fb_.TableExists(db, "clientes"));
  EXPECT_FALSE(fb_.TableExists(db, "fornecedores"));
  EXPECT_EQ(fb_.TableCount(db, "CLIENTES", ""), 3);
  EXPECT_EQ(fb_.TableCount(db, "CLIENTES", " where CODCIDADE = 1"), 2);
  EXPECT_THROW(fb_.TableCount(db, "NAO_EXISTE", ""), DatabaseError);
  EXPECT_EQ(fb_.TableFields(db, "clientes"), "CODIGO\r\nNOME\r\nCODCIDADE\r\n");
  EXPECT_EQ(fb_.TableFieldsCount(db, "Clientes"), 3);
  EXPECT_TRUE(fb_.FieldExists(db, "clientes", "codcidade"));
  EXPECT_FALSE(fb_.FieldExists(db, "clientes", "CF_ULT_SYNC"));
  EXPECT_TRUE(TLibDBXFirebird::FieldExists(db, "CIDADES", "nome"));
  EXPECT_EQ(TLibDBXFirebird::Tables(db), fb_.Tables(db));
  EXPECT_EQ(TLibDBXFirebird::TableCount(db, "CIDADES", ""), 2);
}

// Each foreign key is written as column|referenced table|referenced column|constraint name.
// ForeignKeyExists looks only at the given table's constraints.
TEST_F(CatalogueOnFirebird, Keys) {
  TConnection& db = *db_;
  EXPECT_EQ(fb_.PrimaryKeys(db, "clientes"), std::vector<std::string>{"CODIGO"});
  EXPECT_EQ(fb_.ForeignKeys(db, "clientes"),
            std::vector<std::string>{"CODCIDADE|CIDADES|CODIGO|FK_CLIENTES_CIDADE"});
  EXPECT_TRUE(fb_.ForeignKeys(db, "cidades").empty());
  EXPECT_TRUE(fb_.ForeignKeyExists(db, "clientes", "fk_clientes_cidade"));
  EXPECT_FALSE(fb_.ForeignKeyExists(db, "clientes", "FK_OUTRA"));
  EXPECT_FALSE(fb_.ForeignKeyExists(db, "cidades", "FK_CLIENTES_CIDADE"));
}

// The Triggers argument picks a set: 0 active only, 1 inactive only, 2 all. Indices also lists the
// ones Firebird creates for the primary and foreign key constraints, ordered by name.
TEST_F(CatalogueOnFirebird, TriggersAndIndices) {
  TConnection& db = *db_;
  EXPECT_EQ(fb_.Triggers(db, 0), "TR_ATIVO\r\n");
  EXPECT_EQ(fb_.Triggers(db, 1), "TR_INATIVO\r\n");
  EXPECT_EQ(fb_.Triggers(db, 2), "TR_ATIVO\r\nTR_INATIVO\r\n");
  EXPECT_TRUE(fb_.TriggerExists(db, "tr_inativo"));
  EXPECT_FALSE(fb_.TriggerExists(db, "CLIENTES_CF_BIU"));
  EXPECT_EQ(
      fb_.Indices(db, 2),
      "FK_CLIENTES_CIDADE\r\nIX_CLIENTES_NOME\r\nIX_INATIVO\r\nPK_CIDADES\r\nPK_CLIENTES\r\n");
  EXPECT_EQ(fb_.Indices(db, 1), "IX_INATIVO\r\n");
  // Firebird leaves the inactive flag NULL on an index that was never switched off, and the
  // active-only condition compares it with 0: only a reactivated index is listed.
  EXPECT_EQ(fb_.Indices(db, 0), "");
  db.Execute("alter index IX_INATIVO active");
  EXPECT_EQ(fb_.Indices(db, 0), "IX_INATIVO\r\n");
  EXPECT_EQ(fb_.Indices(db, 1), "");
}

// An increment of 0 reads the current value, and a nonzero increment advances it and returns the
// new value. An unknown sequence gives -1. CreateGenerator returns false for an existing name and
// leaves its value alone. AlterGeneratorValue returns false for a missing sequence and does not
// create it.
TEST_F(CatalogueOnFirebird, Sequences) {
  TConnection& db = *db_;
  EXPECT_TRUE(fb_.GeneratorExists(db, "gen_clientes_codigo"));
  EXPECT_FALSE(fb_.GeneratorExists(db, "GEN_NADA"));
  EXPECT_EQ(fb_.GeneratorValue(db, "GEN_NADA", 1), -1);
  EXPECT_EQ(fb_.GeneratorValue(db, "GEN_CLIENTES_CODIGO", 0), 0);
  EXPECT_EQ(fb_.GeneratorValue(db, "GEN_CLIENTES_CODIGO", 0), 0);
  EXPECT_EQ(TLibDBXFirebird::GeneratorValue(db, "GEN_CLIENTES_CODIGO", 1), 1);
  EXPECT_EQ(fb_.GeneratorValue(db, "GEN_CLIENTES_CODIGO", 0), 1);

  EXPECT_TRUE(fb_.CreateGenerator(db, "GEN_NOVO", 10));
  EXPECT_EQ(fb_.GeneratorValue(db, "GEN_NOVO", 0), 10);
  EXPECT_FALSE(fb_.CreateGenerator(db, "GEN_NOVO", 99));
  EXPECT_EQ(fb_.GeneratorValue(db, "GEN_NOVO", 0), 10);
  EXPECT_TRUE(fb_.CreateGenerator(db, "GEN_ZERO", 0));
  EXPECT_EQ(fb_.GeneratorValue(db, "GEN_ZERO", 0), 0);
  EXPECT_TRUE(fb_.AlterGeneratorValue(db, "GEN_NOVO", 50));
  EXPECT_EQ(fb_.GeneratorValue(db, "GEN_NOVO", 0), 50);
  EXPECT_FALSE(fb_.AlterGeneratorValue(db, "GEN_NADA", 5));
  EXPECT_FALSE(fb_.GeneratorExists(db, "GEN_NADA"));

  // A value beyond 32 bits cannot be returned and counts as a failure.
  db.Execute("alter sequence GEN_ZERO restart with 5000000000");
  EXPECT_EQ(fb_.GeneratorValue(db, "GEN_ZERO", 0), -1);
}

// rdb$set_context returns 0 when it creates the variable and 1 when it replaces an existing one.
// The second call therefore sees the variable left by the first.
TEST_F(CatalogueOnFirebird, ContextVariable) {
  TConnection& db = *db_;
  EXPECT_EQ(fb_.ChangeContextVariable(db, "CF_SYNC", "S", "USER_SESSION"), 0);
  EXPECT_EQ(TLibDBXFirebird::ChangeContextVariable(db, "CF_SYNC", "N", "USER_SESSION"), 1);
}

}  // namespace
}  // namespace lunavia::test
