#pragma once

#include "FirebirdTestDatabase.h"
#include "ScriptedInteraction.h"
#include "TempDir.h"
#include "database/Connection.h"
#include "erpdb/Builders.h"
#include "erpdb/ErpDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lunavia::filial::test {

/// An old (branch) and a new (synchronised) ERP database, both empty, in a temporary folder;
/// the connections are open as SYSDBA and the scripted interaction answers Yes unless told.
class DatabasePairTest : public ::testing::Test {
protected:
  void SetUp() override {
    erpdb::CreateErpDatabase(dir.File("VELHO.FDB"));
    erpdb::CreateErpDatabase(dir.File("NOVO.FDB"));
    velho = erpdb::OpenErpDatabase(dir.File("VELHO.FDB"));
    novo = erpdb::OpenErpDatabase(dir.File("NOVO.FDB"));
  }
  void TearDown() override {
    velho.reset();
    novo.reset();
  }

  /// The rows of a query, each described as lunavia::test::Describe writes it.
  static std::vector<std::string> Rows(TConnection& c, const std::string& sql) {
    std::vector<std::string> rows;
    for (const Row& row : lunavia::test::FetchAll(c, sql))
      rows.push_back(lunavia::test::Describe(row));
    return rows;
  }
  static std::string OneRow(TConnection& c, const std::string& sql) {
    const std::vector<std::string> rows = Rows(c, sql);
    if (rows.size() != 1) ADD_FAILURE() << "esperava uma linha de: " << sql;
    return rows.empty() ? std::string() : rows.front();
  }

  lunavia::test::TempDir dir;
  std::unique_ptr<TConnection> velho;
  std::unique_ptr<TConnection> novo;
  lunavia::test::ScriptedInteraction ui;
};

}  // namespace lunavia::filial::test
