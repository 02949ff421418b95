#pragma once

#include "database/Value.h"

#include <mysql.h>

#include <vector>

namespace lunavia::mysql {

/// The binds of the "?" markers of a prepared statement, one per Value in order.
///
/// NULL is sent as NULL; bool as TINYINT 1/0; std::int64_t as BIGINT; double as DOUBLE;
/// Decimal as an exact DECIMAL; text as a string in the connection's character set (UTF-8);
/// Bytes as a binary string; Date, Time and Timestamp as temporal values (a Time with negative
/// parts is a negative duration, hours may pass 24; fractions in 1/10000 s).
///
/// Text and Bytes are not copied: `params` must stay alive and unchanged as long as this
/// object is used.
class ParamBinding {
public:
  explicit ParamBinding(const std::vector<Value>& params);
  ParamBinding(const ParamBinding&) = delete;
  ParamBinding& operator=(const ParamBinding&) = delete;

  MYSQL_BIND* Binds() { return binds_.data(); }

private:
  struct Storage {
    std::int64_t integer = 0;
    double real = 0;
    signed char tiny = 0;
    MYSQL_TIME time{};
    unsigned long length = 0;
  };
  std::vector<MYSQL_BIND> binds_;
  std::vector<Storage> storage_;  // sized once: the binds point into it
};

}  // namespace lunavia::mysql
