/*
 * Fills one MYSQL_BIND per parameter by visiting each Value's alternative. Scalars are copied into
 * that parameter's Storage slot and bound by address, text-like values are bound by pointer to the
 * caller's string with their length kept in the slot, and temporal values are spread into a
 * MYSQL_TIME. Because the binds point into storage_, both vectors are sized once in the
 * initialiser list and never resized.
 */
#include "mariadb/MySQLParams.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace lunavia::mysql {

namespace {

void SetDate(MYSQL_TIME& out, const Date& date) {
  out.year = static_cast<unsigned>(date.year);
  out.month = static_cast<unsigned>(date.month);
  out.day = static_cast<unsigned>(date.day);
}

void SetTimeOfDay(MYSQL_TIME& out, const Time& time) {
  out.hour = static_cast<unsigned>(time.hour);
  out.minute = static_cast<unsigned>(time.minute);
  out.second = static_cast<unsigned>(time.second);
  // Fractions arrive in 1/10000 s and MYSQL_TIME holds microseconds, so 2500 (a quarter second)
  // becomes 250000.
  out.second_part = static_cast<unsigned long>(time.fraction) * 100;
}

void BindText(MYSQL_BIND& bind, unsigned long& length, const std::string& text,
              enum_field_types type) {
  length = static_cast<unsigned long>(text.size());
  bind.buffer_type = type;
  // The bind refers to the caller's string without copying it; its length lives in the Storage
  // slot so that it outlives this call.
  bind.buffer = const_cast<char*>(text.data());
  bind.buffer_length = length;
  bind.length = &length;
}

}  // namespace

ParamBinding::ParamBinding(const std::vector<Value>& params)
    : binds_(params.size()), storage_(params.size()) {
  for (std::size_t i = 0; i < params.size(); ++i) {
    MYSQL_BIND& bind = binds_[i];
    // Zeroing leaves is_null, length and every field not set below at null or zero, which is all a
    // NULL parameter needs besides its type.
    std::memset(&bind, 0, sizeof bind);
    Storage& storage = storage_[i];
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::monostate>) {
            bind.buffer_type = MYSQL_TYPE_NULL;
          } else if constexpr (std::is_same_v<T, bool>) {
            storage.tiny = value ? 1 : 0;
            bind.buffer_type = MYSQL_TYPE_TINY;
            bind.buffer = &storage.tiny;
          } else if constexpr (std::is_same_v<T, std::int64_t>) {
            storage.integer = value;
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer = &storage.integer;
          } else if constexpr (std::is_same_v<T, double>) {
            storage.real = value;
            bind.buffer_type = MYSQL_TYPE_DOUBLE;
            bind.buffer = &storage.real;
          } else if constexpr (std::is_same_v<T, Decimal>) {
            BindText(bind, storage.length, value.text, MYSQL_TYPE_NEWDECIMAL);
          } else if constexpr (std::is_same_v<T, std::string>) {
            BindText(bind, storage.length, value, MYSQL_TYPE_STRING);
          } else if constexpr (std::is_same_v<T, Bytes>) {
            BindText(bind, storage.length, value.data, MYSQL_TYPE_BLOB);
          } else if constexpr (std::is_same_v<T, Date>) {
            SetDate(storage.time, value);
            storage.time.time_type = MYSQL_TIMESTAMP_DATE;
            bind.buffer_type = MYSQL_TYPE_DATE;
            bind.buffer = &storage.time;
          } else if constexpr (std::is_same_v<T, Time>) {
            // A duration counts as negative when any one part is negative; the parts are then
            // bound by magnitude with the sign kept in neg.
            const bool negative =
                value.hour < 0 || value.minute < 0 || value.second < 0 || value.fraction < 0;
            const Time magnitude{std::abs(value.hour), std::abs(value.minute),
                                 std::abs(value.second), std::abs(value.fraction)};
            SetTimeOfDay(storage.time, magnitude);
            // The wire keeps whole days apart from an hour below 24.
            storage.time.day = static_cast<unsigned>(magnitude.hour / 24);
            // For example, Time{-30, -15, 0, 0} becomes day 1, hour 6, minute 15 with neg 1.
            storage.time.hour = static_cast<unsigned>(magnitude.hour % 24);
            storage.time.neg = negative ? 1 : 0;
            storage.time.time_type = MYSQL_TIMESTAMP_TIME;
            bind.buffer_type = MYSQL_TYPE_TIME;
            bind.buffer = &storage.time;
          } else if constexpr (std::is_same_v<T, Timestamp>) {
            SetDate(storage.time, value.date);
            SetTimeOfDay(storage.time, value.time);
            storage.time.time_type = MYSQL_TIMESTAMP_DATETIME;
            bind.buffer_type = MYSQL_TYPE_DATETIME;
            bind.buffer = &storage.time;
          }
        },
        params[i]);
  }
}

}  // namespace lunavia::mysql
