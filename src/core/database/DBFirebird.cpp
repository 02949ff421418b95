/*
 * Writes Firebird literals and runs catalogue queries. Text and binary values are cut into pieces,
 * each quoted or hex-encoded, and Combine joins the pieces with || into one expression that stays
 * inside the VARCHAR, literal and nesting limits described below. When the whole is too long for a
 * VARCHAR, Combine switches to blob casts. Dates are written month first and quoted, and times
 * keep fractions of a second. The catalogue methods build RDB$ queries through TLibDataSet on the
 * caller's connection, and TLibDBXFirebird's static functions forward to the singleton.
 */
#include "database/DBFirebird.h"

#include "database/DataSet.h"
#include "database/DataSetUtils.h"
#include "database/DayCount.h"
#include "strings/LibStr.h"

namespace lunavia {

namespace {

// Firebird 3 limits that shape long literals: a VARCHAR (and so a concatenation of VARCHARs)
// holds at most 32765 bytes, a literal at most 65535 bytes, and the engine walks an expression
// recursively, so a chain of several thousand operands exhausts its stack. A text is measured
// by the room the engine declares for it: 4 bytes a character on a UTF8 attachment, so text
// limits are counted in characters that fit in either character set.
constexpr std::size_t kMaxVarChar = 32765;
// 16000 bytes give 32000 hex digits plus x'', well below the 65535-byte literal limit.
constexpr std::size_t kPieceBytes = 16000;              // content of one binary literal piece
// Two full pieces (32000 bytes) exceed this, so a binary group holds one full piece, plus the
// short last piece at most.
constexpr std::size_t kLeafBytes = 30000;               // content of one group of binary pieces
// 32765 / 4 = 8191 characters, the most a VARCHAR holds at 4 bytes a character.
constexpr std::size_t kMaxTextChars = kMaxVarChar / 4;  // a text concatenation, in characters
// Long literal runs are cut every 8000 characters, and Combine uses the same figure as the group
// size for text.
constexpr std::size_t kPieceChars = 8000;               // one text literal piece or group
// Keeps every chain of || to at most 256 operands, so the engine's recursive walk stays shallow.
constexpr std::size_t kMaxOperands = 256;               // operands of one chain of ||

/// One operand of a concatenation and the number of bytes it stands for.
struct Term {
  // The SQL text of the operand: a quoted literal, an x'' literal or an ascii_char call.
  std::string text;
  // The units counted against the limits: bytes for binary pieces, characters for text pieces.
  std::size_t bytes;
};

// Separates the parts with || and no spaces.
std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) {
    if (!out.empty()) out += "||";
    out += p;
  }
  return out;
}

std::string JoinTerms(std::vector<Term>::const_iterator begin,
                      std::vector<Term>::const_iterator end) {
  std::string out;
  for (auto it = begin; it != end; ++it) {
    if (it != begin) out += "||";
    out += it->text;
  }
  return out;
}

/// The operands as one expression within the limits above. Short chains are joined as they
/// are; long ones are grouped in parentheses of at most `leaf` units, and when the whole
/// exceeds `plain` units (what one VARCHAR holds) every group is cast to `blobType` so the
/// concatenation is carried out on blobs.
std::string Combine(const std::vector<Term>& terms, const std::string& blobType, std::size_t plain,
                    std::size_t leaf) {
  // The units of the whole expression decide whether it can be joined flat.
  std::size_t total = 0;
  for (const auto& t : terms) total += t.bytes;
  // For example, 'a''b'||ascii_char(13)||ascii_char(10)||'c' has 4 operands and 6 characters, so
  // it is returned as is.
  if (terms.size() <= kMaxOperands && total <= plain) return JoinTerms(terms.begin(), terms.end());

  // Blob casts depend only on length: a chain that is short in units but has more than 256
  // operands is grouped, not cast.
  const bool blob = total > plain;
  std::vector<std::string> groups;
  auto first = terms.begin();
  while (first != terms.end()) {
    // A group takes terms until it holds 256 of them or the next term would push it past `leaf`
    // units. Its first term always goes in, so a term larger than `leaf` forms a group of its own.
    auto last = first;
    std::size_t bytes = 0;
    while (last != terms.end() && static_cast<std::size_t>(last - first) < kMaxOperands &&
           (last == first || bytes + last->bytes <= leaf)) {
      bytes += last->bytes;
      ++last;
    }
    const std::string joined = JoinTerms(first, last);
    // Under blob, each group is cast on its own. For example, 20000 text characters split
    // 8000/8000/4000 give three cast(... as blob sub_type text) groups joined by ||.
    if (blob)
      groups.push_back("cast(" + joined + " as " + blobType + ")");
    else
      groups.push_back(last - first == 1 ? joined : "(" + joined + ")");
    first = last;
  }
  // With more than 256 groups, runs of 256 are parenthesized into a new level, repeating until the
  // top chain has at most 256 operands; 600 groups become runs of 256, 256 and 88.
  while (groups.size() > kMaxOperands) {
    std::vector<std::string> outer;
    for (std::size_t i = 0; i < groups.size(); i += kMaxOperands) {
      const auto end = std::min(groups.size(), i + kMaxOperands);
      outer.push_back("(" +
                      Join(std::vector<std::string>(groups.begin() + static_cast<long>(i),
                                                    groups.begin() + static_cast<long>(end))) +
                      ")");
    }
    groups = std::move(outer);
  }
  return Join(groups);
}

// Upper case that also raises accented letters.
std::string Upper(const std::string& text) {
  return TLibStr::LetrasAcentuadasParaMaiusculas(text);
}

/// A catalogue name as compared: upper-cased and quoted.
std::string Name(const std::string& name) {
  // For example, clientes becomes 'CLIENTES', which the queries compare with the stored or
  // upper-cased catalogue name.
  return TLibDBBase::Quoted(Upper(name));
}

// Strips every byte up to and including the space, control characters too, from both ends, which
// removes the blank padding of catalogue CHAR columns.
std::string Trim(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

/// Runs the statement and returns the trimmed values of one column, each followed by CR LF.
std::string ListOf(TLibDataSet& dataSet, const std::string& column) {
  // Each value is followed by CR LF, the last one included; no rows give an empty string.
  std::string out;
  for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
    out += Trim(dataSet.FieldByName(column).AsString()) + "\r\n";
  return out;
}

// 0 keeps active objects (flag 0), 1 keeps inactive ones (flag not 0), and any other value adds no
// condition.
std::string InactiveCondition(const std::string& column, int AInativo) {
  if (AInativo == 0) return "and (" + column + "=0)";
  if (AInativo == 1) return "and (" + column + "<>0)";
  return {};
}

}  // namespace

TLibDBFirebird& TLibDBFirebird::getInstance() {
  // Built on first use; the language guarantees this initialization runs once, even with
  // concurrent callers.
  static TLibDBFirebird instance;
  return instance;
}

TLibDBFirebird::TLibDBFirebird() {
  // Marks the dialect, so DataBaseType reports Firebird.
  FDataBaseType = dbtFirebird;
}

// ---------------------------------------------------------------------------------------------
// Literals

std::string TLibDBFirebird::Str(const std::string& AValue) const {
  // Literal pieces hold the raw text until the layout is known; they are measured in
  // characters, which fit the limits whether the attachment is WIN1252 or UTF8.
  struct Piece {
    // The raw text of a literal run, or the SQL of a control-character function call.
    std::string text;
    // Characters, counted as UTF-8 lead bytes.
    std::size_t chars;
    // True for text runs that get quoted, false for ascii_char calls that go in as they are.
    bool literal;
  };
  std::vector<Piece> pieces;
  Piece current{{}, 0, true};
  // Ends the current run even when it is empty, so an empty run becomes an '' operand and an empty
  // AValue gives ''.
  const auto flush = [&] {
    pieces.push_back(std::move(current));
    current = Piece{{}, 0, true};
  };
  for (std::size_t i = 0; i < AValue.size(); ++i) {
    const char c = AValue[i];
    // Every line break, whether CR, LF or CR LF, is written as the pair ascii_char(13),
    // ascii_char(10), so a lone LF reads back as CR LF.
    if (c == '\r' || c == '\n') {
      flush();
      pieces.push_back({"ascii_char(13)", 1, false});
      pieces.push_back({"ascii_char(10)", 1, false});
      // Skips the LF of a CR LF pair, so the pair gives one break and not two.
      if (c == '\r' && i + 1 < AValue.size() && AValue[i + 1] == '\n') ++i;
    } else if (c == '\0') {
      // A NUL byte is written as ascii_char(0) between the surrounding runs.
      flush();
      pieces.push_back({"ascii_char(0)", 1, false});
    } else {
      current.text += c;
      // Continuation bytes (10xxxxxx) add no character, so a two-byte accented letter counts once.
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++current.chars;
    }
  }
  flush();

  std::size_t total = 0;
  for (const auto& p : pieces) total += p.chars;
  // When the whole text fits one VARCHAR chain, runs stay whole however long they are.
  const bool shortText = pieces.size() <= kMaxOperands && total <= kMaxTextChars;
  std::vector<Term> terms;
  for (const auto& p : pieces) {
    if (!p.literal) {
      terms.push_back({p.text, p.chars});
      continue;
    }
    // A run of at most 8000 characters stays a single literal, even inside a long text.
    if (shortText || p.chars <= kPieceChars) {
      terms.push_back({Quoted(p.text), p.chars});
      continue;
    }
    std::size_t begin = 0;
    std::size_t chars = 0;
    // Cuts fall on character boundaries only: once 8000 characters are collected, at the next lead
    // byte, and at the end. A run of 20000 characters gives pieces of 8000, 8000 and 4000.
    for (std::size_t i = 0; i <= p.text.size(); ++i) {
      const bool starts =
          i == p.text.size() || (static_cast<unsigned char>(p.text[i]) & 0xC0) != 0x80;
      if (starts && (chars == kPieceChars || i == p.text.size())) {
        terms.push_back({Quoted(p.text.substr(begin, i - begin)), chars});
        begin = i;
        chars = 0;
      }
      // Counts the character that starts at i after any cut, so it lands in the next piece.
      if (starts && i < p.text.size()) ++chars;
    }
  }
  // Text groups also hold at most 8000 characters, and blob casting starts above 8191 characters
  // in total.
  return Combine(terms, "blob sub_type text", kMaxTextChars, kPieceChars);
}

std::string TLibDBFirebird::BytesStr(const Bytes& AValue) const {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::vector<Term> terms;
  const std::string& data = AValue.data;
  std::size_t pos = 0;
  // A do-while, so empty data still yields one x'' operand.
  do {
    // For example, 50000 bytes give pieces of 16000, 16000, 16000 and 2000. That is above 32765 in
    // total, so they are cast to binary blobs, the last two sharing an 18000-byte group.
    const std::size_t n = std::min(kPieceBytes, data.size() - pos);
    std::string text = "x'";
    for (std::size_t i = pos; i < pos + n; ++i) {
      const auto b = static_cast<unsigned char>(data[i]);
      text += kHex[b >> 4];
      text += kHex[b & 15];
    }
    text += "'";
    terms.push_back({std::move(text), n});
    pos += n;
  } while (pos < data.size());
  return Combine(terms, "blob sub_type binary", kMaxVarChar, kLeafBytes);
}

// Month first and quoted, unlike the base's unquoted day-first form; the time part is dropped.
std::string TLibDBFirebird::WriteDate(const Date& AValue) const {
  return Quoted(daycount::Format("mm/dd/yyyy", Timestamp{AValue, Time{}}));
}

namespace {

/// Firebird keeps times to 1/10000 s: a fraction the whole-second pattern would drop is
/// written after it, so a copied value arrives unchanged. Whole seconds keep the plain pattern.
std::string WithFraction(std::string text, int fraction) {
  // A fraction of zero or less leaves the whole-second text untouched.
  if (fraction <= 0) return text;
  char digits[8];
  digits[0] = '.';
  // Fills positions 4 down to 1 with the last four digits, zero-padded: fraction 500 gives .0500,
  // so 12:34:56 becomes 12:34:56.0500. Values of 10000 or more keep only their last four digits.
  for (int i = 4, f = fraction % 10000; i >= 1; --i, f /= 10)
    digits[i] = static_cast<char>('0' + f % 10);
  text.append(digits, 5);
  return text;
}

}  // namespace

std::string TLibDBFirebird::WriteTime(const Time& AValue) const {
  return Quoted(
      WithFraction(daycount::Format("hh:mm:ss", Timestamp{Date{}, AValue}), AValue.fraction));
}

// The date month first, then the time with its fraction, all in one quoted literal.
std::string TLibDBFirebird::WriteDateTime(const Timestamp& AValue) const {
  return Quoted(
      WithFraction(daycount::Format("mm/dd/yyyy hh:mm:ss", AValue), AValue.time.fraction));
}

// ---------------------------------------------------------------------------------------------
// Catalogue

std::string TLibDBFirebird::Tables(TConnection& AConnection) const {
  // Names of user tables only: system relations (flag set and not 0) and views (with BLR) are left
  // out, and the list is ordered by name.
  TLibDataSet dataSet(AConnection);
  dataSet.AddSQL("Select RDB$RELATION_NAME as Table_Name")
      .AddSQL("From RDB$RELATIONS")
      .AddSQL("Where (RDB$SYSTEM_FLAG = 0 OR RDB$SYSTEM_FLAG IS NULL) and (RDB$VIEW_BLR IS NULL)")
      .AddSQL("Order by 1");
  dataSet.Open();
  return ListOf(dataSet, "Table_Name");
}

// Counts the column rows of the relation, so the answer is true only when the relation has at
// least one column; the names are upper-cased on both sides.
bool TLibDBFirebird::TableExists(TConnection& AConnection, const std::string& ATable) const {
  TLibDataSet dataSet(AConnection);
  dataSet.AddField("Count(1) \"Count\"")
      .AddTable("rdb$relation_fields")
      .AddWhere("upper(RDB$RELATION_FIELDS.rdb$relation_name) = " + Name(ATable))
      .ExecuteSelect();
  return dataSet.FieldByName("Count").AsLargeInt() != 0;
}

// ATable and AFilter go into the statement verbatim, so AFilter must be a whole clause, such as a
// where clause, or empty.
std::int32_t TLibDBFirebird::TableCount(TConnection& AConnection, const std::string& ATable,
                                        const std::string& AFilter) const {
  TLibDataSet dataSet(AConnection);
  dataSet.AddSQL("Select count(*) \"NrRegistros\"").AddSQL("From " + ATable).AddSQL(AFilter);
  dataSet.Open();
  return dataSet.FieldByName("NrRegistros").AsInteger();
}

// Column names in position order. Unlike TableExists, the stored relation name is compared
// unchanged with the upper-cased argument.
std::string TLibDBFirebird::TableFields(TConnection& AConnection, const std::string& ATable) const {
  TLibDataSet dataSet(AConnection);
  dataSet.AddField("RDB$FIELD_NAME AS NOME")
      .AddTable("RDB$RELATION_FIELDS")
      .AddWhere("RDB$RELATION_NAME = " + Name(ATable))
      .AddOrderBy("RDB$FIELD_POSITION")
      .ExecuteSelect();
  return ListOf(dataSet, "NOME");
}

// The number of column rows of the relation, using the same exact-name comparison as TableFields.
std::int32_t TLibDBFirebird::TableFieldsCount(TConnection& AConnection,
                                              const std::string& ATable) const {
  TLibDataSet dataSet(AConnection);
  dataSet.AddField("count(*) as NrRegistros")
      .AddTable("RDB$RELATION_FIELDS")
      .AddWhere("RDB$RELATION_NAME = " + Name(ATable))
      .ExecuteSelect();
  return dataSet.FieldByName("NrRegistros").AsInteger();
}

// The table name and the column name are both compared upper-cased on both sides.
bool TLibDBFirebird::FieldExists(TConnection& AConnection, const std::string& ATable,
                                 const std::string& AField) const {
  TLibDataSet dataSet(AConnection);
  dataSet.AddSQL("select Count(1) \"Count\"")
      .AddSQL("from rdb$relation_fields")
      .AddSQL("where upper(RDB$RELATION_FIELDS.rdb$relation_name) = " + Name(ATable))
      .AddSQL("AND   upper(RDB$RELATION_FIELDS.RDB$FIELD_NAME) = " + Name(AField));
  dataSet.Open();
  return dataSet.FieldByName("Count").AsLargeInt() > 0;
}

// The trimmed fields of the index behind the relation's PRIMARY KEY constraint; an empty vector
// when there is none.
std::vector<std::string> TLibDBFirebird::PrimaryKeys(TConnection& AConnection,
                                                     const std::string& ATable) const {
  TLibDataSet dataSet(AConnection);
  for (const char* line :
       {"SELECT", "    s.RDB$FIELD_NAME AS FIELD", "FROM", "    RDB$RELATION_CONSTRAINTS c",
        "    left join RDB$INDICES i on c.RDB$INDEX_NAME = i.RDB$INDEX_NAME",
        "    left join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = "
        "i.RDB$INDEX_NAME",
        "WHERE", "    c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"})
    dataSet.AddSQL(line);
  dataSet.AddSQL("    and c.RDB$RELATION_NAME = " + Name(ATable))
      .AddSQL("ORDER BY")
      .AddSQL("    c.RDB$CONSTRAINT_NAME");
  dataSet.Open();
  std::vector<std::string> keys;
  for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
    keys.push_back(Trim(dataSet.FieldByName("FIELD").AsString()));
  return keys;
}

// The foreign-key fields of the relation, one row per index segment.
std::vector<std::string> TLibDBFirebird::ForeignKeys(TConnection& AConnection,
                                                     const std::string& ATable) const {
  TLibDataSet dataSet(AConnection);
  for (const char* line :
       {"SELECT",
        "    s.RDB$INDEX_NAME as NAME,",
        "    s.RDB$FIELD_NAME AS FIELD,",
        "    (",
        "    select",
        "        c2.RDB$RELATION_NAME",
        "    from",
        "        RDB$RELATION_CONSTRAINTS c2",
        "    where",
        "        c2.RDB$INDEX_NAME = i.RDB$FOREIGN_KEY",
        "    ) as FOREIGN_TABLE,",
        "    (",
        "    select",
        "        s2.RDB$FIELD_NAME",
        "    from",
        "        RDB$RELATION_CONSTRAINTS c2",
        "        left join RDB$INDICES i2 on c2.RDB$INDEX_NAME = i2.RDB$INDEX_NAME",
        "        left join RDB$INDEX_SEGMENTS s2 on s2.RDB$INDEX_NAME = i2.RDB$INDEX_NAME",
        "    where",
        "        c2.RDB$INDEX_NAME = i.RDB$FOREIGN_KEY",
        "    ) as FOREIGN_TABLE_PK",
        "FROM",
        "    RDB$RELATION_CONSTRAINTS c",
        "    left join RDB$INDICES i on c.RDB$INDEX_NAME = i.RDB$INDEX_NAME",
        "    left join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = i.RDB$INDEX_NAME",
        "WHERE",
        "    c.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"})
    dataSet.AddSQL(line);
  dataSet.AddSQL("    and c.RDB$RELATION_NAME = " + Name(ATable))
      .AddSQL("ORDER BY")
      .AddSQL("    c.RDB$CONSTRAINT_NAME");
  dataSet.Open();
  std::vector<std::string> keys;
  for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
    // Each entry is field|referenced table|referenced field|index name, every part trimmed.
    keys.push_back(Trim(dataSet.FieldByName("FIELD").AsString()) + "|" +
                   Trim(dataSet.FieldByName("FOREIGN_TABLE").AsString()) + "|" +
                   Trim(dataSet.FieldByName("FOREIGN_TABLE_PK").AsString()) + "|" +
                   Trim(dataSet.FieldByName("NAME").AsString()));
  }
  return keys;
}

bool TLibDBFirebird::ForeignKeyExists(TConnection& AConnection, const std::string& ATableName,
                                      const std::string& AForeignKeyName) const {
  // Upper-cased once, then compared with each foreign-key entry of the table.
  const std::string wanted = Upper(AForeignKeyName);
  for (const auto& key : ForeignKeys(AConnection, ATableName)) {
    // Split with 4 picks the part of the entry that is compared; double quotes in it are deleted
    // before upper-casing.
    const std::string name =
        TLibStr::DeletarCaracter(U'"', TLibStr::Split(key, "|", 4, false, U'\0', false));
    if (Upper(name) == wanted) return true;
  }
  return false;
}

// User trigger names, filtered by AInativo as in InactiveCondition, one per CR LF line.
std::string TLibDBFirebird::Triggers(TConnection& AConnection, int AInativo) const {
  TLibDataSet dataSet(AConnection);
  dataSet.AddField("rdb$trigger_name as Trig")
      .AddTable("rdb$triggers")
      .AddWhere("(rdb$system_flag is null or rdb$system_flag = 0)")
      .AddWhere(InactiveCondition("rdb$trigger_inactive", AInativo))
      .AddOrderBy("1")
      .ExecuteSelect();
  return ListOf(dataSet, "Trig");
}

// Compared case-insensitively, through upper on both sides.
bool TLibDBFirebird::TriggerExists(TConnection& AConnection, const std::string& ATrigger) const {
  TLibDataSet dataSet(AConnection);
  dataSet.AddSQL("select Count(1) \"Count\"")
      .AddSQL("from RDB$TRIGGERS")
      .AddSQL("where upper(RDB$TRIGGERS.RDB$TRIGGER_NAME) = " + Name(ATrigger));
  dataSet.Open();
  return dataSet.FieldByName("Count").AsLargeInt() > 0;
}

// Index names listed like Triggers, with the same AInativo filter.
std::string TLibDBFirebird::Indices(TConnection& AConnection, int AInativo) const {
  TLibDataSet dataSet(AConnection);
  dataSet.AddField("RDB$INDEX_NAME as Indice")
      .AddTable("rdb$indices")
      .AddWhere("(rdb$system_flag is null or rdb$system_flag = 0)")
      .AddWhere(InactiveCondition("rdb$index_inactive", AInativo))
      .AddOrderBy("1")
      .ExecuteSelect();
  return ListOf(dataSet, "Indice");
}

// Existence is decided by a count over RDB$GENERATORS, with the names upper-cased on both sides.
bool TLibDBFirebird::GeneratorExists(TConnection& AConnection,
                                     const std::string& AGenerator) const {
  TLibDataSet dataSet(AConnection);
  dataSet.AddField("Count(1) \"Count\"")
      .AddTable("RDB$GENERATORS")
      .AddWhere("upper(RDB$GENERATOR_NAME) = " + Name(AGenerator))
      .ExecuteSelect();
  return dataSet.FieldByName("Count").AsLargeInt() != 0;
}

std::int32_t TLibDBFirebird::GeneratorValue(TConnection& AConnection, const std::string& AGenerator,
                                            int AIncrement) const noexcept {
  // Any failure, a missing generator included, returns -1, which a generator that really holds -1
  // would also return.
  try {
    TLibDataSet dataSet(AConnection);
    // GEN_ID adds AIncrement and returns the new value, so an increment of 0 reads the value
    // without changing it. The name goes in unquoted.
    dataSet.AddSQL("Select GEN_ID(" + AGenerator + "," + std::to_string(AIncrement) + ") \"Value\"")
        .AddSQL("From rdb$database");
    dataSet.Open();
    return dataSet.FieldByName("Value").AsInteger();
  } catch (...) {
    return -1;
  }
}

bool TLibDBFirebird::CreateGenerator(TConnection& AConnection, const std::string& AGenerator,
                                     int AValue) const {
  // An existing generator is left as it is, and false reports that.
  if (GeneratorExists(AConnection, AGenerator)) return false;
  TLibDataSetUtils::ExecuteDirect(AConnection, "CREATE SEQUENCE " + AGenerator);
  // A start value of 0 needs no RESTART; otherwise AlterGeneratorValue checks existence again
  // before restarting.
  if (AValue != 0) AlterGeneratorValue(AConnection, AGenerator, AValue);
  return true;
}

bool TLibDBFirebird::AlterGeneratorValue(TConnection& AConnection, const std::string& AGenerator,
                                         int AValue) const {
  // Returns false without touching anything when the generator is absent.
  if (!GeneratorExists(AConnection, AGenerator)) return false;
  TLibDataSetUtils::ExecuteDirect(
      AConnection, "ALTER SEQUENCE " + AGenerator + " RESTART WITH " + std::to_string(AValue));
  return true;
}

// The set_context result as a 16-bit number, read from the "Result" alias that ContextVariable
// writes.
std::int16_t TLibDBFirebird::ChangeContextVariable(TConnection& AConnection,
                                                   const std::string& AVariable,
                                                   const std::string& AValue,
                                                   const std::string& ANameSpace) const {
  TLibDataSet dataSet(AConnection);
  dataSet.AddSQL(TLibDBFirebirdSQL::ContextVariable(AVariable, AValue, ANameSpace));
  dataSet.Open();
  return static_cast<std::int16_t>(dataSet.FieldByName("Result").AsInteger());
}

std::string TLibDBFirebirdSQL::ContextVariable(const std::string& AVariable,
                                               const std::string& AValue,
                                               const std::string& ANameSpace) {
  // All three arguments are quoted, so inner single quotes are doubled; the function is selected
  // from the one-row rdb$database.
  return "Select rdb$set_context(" + TLibDBBase::Quoted(ANameSpace) + "," +
         TLibDBBase::Quoted(AVariable) + "," + TLibDBBase::Quoted(AValue) +
         ") \"Result\"\r\nFrom rdb$database";
}

// ---------------------------------------------------------------------------------------------
// Forwarders

std::string TLibDBXFirebird::Tables(TConnection& ASQLConnection) {
  // Each TLibDBXFirebird function shown here does nothing but forward to the singleton.
  return TLibDBFirebird::getInstance().Tables(ASQLConnection);
}

bool TLibDBXFirebird::TableExists(TConnection& ASQLConnection, const std::string& ATable) {
  return TLibDBFirebird::getInstance().TableExists(ASQLConnection, ATable);
}

std::int32_t TLibDBXFirebird::TableCount(TConnection& ASQLConnection, const std::string& ATable,
                                         const std::string& AFilter) {
  return TLibDBFirebird::getInstance().TableCount(ASQLConnection, ATable, AFilter);
}

bool TLibDBXFirebird::FieldExists(TConnection& ASQLConnection, const std::string& ATable,
                                  const std::string& AField) {
  return TLibDBFirebird::getInstance().FieldExists(ASQLConnection, ATable, AField);
}

std::vector<std::string> TLibDBXFirebird::PrimaryKeys(TConnection& ASQLConnection,
                                                      const std::string& ATable) {
  return TLibDBFirebird::getInstance().PrimaryKeys(ASQLConnection, ATable);
}

std::vector<std::string> TLibDBXFirebird::ForeignKeys(TConnection& ASQLConnection,
                                                      const std::string& ATable) {
  return TLibDBFirebird::getInstance().ForeignKeys(ASQLConnection, ATable);
}

bool TLibDBXFirebird::TriggerExists(TConnection& ASQLConnection, const std::string& ATrigger) {
  return TLibDBFirebird::getInstance().TriggerExists(ASQLConnection, ATrigger);
}

std::int32_t TLibDBXFirebird::GeneratorValue(TConnection& ASQLConnection,
                                             const std::string& AGenerator, int AIncrement) {
  return TLibDBFirebird::getInstance().GeneratorValue(ASQLConnection, AGenerator, AIncrement);
}

std::int16_t TLibDBXFirebird::ChangeContextVariable(TConnection& ASQLConnection,
                                                    const std::string& AVariable,
                                                    const std::string& AValue,
                                                    const std::string& ANameSpace) {
  return TLibDBFirebird::getInstance().ChangeContextVariable(ASQLConnection, AVariable, AValue,
                                                             ANameSpace);
}

}  // namespace lunavia
