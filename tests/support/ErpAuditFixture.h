#pragma once

#include "TempDir.h"
#include "database/Connection.h"
#include "database/DBFirebird.h"
#include "erpdb/ErpDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lunavia::analisar::test {

/// Every row of a query.
inline std::vector<Row> Rows(TConnection& c, const std::string& sql,
                             const std::vector<Value>& params = {}) {
  const auto cursor = c.OpenCursor(sql, params);
  std::vector<Row> rows;
  Row row;
  while (cursor->Fetch(row)) rows.push_back(row);
  return rows;
}

inline std::int64_t CountOf(TConnection& c, const std::string& sqlFromWhere,
                            const std::vector<Value>& params = {}) {
  return std::get<std::int64_t>(Rows(c, "SELECT COUNT(*) " + sqlFromWhere, params).at(0).at(0));
}

/// The text of a value, "NULL" for NULL (any other kind fails the test).
inline std::string Text(const Value& v) {
  if (IsNull(v)) return "NULL";
  return std::get<std::string>(v);
}

/// Lines of a text cut at CR LF (a lone LF is kept inside its line, so it shows).
inline std::vector<std::string> CrlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
}

/// Compares two CR LF texts line by line, so that a failure names the first differing line.
inline void ExpectSameLines(const std::string& expected, const std::string& actual) {
  const auto e = CrlfLines(expected);
  const auto a = CrlfLines(actual);
  for (std::size_t i = 0; i < e.size() && i < a.size(); ++i)
    ASSERT_EQ(e[i], a[i]) << "line " << i + 1;
  ASSERT_EQ(e.size(), a.size());
  EXPECT_EQ(expected, actual);
}

inline bool TriggerExists(TConnection& c, const std::string& name) {
  return CountOf(c, "FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?", {name}) == 1;
}

/// Sets a context variable of the connection's session (namespace USER_SESSION).
inline void SetContext(TConnection& c, const std::string& name, const std::string& value) {
  TLibDBFirebird::getInstance().ChangeContextVariable(c, name, value, "USER_SESSION");
}

/// A fresh ERP database and an empty audit database in a temporary folder; the ERP database
/// open as SYSDBA.
class ErpComAuditoriaTest : public ::testing::Test {
protected:
  void SetUp() override {
    path = dir.File("ERP.FDB");
    auditPath = dir.File("AUDITORIA.FDB");
    erpdb::CreateErpDatabase(path);
    erpdb::CreateAuditDatabase(auditPath);
    db = erpdb::OpenErpDatabase(path);
  }
  void TearDown() override {
    audit.reset();
    db.reset();
  }

  /// The audit database, opened on first use.
  TConnection& Audit() {
    if (!audit) audit = erpdb::OpenErpDatabase(auditPath);
    return *audit;
  }

  /// The audit rows written so far: OPERACAO, TABELA, USUARIOLOGADO, EXECUTAVEL, VERSAO,
  /// CAMINHO, MICRO, OBSERVACAO, in the order they were written.
  std::vector<Row> AuditRows() {
    return Rows(Audit(),
                "SELECT OPERACAO, TABELA, USUARIOLOGADO, EXECUTAVEL, VERSAO, CAMINHO, MICRO, "
                "OBSERVACAO FROM AUDITORIA ORDER BY CODIGO");
  }

  lunavia::test::TempDir dir;
  std::string path;
  std::string auditPath;
  std::unique_ptr<TConnection> db;
  std::unique_ptr<TConnection> audit;
};

}  // namespace lunavia::analisar::test
