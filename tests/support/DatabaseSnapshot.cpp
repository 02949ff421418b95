/*
 * Builds a text snapshot of a Firebird database's user data and checks a database file with gfix.
 * The snapshot uses one connection. It reads the user tables and their columns from the system
 * catalog and selects each table's kept columns. It renders each row through Describe and sorts
 * the rows, so storage order never matters. It then appends each user sequence's current value.
 * The validator runs gfix through a shell pipe and returns its combined output.
 */
#include "DatabaseSnapshot.h"

#include "FirebirdTestDatabase.h"

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace lunavia::test {

std::string DatabaseSnapshot(const std::string& path,
                             const std::vector<std::string>& ignoredColumns) {
  TFirebirdConnection db(FirebirdParams(path));
  db.Open();
  std::string text;
  // A null or zero system flag picks user relations, and a null view BLR leaves out views.
  // Ordering by name makes two snapshots list tables in the same order, and trim strips the
  // padding of the catalog's fixed-width names.
  const auto tables = FetchAll(db,
                               "select trim(RDB$RELATION_NAME) from RDB$RELATIONS "
                               "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is null "
                               "order by 1");
  for (const Row& table : tables) {
    const std::string name = std::get<std::string>(table[0]);
    std::string columns;
    // Columns come in field position order, so each described row follows the table's layout.
    for (const Row& column : FetchAll(db,
                                      "select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS "
                                      "where RDB$RELATION_NAME = ? order by RDB$FIELD_POSITION",
                                      {Value(name)})) {
      const std::string field = std::get<std::string>(column[0]);
      // The match is exact and case-sensitive against the trimmed catalog name.
      if (std::find(ignoredColumns.begin(), ignoredColumns.end(), field) != ignoredColumns.end())
        continue;
      // The list is built with each name quoted as stored, e.g. fields A and B give "A", "B".
      columns += (columns.empty() ? "\"" : ", \"") + field + "\"";
    }
    std::vector<std::string> rows;
    for (const Row& row : FetchAll(db, "select " + columns + " from \"" + name + "\""))
      rows.push_back(Describe(row));
    // Sorting the described text gives a stable order for comparison, independent of how the
    // engine returns rows.
    std::sort(rows.begin(), rows.end());
    // A table without rows is left out: the schema additions a merge commits before its
    // transaction (an empty table, a column) are not data.
    if (rows.empty()) continue;
    text += "== " + name + "\n";
    for (const std::string& row : rows) text += row + "\n";
  }
  text += "== sequences\n";
  for (const Row& sequence : FetchAll(db,
                                      "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS "
                                      "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1")) {
    const std::string name = std::get<std::string>(sequence[0]);
    // gen_id with increment 0 reads the value without advancing it, and RDB$DATABASE has exactly
    // one row, so [0][0] is that value.
    text += name + " " +
            Describe(FetchAll(db, "select gen_id(\"" + name + "\", 0) from RDB$DATABASE")[0][0]) +
            "\n";
  }
  return text;
}

std::string ValidationErrors(const std::string& path) {
  // 2>&1 sends gfix's error stream into the pipe, so its messages reach the returned text or the
  // exception.
  const std::string command = "gfix -v -full -user SYSDBA '" + path + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("não foi possível executar gfix");
  std::string output;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = pclose(pipe);
  // pclose gives a wait status: death by a signal or a nonzero exit code both throw, carrying
  // whatever was read.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("gfix falhou em " + path + ": " + output);
  return output;
}

}  // namespace lunavia::test
