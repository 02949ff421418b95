#pragma once

#include "ScriptedInteraction.h"
#include "TempDir.h"
#include "database/Connection.h"
#include "erpdb/Builders.h"
#include "erpdb/ErpDatabase.h"
#include "erpdb/Rows.h"
#include "filial/ImportEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lunavia::filial::test {

using erpdb::Dec;
using erpdb::Txt;

inline Value I(std::int64_t v) {
  return Value(v);
}

/// An old (branch) and a new (destination) ERP database, both empty, in a temporary folder,
/// with the run state and a scripted interaction that answers Yes unless told otherwise.
class MergePairTest : public ::testing::Test {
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

  std::vector<Row> Rows(TConnection& c, const std::string& sql) {
    const auto cursor = c.OpenCursor(sql);
    std::vector<Row> rows;
    Row row;
    while (cursor->Fetch(row)) rows.push_back(row);
    return rows;
  }
  /// The single row of a query that must return exactly one.
  Row One(TConnection& c, const std::string& sql) {
    const std::vector<Row> rows = Rows(c, sql);
    if (rows.size() != 1)
      throw std::runtime_error("esperava uma linha, vieram " + std::to_string(rows.size()) + ": " +
                               sql);
    return rows[0];
  }
  std::int64_t Count(TConnection& c, const std::string& fromWhere) {
    return std::get<std::int64_t>(One(c, "select count(*) from " + fromWhere)[0]);
  }

  lunavia::test::TempDir dir;
  std::unique_ptr<TConnection> velho;
  std::unique_ptr<TConnection> novo;
  lunavia::test::ScriptedInteraction ui;
  TAcertoBancos estado;
};

inline std::string S(const Value& v) {
  return std::get<std::string>(v);
}
inline std::int64_t N(const Value& v) {
  return std::get<std::int64_t>(v);
}

}  // namespace lunavia::filial::test
