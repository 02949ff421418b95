#pragma once

#include "database/Connection.h"
#include "database/DatabaseError.h"

namespace lunavia::test {

/// A connection of a given dialect that reaches no database: enough to build statement texts
/// and literals; any attempt to run something throws UsageError.
class OfflineConnection final : public TConnection {
public:
  explicit OfflineConnection(TDataBaseType type = dbtFirebird) : TConnection(type) {}
  void Open() override { throw UsageError("offline"); }
  void Close() noexcept override {}
  bool Connected() const override { return false; }
  std::unique_ptr<ICursor> OpenCursor(const std::string&, const std::vector<Value>&) override {
    throw UsageError("offline");
  }
  std::int64_t Execute(const std::string&, const std::vector<Value>&) override {
    throw UsageError("offline");
  }
};

}  // namespace lunavia::test
