#pragma once

#include "database/Connection.h"

#include <memory>
#include <string>
#include <vector>

namespace lunavia::filial::test {

/// A connection that forwards everything to a real one and keeps, in order, the text of every
/// statement run through Execute (the writes), so a test can see how they were grouped.
class TRecordingConnection : public TConnection {
public:
  explicit TRecordingConnection(TConnection& AInner)
      : TConnection(AInner.DataBaseType()), inner_(AInner) {}

  void Open() override { inner_.Open(); }
  void Close() noexcept override { inner_.Close(); }
  bool Connected() const override { return inner_.Connected(); }
  std::unique_ptr<ICursor> OpenCursor(const std::string& sql,
                                      const std::vector<Value>& params) override {
    return inner_.OpenCursor(sql, params);
  }
  std::int64_t Execute(const std::string& sql, const std::vector<Value>& params) override {
    executed.push_back(sql);
    return inner_.Execute(sql, params);
  }

  std::vector<std::string> executed;

private:
  TConnection& inner_;
};

}  // namespace lunavia::filial::test
