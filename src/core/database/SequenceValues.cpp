/*
 * Snapshots and restores Firebird generator values. ReadSequenceValues gathers every non-system
 * generator name through one cursor, then reads each value with gen_id(name, 0), which returns the
 * value without moving it. RestoreSequenceValues compares two such snapshots. It issues "set
 * generator" only for names whose value changed between the snapshots and whose live value still
 * equals the later one.
 */
#include "database/SequenceValues.h"

namespace lunavia {

namespace {

// Wraps the name in double quotes and doubles any inner quote, so a"b becomes "a""b". Names keep
// their case and blanks.
std::string Quoted(const std::string& AName) {
  std::string text = "\"";
  for (const char c : AName) text += c == '"' ? std::string("\"\"") : std::string(1, c);
  return text + "\"";
}

std::int64_t CurrentValue(TConnection& AConnection, const std::string& AName) {
  auto cursor = AConnection.OpenCursor("select gen_id(" + Quoted(AName) + ", 0) from RDB$DATABASE");
  Row row;
  // A fetch that yields no row gives 0 rather than throwing.
  if (!cursor->Fetch(row)) return 0;
  return std::get<std::int64_t>(row[0]);
}

}  // namespace

TSequenceValues ReadSequenceValues(TConnection& AConnection) {
  std::vector<std::string> names;
  {
    // This cursor lives in its own block, so it is closed before CurrentValue opens one cursor per
    // name.
    auto cursor = AConnection.OpenCursor(
        "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS "
        "where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    Row row;
    while (cursor->Fetch(row)) names.push_back(std::get<std::string>(row[0]));
  }
  TSequenceValues values;
  for (const std::string& name : names) values[name] = CurrentValue(AConnection, name);
  return values;
}

std::vector<std::string> RestoreSequenceValues(TConnection& AConnection,
                                               const TSequenceValues& ABefore,
                                               const TSequenceValues& AAtEnd) {
  std::vector<std::string> restored;
  for (const auto& [name, atEnd] : AAtEnd) {
    const auto before = ABefore.find(name);
    // Skips names missing from ABefore, such as generators created during the run, and names the
    // run did not move.
    if (before == ABefore.end() || before->second == atEnd) continue;
    // Example: before 10, at end 15, now 17. Another attachment moved the generator after the run,
    // so it is left at 17 and not reported.
    if (CurrentValue(AConnection, name) != atEnd) continue;
    AConnection.Execute("set generator " + Quoted(name) + " to " + std::to_string(before->second));
    restored.push_back(name);
  }
  return restored;
}

}  // namespace lunavia
