// Measures the data access library on a Firebird table of many rows:
//   load <database>              reads BIG whole into a TLibDataSet
//   scan <database>              reads BIG row by row without keeping anything
//   insert <database> <rows>     writes <rows> rows into BIG2 through the Execute Block batcher
//   script <rows> <file>         writes the same batches as an isql script, COMMIT after each
// Prints name=value lines for data-access.sh.

#include "FirebirdConnection.h"
#include "database/DataFormat.h"
#include "database/DataSet.h"
#include "database/FirebirdExecuteBlock.h"
#include "strings/Win1252.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace lunavia;
using Clock = std::chrono::steady_clock;

long CurrentRssKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

/// Bytes a value takes in the database's own row format: fixed-size numbers and dates by their
/// width, texts and bytes by their length in the connection's single-byte character set.
std::size_t RawBytes(const Column& column, const Value& value) {
  if (IsNull(value)) return 0;
  switch (column.type) {
    case SqlType::SmallInt:
      return 2;
    case SqlType::Integer:
    case SqlType::Float:
    case SqlType::Date:
    case SqlType::Time:
      return 4;
    case SqlType::Boolean:
      return 1;
    case SqlType::Char:
    case SqlType::VarChar:
    case SqlType::TextBlob:
      return Win1252::FromUtf8(std::get<std::string>(value)).size();
    case SqlType::BinaryBlob:
    case SqlType::Binary:
      return std::get<Bytes>(value).data.size();
    case SqlType::Numeric:
      return column.size > 0 && column.size <= 9 ? 4 : 8;
    default:
      return 8;
  }
}

std::unique_ptr<TFirebirdConnection> Connect(const std::string& path) {
  auto db = std::make_unique<TFirebirdConnection>(
      ConnectionParams{{"Database", path}, {"User_Name", "SYSDBA"}, {"CharacterSet", "WIN1252"}});
  db->Open();
  return db;
}

int Load(const std::string& path) {
  auto db = Connect(path);
  const long rssBefore = CurrentRssKb();
  const auto start = Clock::now();
  TLibDataSet ds(*db);
  ds.AddField("*").AddTable("BIG").ExecuteSelect();
  const double seconds = Seconds(start);
  const RowStore& store = *ds.Store();
  std::size_t raw = 0;
  for (std::size_t r = 0; r < store.RowCount(); ++r)
    for (std::size_t c = 0; c < store.ColumnCount(); ++c)
      raw += RawBytes(store.Columns()[c], store.Get(r, c));
  std::printf("rows=%zu\ncolumns=%zu\nload_seconds=%.3f\nraw_bytes=%zu\nstore_bytes=%zu\n",
              store.RowCount(), store.ColumnCount(), seconds, raw, store.HeapBytes());
  std::printf("rss_before_kb=%ld\nrss_after_kb=%ld\npeak_rss_kb=%ld\n", rssBefore, CurrentRssKb(),
              PeakRssKb());
  return 0;
}

/// The same statement read row by row and dropped: what the engine and the cursor cost alone.
int Scan(const std::string& path) {
  auto db = Connect(path);
  const long rssBefore = CurrentRssKb();
  const auto start = Clock::now();
  auto cursor = db->OpenCursor("Select\r\n    *\r\nFrom\r\n    BIG\r\n");
  Row row;
  std::size_t rows = 0;
  while (cursor->Fetch(row)) ++rows;
  std::printf("rows=%zu\nscan_seconds=%.3f\nrss_before_kb=%ld\npeak_rss_kb=%ld\n", rows,
              Seconds(start), rssBefore, PeakRssKb());
  return 0;
}

/// The INSERT of synthetic row `i`, every value written as a Firebird literal.
std::string InsertStatement(int i) {
  const auto text = [](const std::string& s) {
    return TLibDataFormat::FormatFieldStringSQL(s, dbtFirebird);
  };
  const auto real = [](double d) { return TLibDataFormat::FormatFieldFloatSQL(d, dbtFirebird); };
  const double day = 45000 + i % 1000;
  std::string values =
      std::to_string(i) + ", " + std::to_string(i * 7919LL) + ", " + std::to_string(i % 30000) +
      ", " + text("Produto " + std::to_string(i)) + ", " +
      text("Descrição do item número " + std::to_string(i) + " D'AGUA") + ", " + text("UN") + ", " +
      std::to_string(i % 100000) + ".25, " + std::to_string(i % 1000) + ".1250, " + real(i * 0.5) +
      ", " + real((i % 100) * 0.25) + ", " +
      TLibDataFormat::FormatFieldDateSQL(day, dbtFirebird, "NULL") + ", " +
      TLibDataFormat::FormatFieldTimeSQL(0.5, dbtFirebird, "NULL") + ", " +
      TLibDataFormat::FormatFieldDateTimeSQL(day + 0.25, dbtFirebird, "NULL") + ", " +
      text(i % 2 ? "S" : "N") + ", " + (i % 3 ? std::string("NULL") : text("obs\r\nlinha 2")) +
      ", " + text("Recife") + ", " + text("PE") + ", " + std::to_string(i % 500) + ", 1.50, " +
      TLibDataFormat::FormatFieldDateTimeSQL(day + 0.75, dbtFirebird, "NULL");
  return "insert into BIG2 values (" + values + ")";
}

int Insert(const std::string& path, int rows) {
  auto db = Connect(path);
  std::vector<std::string> statements;
  statements.reserve(static_cast<std::size_t>(rows));
  for (int i = 1; i <= rows; ++i) statements.push_back(InsertStatement(i));
  const auto start = Clock::now();
  {
    TLibDBFirebirdExecuteBlock batch(*db);
    for (const auto& s : statements) batch.AddSQL(s);
  }
  std::printf("rows=%d\ninsert_seconds=%.3f\npeak_rss_kb=%ld\n", rows, Seconds(start), PeakRssKb());
  return 0;
}

int Script(int rows, const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  out << "set term ^;\n";
  std::string block;
  int inBlock = 0;
  const auto flush = [&] {
    out << Win1252::FromUtf8("Execute Block\r\nAs\r\nBegin\r\n" + block + "end") << "^\ncommit^\n";
    block.clear();
    inBlock = 0;
  };
  for (int i = 1; i <= rows; ++i) {
    block += "  " + InsertStatement(i) + ";\r\n";
    if (++inBlock == 30) flush();
  }
  if (inBlock > 0) flush();
  out << "set term ;^\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "load" && argc == 3) return Load(argv[2]);
    if (mode == "scan" && argc == 3) return Scan(argv[2]);
    if (mode == "insert" && argc == 4) return Insert(argv[2], std::stoi(argv[3]));
    if (mode == "script" && argc == 4) return Script(std::stoi(argv[2]), argv[3]);
    std::cerr
        << "uso: " << argv[0]
        << " load <banco> | scan <banco> | insert <banco> <linhas> | script <linhas> <arquivo>\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
