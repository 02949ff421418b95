#pragma once

#include <cstddef>
#include <string>

namespace lunavia::firebird {

/// Replaces `out` with the UTF-8 text of `size` Windows-1252 bytes. Reuses `out`'s storage
/// (the cursor calls it for every text value of every row).
void AssignWin1252(std::string& out, const char* data, std::size_t size);

/// Appends the UTF-8 text of `size` Windows-1252 bytes to `out`.
void AppendWin1252(std::string& out, const char* data, std::size_t size);

}  // namespace lunavia::firebird
