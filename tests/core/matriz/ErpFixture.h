#pragma once

#include "ScriptedInteraction.h"
#include "TempDir.h"
#include "database/Connection.h"
#include "erpdb/Builders.h"
#include "erpdb/ErpDatabase.h"
#include "erpdb/Rows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lunavia::matriz::test {

/// A fresh, empty ERP database in a temporary folder, open as SYSDBA, and a scripted
/// interaction.
class ErpFixture : public ::testing::Test {
protected:
  void SetUp() override {
    erpdb::CreateErpDatabase(dir.File("ERP.FDB"));
    db = erpdb::OpenErpDatabase(dir.File("ERP.FDB"));
  }
  void TearDown() override { db.reset(); }

  /// Every file of the temporary folder except the database.
  int OtherFiles() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      if (entry.path().filename() != "ERP.FDB") ++n;
    return n;
  }

  lunavia::test::TempDir dir;
  std::unique_ptr<TConnection> db;
  lunavia::test::ScriptedInteraction ui;
};

}  // namespace lunavia::matriz::test
