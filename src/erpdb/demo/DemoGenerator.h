#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lunavia::erpdb::demo {

/// The three database files of a demo folder.
struct DemoFiles {
  std::string novo;       ///< NOVO.FDB: the synchronised database of the branch (head-office data)
  std::string velho;      ///< VELHO.FDB: the branch's previous database
  std::string auditoria;  ///< AUDITORIA.FDB: the audit database named in DUAL.BANCOAUDITORIA
};

/// The file names inside `folder`, as given (WriteDemoDatabases makes the folder absolute).
DemoFiles DemoFilesIn(const std::string& folder);

/// Row counts of one database: (table, rows), in a fixed table order.
using TableCounts = std::vector<std::pair<std::string, long long>>;

struct DemoSummary {
  DemoFiles files;
  TableCounts novo;
  TableCounts velho;
  TableCounts auditoria;
};

/// Writes the demo databases into `folder` (created when missing). Existing demo files are
/// replaced only when `replace` is true; otherwise std::runtime_error names them and nothing
/// is written. Deterministic: every run writes the same rows.
DemoSummary WriteDemoDatabases(const std::string& folder, bool replace);

}  // namespace lunavia::erpdb::demo
