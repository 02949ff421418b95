#pragma once

// Reading and writing values at offsets of a message buffer, and the constants both
// directions of a message share.

#include <cstring>

namespace lunavia::firebird {

constexpr unsigned kCharSetOctets = 1;
constexpr unsigned kCharSetWin1252 = 53;
constexpr unsigned kCharSetUnicodeFss = 3;
constexpr unsigned kCharSetUtf8 = 4;
/// Size of the pieces in which blobs are read and written.
constexpr unsigned kBlobChunk = 32768;

template <class T>
inline T Load(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
inline void Store(unsigned char* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

}  // namespace lunavia::firebird
