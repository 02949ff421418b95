// The query data set and the one-shot helpers on a real embedded Firebird database.

#include "FirebirdTestDatabase.h"

#include "database/DataSet.h"
#include "database/DataSetUtils.h"
#include "database/DatabaseError.h"
#include "database/ValueConvert.h"

#include <gtest/gtest.h>

namespace lunavia::test {
namespace {

// The rows mix case and accents in NOME and leave NULLs in SALDO, NASC and OBS. They include a
// date before 1900 and a leap day, which the sorting, filtering and null-reading tests rely on.
class DataSetOnFirebird : public ::testing::Test {
protected:
  void SetUp() override {
    db_ = CreateFirebirdDatabase(dir_);
    db_->Execute(
        "create table PESSOAS (CODIGO integer not null primary key, NOME varchar(40),"
        " SALDO numeric(15,2), NASC date, ATIVO char(1), OBS blob sub_type text)");
    db_->Execute("insert into PESSOAS values (1, 'João', 10.50, '2000-01-31', 'S', null)");
    db_->Execute("insert into PESSOAS values (2, 'maria', null, null, 'N', 'x')");
    db_->Execute("insert into PESSOAS values (3, 'JOANA', -1.25, '1899-12-31', 'S', '')");
    db_->Execute("insert into PESSOAS values (4, 'josé', 0, '2024-02-29', 'S', null)");
    db_->Execute("insert into PESSOAS values (5, 'Ana', 0, null, 'N', null)");
  }

  // Leaves the data set on its last record, since Next at the end does not move past it.
  std::vector<std::string> Names(TLibDataSet& ds) {
    std::vector<std::string> names;
    for (ds.First(); !ds.Eof(); ds.Next()) names.push_back(ds.FieldByName("NOME").AsString());
    return names;
  }

  TempDir dir_;
  std::unique_ptr<TFirebirdConnection> db_;
};

// The whole result is loaded at once, so RecordCount is 5 right after the select and RecNo counts
// from 1. A column's size is its declared length, and numeric(15,2) falls in the float category.
TEST_F(DataSetOnFirebird, LoadsEveryRowAndNavigates) {
  TLibDataSet ds(*db_);
  ds.AddField("CODIGO, NOME, SALDO, NASC").AddTable("PESSOAS").AddOrderBy("CODIGO").ExecuteSelect();
  ASSERT_TRUE(ds.Active());
  EXPECT_EQ(ds.RecordCount(), 5);
  EXPECT_EQ(ds.RecNo(), 1);
  EXPECT_FALSE(ds.Eof());

  const auto& columns = ds.ResultColumns();
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[1].name, "NOME");
  EXPECT_EQ(columns[1].size, 40);
  EXPECT_EQ(columns[0].Category(), fdtInteger);
  EXPECT_EQ(columns[1].Category(), fdtText);
  EXPECT_EQ(columns[2].Category(), fdtFloat);
  EXPECT_EQ(columns[3].Category(), fdtDate);

  EXPECT_EQ(ds.FieldByName("nome").AsString(), "João");
  EXPECT_EQ(ds.FieldByName("Codigo").AsInteger(), 1);
  EXPECT_EQ(ds.FieldByName("SALDO").AsFloat(), 10.5);
  // AsString keeps the numeric's scale, giving "10.50" rather than "10.5".
  EXPECT_EQ(ds.FieldByName("SALDO").AsString(), "10.50");
  EXPECT_EQ(ds.FieldByName("NASC").AsDateTime(), 36556);  // 1 Jan 2000 is day 36526
  EXPECT_EQ(ds.FieldByIndex(1).FieldName(), "NOME");

  ds.Next();
  EXPECT_EQ(ds.RecNo(), 2);
  // A NULL reads as 0 through AsFloat, as "" through AsString, and as monostate through AsVariant.
  EXPECT_TRUE(ds.FieldByName("SALDO").IsNull());
  EXPECT_EQ(ds.FieldByName("SALDO").AsFloat(), 0);
  EXPECT_EQ(ds.FieldByName("NASC").AsString(), "");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(ds.FieldByName("NASC").AsVariant()));

  ds.Last();
  EXPECT_EQ(ds.RecNo(), 5);
  ds.First();
  int visited = 0;
  while (!ds.Eof()) {
    ++visited;
    ds.Next();
  }
  EXPECT_EQ(visited, 5);
  EXPECT_EQ(ds.RecNo(), 5);  // the last record stays current
  EXPECT_EQ(ds.FieldByName("NOME").AsString(), "Ana");
  // An unknown name throws instead of returning an empty field.
  EXPECT_THROW(ds.FieldByName("NAO_EXISTE"), UsageError);

  // Reused without Reset the lists accumulate; after Reset a new query starts clean.
  ds.Reset().AddField("NOME").AddTable("PESSOAS").AddWhere("CODIGO < 0").ExecuteSelect();
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_TRUE(ds.Eof());
  EXPECT_EQ(ds.RecordCount(), 0);
  // With no rows, RecNo is 0 rather than 1.
  EXPECT_EQ(ds.RecNo(), 0);
}

// Each AddSQL appends a line of hand-written text, and Open runs the text as it stands. Pages
// count from 0, so limit 2 on page 1 skips João and maria.
TEST_F(DataSetOnFirebird, HandWrittenStatementAndLimits) {
  TLibDataSet ds(*db_);
  ds.AddSQL("select NOME from PESSOAS").AddSQL("where ATIVO = 'S'").AddSQL("order by CODIGO");
  ds.Open();
  EXPECT_EQ(Names(ds), (std::vector<std::string>{"João", "JOANA", "josé"}));

  ds.Reset().AddField("NOME").AddTable("PESSOAS").AddOrderBy("CODIGO").setLimit(2).setPage(1);
  ds.ExecuteSelect();
  EXPECT_EQ(Names(ds), (std::vector<std::string>{"JOANA", "josé"}));
}

// SortBy's second argument asks for descending order, and IndexName is the upper-cased field plus
// _ASC or _DESC. The order ignores case and accents: joana < joao < jose < maria.
TEST_F(DataSetOnFirebird, SortsAndFiltersInMemory) {
  TLibDataSet ds(*db_);
  ds.AddField("CODIGO, NOME").AddTable("PESSOAS").AddOrderBy("CODIGO").ExecuteSelect();

  ds.SortBy("nome", false);
  EXPECT_EQ(ds.IndexName(), "NOME_ASC");
  EXPECT_EQ(Names(ds), (std::vector<std::string>{"Ana", "JOANA", "João", "josé", "maria"}));
  ds.SortBy("NOME", true);
  EXPECT_EQ(ds.IndexName(), "NOME_DESC");
  EXPECT_EQ(Names(ds), (std::vector<std::string>{"maria", "josé", "João", "JOANA", "Ana"}));

  // The prefix match ignores case and keeps the current sort. RecNo counts within the filtered
  // rows.
  ds.FilterPrefix("NOME", "jo");
  EXPECT_TRUE(ds.Filtered());
  EXPECT_EQ(ds.RecordCount(), 3);
  EXPECT_EQ(Names(ds), (std::vector<std::string>{"josé", "João", "JOANA"}));
  // Accents count here: JOÃ matches João but not JOANA.
  ds.FilterPrefix("NOME", "JOÃ");
  EXPECT_EQ(Names(ds), (std::vector<std::string>{"João"}));
  EXPECT_EQ(ds.RecNo(), 1);
  EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), 1);

  // An empty prefix removes the filter.
  ds.FilterPrefix("NOME", "");
  EXPECT_FALSE(ds.Filtered());
  EXPECT_EQ(ds.RecordCount(), 5);

  // Close drops the in-memory sort. Open runs the query again, so rows come back in CODIGO order.
  ds.Close();
  EXPECT_EQ(ds.IndexName(), "");
  ds.Open();
  EXPECT_EQ(Names(ds), (std::vector<std::string>{"João", "maria", "JOANA", "josé", "Ana"}));
}

// Count takes a bare condition without "where". Sum skips the NULL: 10.50 - 1.25 + 0 + 0 = 9.25.
TEST_F(DataSetOnFirebird, OneShotHelpers) {
  TConnection& db = *db_;
  EXPECT_EQ(TLibDataSetUtils::Count(db, "PESSOAS", ""), 5);
  EXPECT_EQ(TLibDataSetUtils::Count(db, "PESSOAS", "ATIVO = 'S'"), 3);
  EXPECT_EQ(TLibDataSetUtils::Sum(db, "SALDO", "PESSOAS", ""), 9.25);
  EXPECT_EQ(TLibDataSetUtils::Max(db, "CODIGO", "PESSOAS", ""), Value{std::int64_t{5}});

  const Value fallback{std::string("padrão")};
  // The fallback is returned both when no row matches and when the value found is NULL, as SALDO
  // of row 2 is.
  EXPECT_EQ(TLibDataSetUtils::FindValue(db, "NOME", "PESSOAS", "CODIGO = 99", fallback), fallback);
  EXPECT_EQ(TLibDataSetUtils::FindValue(db, "SALDO", "PESSOAS", "CODIGO = 2", fallback), fallback);
  EXPECT_EQ(TLibDataSetUtils::FindValue(db, "NOME", "PESSOAS", "CODIGO = 3", fallback),
            Value{std::string("JOANA")});
  // In this overload the first name is the key column and the second is the column returned. The
  // key value is SQL text, with quotes added by the caller.
  EXPECT_EQ(TLibDataSetUtils::FindValue(db, "CODIGO", "NOME", "PESSOAS", "4", fallback),
            Value{std::string("josé")});
  EXPECT_EQ(TLibDataSetUtils::FindValue(db, "NOME", "CODIGO", "PESSOAS", "'Ana'", Value{}),
            Value{std::int64_t{5}});

  // Rows affected; positional parameters; colons inside literals are not parameters.
  EXPECT_EQ(TLibDataSetUtils::ExecuteSQL(db, "update PESSOAS set ATIVO = 'N' where ATIVO = 'S'"),
            3);
  // ExecuteSQL returns the rows affected, here CODIGO 1, 3 and 4. Its ? marks are bound in order.
  EXPECT_EQ(TLibDataSetUtils::ExecuteSQL(db, "update PESSOAS set NOME = ? where CODIGO = ?",
                                         {Value{std::string("Zé")}, Value{std::int64_t{4}}}),
            1);
  // ExecuteDirect returns 0 here even though one row changes. The colons inside the quoted text
  // are not taken as parameters.
  EXPECT_EQ(TLibDataSetUtils::ExecuteDirect(
                db, "update PESSOAS set OBS = 'às 14:30:00' where CODIGO = 1"),
            0);
  EXPECT_EQ(TLibDataSetUtils::FindValue(db, "OBS", "PESSOAS", "CODIGO = 1", Value{}),
            Value{std::string("às 14:30:00")});
  EXPECT_EQ(TLibDataSetUtils::FindValue(db, "NOME", "PESSOAS", "CODIGO = 4", Value{}),
            Value{std::string("Zé")});

  // Database errors reach the caller as they are.
  EXPECT_THROW(TLibDataSetUtils::Count(db, "NAO_EXISTE", ""), DatabaseError);
}

// AddValue takes SQL literal text, so text values carry their own quotes. ExecuteUpdateOrInsert
// updates the row whose key CODIGO 6 already exists instead of adding one.
TEST_F(DataSetOnFirebird, BuilderStatementsRun) {
  TLibDataSet ds(*db_);
  ds.AddTable("PESSOAS").AddValue("CODIGO", "6").AddValue("NOME", "'Novo'").ExecuteInsert();
  ds.Reset().AddTable("PESSOAS").AddValue("NOME", "'Outro'").AddWhere("CODIGO = 6").ExecuteUpdate();
  EXPECT_EQ(TLibDataSetUtils::FindValue(*db_, "NOME", "PESSOAS", "CODIGO = 6", Value{}),
            Value{std::string("Outro")});
  ds.Reset().AddTable("PESSOAS").AddValue("CODIGO", "6").AddValue("NOME", "'Terceiro'");
  ds.ExecuteUpdateOrInsert();
  EXPECT_EQ(TLibDataSetUtils::FindValue(*db_, "NOME", "PESSOAS", "CODIGO = 6", Value{}),
            Value{std::string("Terceiro")});
  ds.Reset().AddTable("PESSOAS").AddWhere("CODIGO = 6").ExecuteDelete();
  EXPECT_EQ(TLibDataSetUtils::Count(*db_, "PESSOAS", "CODIGO = 6"), 0);
}

}  // namespace
}  // namespace lunavia::test
