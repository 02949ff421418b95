/*
 * Checks TRowCache, which holds query rows and shows them through a sort or a filter. Ordenar
 * sorts by a column and alternates direction on repeated calls to the same column. Filtrar keeps
 * rows whose field matches the typed text as a LIKE pattern. Both work together on the same rows.
 * It also checks CompareValues, which orders values of different kinds, ValueText, which formats a
 * cell, and MatchesLike.
 */
#include "view/RowCache.h"
#include "view/ValueText.h"

#include <gtest/gtest.h>

namespace lunavia::test {
namespace {

using view::TRowCache;

// Builds a column description from a name and an SQL type.
Column Col(const std::string& AName, SqlType AType) {
  Column column;
  column.name = AName;
  column.type = AType;
  return column;
}

// Wraps the text and the integer in Value so the row tables below read briefly.
Value Text(const char* AText) {
  return std::string(AText);
}
Value Int(std::int64_t AValue) {
  return AValue;
}

/// Customers as the analysis lists them: NOME and CODIGO.
TRowCache Customers() {
  // Code 4 has a NULL name, and "ana"/"Ana" differ only in case, so the sort tests can check how
  // NULLs and ties are handled.
  return TRowCache({Col("NOME", SqlType::VarChar), Col("CODIGO", SqlType::Integer)},
                   {{Text("maria"), Int(3)},
                    {Text("João"), Int(1)},
                    {Text("ana"), Int(2)},
                    {Value{}, Int(4)},
                    {Text("Ana"), Int(5)},
                    {Text("JOANA"), Int(10)}});
}

// Reads CODIGO, column 1, row by row through At, so the result shows the current sorted and
// filtered order.
std::vector<std::int64_t> Codes(const TRowCache& ACache) {
  std::vector<std::int64_t> codes;
  for (std::size_t row = 0; row < ACache.RowCount(); ++row)
    codes.push_back(std::get<std::int64_t>(ACache.At(row, 1)));
  return codes;
}

TEST(RowCache, TitleClicksAlternateAscendingAndDescending) {
  TRowCache cache = Customers();
  EXPECT_EQ(cache.IndexName(), "");
  EXPECT_EQ(Codes(cache), (std::vector<std::int64_t>{3, 1, 2, 4, 5, 10}));

  // NULL first; accents and case only break ties (upper case first); J before M.
  cache.Ordenar(0);
  EXPECT_EQ(cache.IndexName(), "NOME_ASC");
  // Ascending: NULL (4), then Ana (5) before ana (2), then JOANA (10) before João (1) because the
  // accent is ignored and N comes before O, and last maria (3).
  EXPECT_EQ(Codes(cache), (std::vector<std::int64_t>{4, 5, 2, 10, 1, 3}));
  cache.Ordenar(0);
  EXPECT_EQ(cache.IndexName(), "NOME_DESC");
  EXPECT_TRUE(cache.Descending());
  // Descending is the exact reverse, so NULL comes last and ana comes before Ana.
  EXPECT_EQ(Codes(cache), (std::vector<std::int64_t>{3, 1, 10, 2, 5, 4}));
  cache.Ordenar(0);
  EXPECT_EQ(cache.IndexName(), "NOME_ASC");
  EXPECT_EQ(Codes(cache), (std::vector<std::int64_t>{4, 5, 2, 10, 1, 3}));

  // Another title starts ascending; a number sorts by value (10 after 5).
  cache.Ordenar(1);
  EXPECT_EQ(cache.IndexName(), "CODIGO_ASC");
  EXPECT_EQ(Codes(cache), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 10}));
  cache.Ordenar(0);
  EXPECT_EQ(cache.IndexName(), "NOME_ASC");
}

TEST(RowCache, EqualKeysKeepTheResultOrderBothWays) {
  TRowCache cache(
      {Col("UF", SqlType::Char), Col("CODIGO", SqlType::Integer)},
      {{Text("SP"), Int(1)}, {Text("MG"), Int(2)}, {Text("SP"), Int(3)}, {Text("MG"), Int(4)}});
  cache.Ordenar(0);
  // MG rows 2 and 4 come before SP rows 1 and 3. Descending below gives 1, 3, 2, 4, not 3, 1, 4,
  // 2, so equal keys keep their result order in both directions.
  EXPECT_EQ(Codes(cache), (std::vector<std::int64_t>{2, 4, 1, 3}));
  cache.Ordenar(0);
  EXPECT_EQ(Codes(cache), (std::vector<std::int64_t>{1, 3, 2, 4}));
}

TEST(RowCache, NumbersOfEveryKindSortByValue) {
  TRowCache cache({Col("VALOR", SqlType::Numeric), Col("CODIGO", SqlType::Integer)},
                  {{Decimal{"-2.50"}, Int(1)},
                   {Decimal{"10.00"}, Int(2)},
                   {Decimal{"-12.30"}, Int(3)},
                   {Decimal{"9.99"}, Int(4)},
                   {Decimal{"0.00"}, Int(5)}});
  cache.Ordenar(0);
  // The Decimals are ordered by value: -12.30, -2.50, 0.00, 9.99, 10.00, which gives codes 3, 1,
  // 5, 4, 2.
  EXPECT_EQ(Codes(cache), (std::vector<std::int64_t>{3, 1, 5, 4, 2}));
  // Values of different kinds are compared by number, so Decimal 2.00 and integer 2 are equal.
  EXPECT_LT(view::CompareValues(Value(1.5), Value(Int(2))), 0);
  EXPECT_GT(view::CompareValues(Value(Decimal{"2.01"}), Value(Int(2))), 0);
  EXPECT_EQ(view::CompareValues(Value(Decimal{"2.00"}), Value(Int(2))), 0);
  EXPECT_LT(view::CompareValues(Value(Date{2023, 12, 31}), Value(Date{2024, 1, 1})), 0);
}

TEST(RowCache, FilterKeepsRowsStartingWithTheTypedTextInAnyCase) {
  TRowCache cache = Customers();
  cache.Filtrar("NOME", "jo");
  EXPECT_TRUE(cache.Filtered());
  // Rows keep their original order: João (1) comes before JOANA (10) as in Customers, since no
  // sort was applied.
  EXPECT_EQ(Codes(cache), (std::vector<std::int64_t>{1, 10}));
  // JOANA now drops out, so the filter tells Ã from A, unlike the sort.
  cache.Filtrar("nome", "joã");  // field name in any case; accented text upper-cased too
  EXPECT_EQ(Codes(cache), (std::vector<std::int64_t>{1}));
  cache.Filtrar("NOME", "%ri");  // the typed text is a LIKE pattern
  // maria matches even though it does not end in RI, so the typed text acts as the start of the
  // pattern and anything may follow it.
  EXPECT_EQ(Codes(cache), (std::vector<std::int64_t>{3}));
  cache.Filtrar("NOME", "");
  EXPECT_FALSE(cache.Filtered());
  EXPECT_EQ(cache.RowCount(), 6u);
}

TEST(RowCache, FilterAndSortCombine) {
  TRowCache cache = Customers();
  cache.Ordenar(0);
  cache.Ordenar(0);
  cache.Filtrar("NOME", "a");
  // Starting from the descending order, only ana (2) and Ana (5) start with A.
  EXPECT_EQ(Codes(cache), (std::vector<std::int64_t>{2, 5}));
  cache.Ordenar(1);
  // Sorting again keeps the filter, and TotalRowCount still counts all six rows.
  EXPECT_EQ(Codes(cache), (std::vector<std::int64_t>{2, 5}));
  EXPECT_EQ(cache.TotalRowCount(), 6u);
}

TEST(RowCache, UnknownFilterFieldAndColumnLookup) {
  TRowCache cache = Customers();
  // Filtrar throws on an unknown field, while FieldIndex reports -1 and ignores case. Column 2 and
  // row 6 are each one past the end.
  EXPECT_THROW(cache.Filtrar("CPF", "1"), std::invalid_argument);
  EXPECT_EQ(cache.FieldIndex("codigo"), 1);
  EXPECT_EQ(cache.FieldIndex("CPF"), -1);
  EXPECT_THROW(cache.Ordenar(2), std::out_of_range);
  EXPECT_THROW(cache.At(6, 0), std::out_of_range);
}

TEST(ValueText, HowCellsReadEachKind) {
  const struct {
    Value value;
    const char* text;
  } cases[] = {
      {Value{}, ""},
      {Int(-42), "-42"},
      {Value(1.5), "1,5"},
      {Value(Decimal{"-12.3400"}), "-12,3400"},
      {Value(true), "True"},
      {Text("Ação"), "Ação"},
      {Value(Bytes{"\x01\x02"}), "(BLOB)"},
      {Value(Date{2024, 3, 5}), "05/03/2024"},
      {Value(Time{14, 30, 7, 5000}), "14:30:07"},
      {Value(Timestamp{{1999, 12, 31}, {}}), "31/12/1999"},
      {Value(Timestamp{{1999, 12, 31}, {23, 59, 0, 0}}), "31/12/1999 23:59:00"},
  };
  // A NULL is shown as empty text, numbers use a decimal comma, and a Decimal keeps all its
  // digits. A Time shows no fraction. A Timestamp with a default time shows only the date.
  for (const auto& c : cases) EXPECT_EQ(view::ValueText(c.value), c.text);
}

TEST(ValueText, LikePatterns) {
  const struct {
    const char* text;
    const char* pattern;
    bool match;
  } cases[] = {
      {"JOÃO", "JO%", true},   {"JOÃO", "JOÃ%", true},   {"JOANA", "JOÃ%", false},
      {"MARIA", "%RI%", true}, {"MARIA", "M_RIA", true}, {"MARIA", "M_IA", false},
      {"", "%", true},         {"AB", "ABC%", false},    {"A%B", "A%B", true},
  };
  // % matches any run, including an empty one, and _ matches exactly one character, so M_IA fails
  // on MARIA. Ã does not match A. A % in the text is matched by the pattern's % too.
  for (const auto& c : cases)
    EXPECT_EQ(view::MatchesLike(c.text, c.pattern), c.match) << c.text << " / " << c.pattern;
}

}  // namespace
}  // namespace lunavia::test
