/*
 * Tests TLibDataSet's SQL text builder on an offline connection, so nothing is executed. The Add
 * calls append items to per-clause lists that persist until Reset. The Prepare methods join those
 * lists into CRLF-terminated lines, each item indented four spaces and comma-joined where the
 * clause needs it. ConcatenateFieldsAndValues turns two comma lists into assignments.
 */
#include "OfflineConnection.h"

#include "database/DataSet.h"
#include "database/DataSetUtils.h"
#include "database/DatabaseError.h"

#include <gtest/gtest.h>

namespace lunavia {
namespace {

using test::OfflineConnection;

TEST(DataSetBuilder, CatalogueQueryExample) {
  OfflineConnection connection;
  TLibDataSet ds(connection);
  // Where items are not comma-joined, so the connective ("and") must be part of the item text.
  ds.AddField("rdb$trigger_name as Trig")
      .AddTable("rdb$triggers")
      .AddWhere("(rdb$system_flag is null or rdb$system_flag = 0)")
      .AddWhere("and (rdb$trigger_inactive=0)")
      .AddOrderBy("1");
  EXPECT_EQ(ds.PrepareSelect(),
            "Select\r\n"
            "    rdb$trigger_name as Trig\r\n"
            "From\r\n"
            "    rdb$triggers\r\n"
            "Where\r\n"
            "    (rdb$system_flag is null or rdb$system_flag = 0)\r\n"
            "    and (rdb$trigger_inactive=0)\r\n"
            "Order by\r\n"
            "    1\r\n");
  // PrepareSelect also keeps the statement as lines in SQL(), here the 9 lines above.
  EXPECT_EQ(ds.SQL().size(), 9u);
}

TEST(DataSetBuilder, SelectClauses) {
  struct Case {
    const char* name;
    void (*build)(TLibDataSet&);
    const char* expected;
  };
  const Case cases[] = {
      {"empty items add nothing",
       [](TLibDataSet& d) {
         // Empty items are skipped in every clause.
         d.AddField("").AddField("A").AddField("").AddTable("").AddTable("T").AddWhere("");
         d.AddGroupBy("").AddHaving("").AddOrderBy("");
       },
       "Select\r\n    A\r\nFrom\r\n    T\r\n"},
      {"no fields: no Select line", [](TLibDataSet& d) { d.AddTable("T").AddWhere("X = 1"); },
       "From\r\n    T\r\nWhere\r\n    X = 1\r\n"},
      {"limit and page", [](TLibDataSet& d) { d.AddField("A").setLimit(10).setPage(2); },
       "Select first 10 skip 20\r\n    A\r\n"},
      {"limit alone", [](TLibDataSet& d) { d.AddField("A").setLimit(5); },
       "Select first 5\r\n    A\r\n"},
      {"page without limit", [](TLibDataSet& d) { d.AddField("A").setPage(3); },
       "Select\r\n    A\r\n"},
      {"every clause",
       [](TLibDataSet& d) {
         // Tables are not comma-joined, which lets a join be written as a second table item.
         // Fields, Group by and Order by are comma-joined.
         d.AddField("A").AddField("count(*)").AddTable("T t").AddTable("join U u on u.A = t.A");
         d.AddWhere("t.A > 0").AddWhere("or t.A is null").AddGroupBy("A").AddGroupBy("B");
         d.AddHaving("count(*) > 1")
             .AddHaving("and max(B) > 0")
             .AddOrderBy("A")
             .AddOrderBy("2 desc");
       },
       "Select\r\n    A,\r\n    count(*)\r\nFrom\r\n    T t\r\n    join U u on u.A = t.A\r\n"
       "Where\r\n    t.A > 0\r\n    or t.A is null\r\nGroup by\r\n    A,\r\n    B\r\n"
       "Having\r\n    count(*) > 1\r\n    and max(B) > 0\r\nOrder by\r\n    A,\r\n    2 desc\r\n"},
      {"nothing at all", [](TLibDataSet&) {}, ""},
  };
  OfflineConnection connection;
  for (const Case& c : cases) {
    TLibDataSet ds(connection);
    c.build(ds);
    EXPECT_EQ(ds.PrepareSelect(), c.expected) << c.name;
  }
}

TEST(DataSetBuilder, WritingStatements) {
  OfflineConnection connection;
  TLibDataSet ds(connection);
  // The two-argument forms add a column and its value together. An empty value or an empty name
  // drops the whole pair, which leaves only A and B.
  ds.AddTable("T").AddValue("A", "1").AddField("B", "'x'").AddValue("C", "").AddValue("", "9");
  ds.AddWhere("ID = 7");
  EXPECT_EQ(ds.Fields(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(ds.Values(), (std::vector<std::string>{"1", "'x'"}));

  EXPECT_EQ(
      ds.PrepareInsert(),
      "Insert into\r\n    T\r\n(\r\n    A,\r\n    B\r\n) values (\r\n    1,\r\n    'x'\r\n)\r\n");
  EXPECT_EQ(ds.PrepareUpdateOrInsert(),
            "Update or Insert into\r\n    T\r\n(\r\n    A,\r\n    B\r\n) values (\r\n    1,\r\n"
            "    'x'\r\n)\r\n");
  EXPECT_EQ(ds.PrepareUpdate(),
            "Update \r\n    T\r\nSet\r\n    A = 1,\r\n    B = 'x'\r\nWhere\r\n    ID = 7\r\n");
  EXPECT_EQ(ds.PrepareDelete(), "Delete from\r\n    T\r\nWhere\r\n    ID = 7\r\n");

  // Two columns and one value: the assignment clause is left out.
  ds.Reset();
  ds.AddTable("T").AddField("A").AddField("B").AddValue("1").AddWhere("ID = 7");
  EXPECT_EQ(ds.PrepareUpdate(), "Update \r\n    T\r\nWhere\r\n    ID = 7\r\n");

  // An INSERT without values ends after the column list.
  ds.Reset();
  // With no values, the INSERT stops after the column list, with no closing parenthesis or values
  // clause.
  ds.AddTable("T").AddField("A").AddField("B");
  EXPECT_EQ(ds.PrepareInsert(), "Insert into\r\n    T\r\n(\r\n    A,\r\n    B\r\n");
}

TEST(DataSetBuilder, ListsPersistUntilReset) {
  OfflineConnection connection;
  TLibDataSet ds(connection);
  // Limit 3 on page 1 gives skip 3. The lists still hold their items after PrepareSelect, so B is
  // added to A.
  ds.AddField("A").AddTable("T").setLimit(3).setPage(1);
  ds.PrepareSelect();
  ds.AddField("B");
  EXPECT_EQ(ds.PrepareSelect(), "Select first 3 skip 3\r\n    A,\r\n    B\r\nFrom\r\n    T\r\n");
  // AddSQL appends a line to SQL(), and an empty line is ignored.
  ds.AddSQL("extra line").AddSQL("");
  EXPECT_EQ(ds.SQL().back(), "extra line");
  ds.Reset();
  EXPECT_TRUE(ds.Fields().empty());
  EXPECT_TRUE(ds.Tables().empty());
  EXPECT_TRUE(ds.SQL().empty());
  EXPECT_EQ(ds.AddField("A").PrepareSelect(), "Select\r\n    A\r\n");
  // Building text never opens the dataset, so it stays inactive, at Eof, with zero records.
  EXPECT_FALSE(ds.Active());
  EXPECT_TRUE(ds.Eof());
  EXPECT_EQ(ds.RecordCount(), 0);
}

TEST(DataSetBuilder, UnknownDialectIsRefused) {
  // An unknown dialect is refused when the dataset is constructed, and the error names the
  // connection class. ExecuteDirect refuses it too.
  OfflineConnection connection(dbtUnknown);
  try {
    TLibDataSet ds(connection);
    FAIL() << "no error";
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(), "Tecnologia de conexão não implementada: OfflineConnection");
  }
  EXPECT_THROW(TLibDataSetUtils::ExecuteDirect(connection, "select 1 from rdb$database"),
               UsageError);
}

TEST(DataSetUtils, ConcatenateFieldsAndValues) {
  struct Case {
    const char* fields;
    const char* values;
    int offset;
    const char* expected;
  };
  for (const Case& c : {
           // The offset skips leading pairs. If either list is empty, the result is "". Quotes
           // around names are removed, and a comma inside a quoted value does not split it. Extra
           // fields or values beyond the shorter list are dropped.
           Case{"A, B", "1, 'x'", 0, "A = 1, B = 'x'"},
           Case{"A, B", "1, 'x'", 1, "B = 'x'"},
           Case{"", "1, 'x'", 0, ""},
           Case{"A, B", "", 0, ""},
           Case{"\"A\", \"B\"", "'a,b', 2", 0, "A = 'a,b', B = 2"},
           Case{"A, B, C", "1, 2", 0, "A = 1, B = 2"},
           Case{"A", "1, 2", 0, "A = 1"},
       })
    EXPECT_EQ(TLibDataSetUtils::ConcatenateFieldsAndValues(c.fields, c.values, c.offset),
              c.expected)
        << c.fields << " / " << c.values << " / " << c.offset;
}

}  // namespace
}  // namespace lunavia
