#pragma once

#include "FirebirdConnection.h"
#include "TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace lunavia::test {

/// Parameters of an embedded connection to the file at `path` (SYSDBA, WIN1252).
ConnectionParams FirebirdParams(const std::string& path);

/// Creates `dir`/`name` as a new, empty WIN1252 database (page size 8192, synchronous writes
/// off: scratch databases only) and returns an open connection to it. Failures throw.
std::unique_ptr<TFirebirdConnection> CreateFirebirdDatabase(const TempDir& dir,
                                                            const std::string& name = "teste.fdb");

/// Every row of a query.
std::vector<Row> FetchAll(TConnection& connection, const std::string& sql,
                          const std::vector<Value>& params = {});

/// A value as readable text that tells its kind: int:5, dec:1.50, text:"a", bytes:[00 ff],
/// date:1899-12-30, time:00:00:00.0000, ts:..., bool:true, double:0.10000000000000001, NULL.
/// Two values are equal exactly when their descriptions are, so tests compare these and a
/// failure shows both sides.
std::string Describe(const Value& value);
std::string Describe(const Row& row);

}  // namespace lunavia::test
