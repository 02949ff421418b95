#pragma once

#include <string>
#include <vector>

namespace lunavia::test {

/// Every row of every user table of the database at `path`, as text: per table (in name
/// order) its name, then its rows sorted, each as Describe gives it. Columns named in
/// `ignoredColumns` are left out (for a column a run may add). Two snapshots are equal
/// exactly when the tables hold the same rows. Also returns the current value of every
/// user sequence. Opens its own connection.
std::string DatabaseSnapshot(const std::string& path,
                             const std::vector<std::string>& ignoredColumns = {});

/// Runs "gfix -v -full" on the database at `path`; returns its output, empty when the
/// database is valid. Throws when gfix cannot be run or fails.
std::string ValidationErrors(const std::string& path);

}  // namespace lunavia::test
