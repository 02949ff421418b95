#pragma once

#include "TempDir.h"
#include "database/Connection.h"
#include "erpdb/ErpDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lunavia::erpdb::test {

/// Every row of a query.
inline std::vector<Row> AllRows(TConnection& c, const std::string& sql,
                                const std::vector<Value>& params = {}) {
  const auto cursor = c.OpenCursor(sql, params);
  std::vector<Row> rows;
  Row row;
  while (cursor->Fetch(row)) rows.push_back(row);
  return rows;
}

/// The single value of a query that must return exactly one row.
inline Value One(TConnection& c, const std::string& sql, const std::vector<Value>& params = {}) {
  const std::vector<Row> rows = AllRows(c, sql, params);
  if (rows.size() != 1) throw std::runtime_error("Esperava uma linha: " + sql);
  return rows[0][0];
}

inline long long Count(TConnection& c, const std::string& sqlFromWhere,
                       const std::vector<Value>& params = {}) {
  return std::get<std::int64_t>(One(c, "SELECT COUNT(*) " + sqlFromWhere, params));
}

inline std::string Text(const Value& v) {
  return std::get<std::string>(v);
}

/// A fresh ERP database in a temporary folder, open as SYSDBA.
class ErpDatabaseTest : public ::testing::Test {
protected:
  void SetUp() override {
    path = dir.File("ERP.FDB");
    CreateErpDatabase(path);
    db = OpenErpDatabase(path);
  }
  void TearDown() override { db.reset(); }

  lunavia::test::TempDir dir;
  std::string path;
  std::unique_ptr<TConnection> db;
};

}  // namespace lunavia::erpdb::test
