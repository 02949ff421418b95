/*
 * Helpers that create, open and query scratch Firebird databases and render values as text tagged
 * with their kind. FirebirdParams is the base set of parameters. CreateFirebirdDatabase extends a
 * copy of them only for the creation call, then opens a fresh connection with the plain set.
 * FetchAll drains a cursor into memory. Describe dispatches on the active alternative of a Value,
 * and its row overload joins those texts.
 */
#include "FirebirdTestDatabase.h"

#include <cstdio>

namespace lunavia::test {

ConnectionParams FirebirdParams(const std::string& path) {
  return {{"Database", path}, {"User_Name", "SYSDBA"}, {"CharacterSet", "WIN1252"}};
}

std::unique_ptr<TFirebirdConnection> CreateFirebirdDatabase(const TempDir& dir,
                                                            const std::string& name) {
  ConnectionParams params = FirebirdParams(dir.File(name));
  // The copy keeps "ForcedWrites" out of the parameters of the connection opened below; only
  // CreateDatabase sees it.
  ConnectionParams create = params;
  create["ForcedWrites"] = "0";
  TFirebirdConnection::CreateDatabase(create);
  auto connection = std::make_unique<TFirebirdConnection>(params);
  connection->Open();
  return connection;
}

std::vector<Row> FetchAll(TConnection& connection, const std::string& sql,
                          const std::vector<Value>& params) {
  auto cursor = connection.OpenCursor(sql, params);
  std::vector<Row> rows;
  Row row;
  while (cursor->Fetch(row)) rows.push_back(row);
  return rows;
}

namespace {

// Shared formatter for three integers; snprintf truncates to the 64-byte buffer instead of
// overflowing it.
std::string Format(const char* pattern, int a, int b, int c) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, pattern, a, b, c);
  return buffer;
}

std::string DateText(const Date& d) {
  // E.g. year 1899, month 12, day 30 gives "1899-12-30".
  return Format("%04d-%02d-%02d", d.year, d.month, d.day);
}

std::string TimeText(const Time& t) {
  char buffer[8];
  // The fraction is zero-padded to four digits, e.g. 5 gives ".0005", and is appended after
  // "hh:mm:ss".
  std::snprintf(buffer, sizeof buffer, ".%04d", t.fraction);
  return Format("%02d:%02d:%02d", t.hour, t.minute, t.second) + buffer;
}

}  // namespace

std::string Describe(const Value& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "NULL"; }
    std::string operator()(bool b) const { return b ? "bool:true" : "bool:false"; }
    std::string operator()(std::int64_t i) const { return "int:" + std::to_string(i); }
    std::string operator()(double d) const {
      char buffer[40];
      // %.17g prints enough significant digits that distinct doubles never print alike, e.g. 0.1
      // gives 0.10000000000000001.
      std::snprintf(buffer, sizeof buffer, "%.17g", d);
      return std::string("double:") + buffer;
    }
    std::string operator()(const Decimal& d) const { return "dec:" + d.text; }
    std::string operator()(const std::string& s) const { return "text:\"" + s + "\""; }
    std::string operator()(const Bytes& b) const {
      std::string out = "bytes:[";
      char hex[4];
      // A last character still '[' marks the first byte, so a space goes only between bytes; an
      // empty value gives "bytes:[]".
      for (unsigned char c : b.data) {
        std::snprintf(hex, sizeof hex, "%02x", c);
        if (out.back() != '[') out += ' ';
        out += hex;
      }
      return out + "]";
    }
    std::string operator()(const Date& d) const { return "date:" + DateText(d); }
    std::string operator()(const Time& t) const { return "time:" + TimeText(t); }
    std::string operator()(const Timestamp& t) const {
      return "ts:" + DateText(t.date) + " " + TimeText(t.time);
    }
  };
  // std::visit calls the overload for the active alternative, so a Value kind without one here
  // fails to compile.
  return std::visit(Visitor{}, value);
}

std::string Describe(const Row& row) {
  std::string out = "(";
  // Size above 1 means a value already follows "(", so separators go only between values: {5,
  // NULL} gives "(int:5, NULL)" and an empty row gives "()".
  for (const Value& v : row) out += (out.size() > 1 ? ", " : "") + Describe(v);
  return out + ")";
}

}  // namespace lunavia::test
