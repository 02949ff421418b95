/*
 * Builds demo document numbers: a SplitMix64-style generator supplies digits, and MakeCpf,
 * MakeCnpj and MakeEan13 draw random body digits, append check digits, and format the result. All
 * three take the same Random by reference, so the order of calls decides which numbers come out
 * for a given seed.
 */
#include "erpdb/demo/Documents.h"

#include <array>

namespace lunavia::erpdb::demo {

std::uint64_t Random::Next() {
  // Each call advances the state by a fixed odd constant, then mixes it with shifts and
  // multiplications, so the output depends only on the seed and the number of calls made so far.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int Random::Between(int low, int high) {
  // The range includes both ends, so Between(0, 9) has a span of 10 and returns low plus a
  // remainder from 0 to 9.
  const auto span = static_cast<std::uint64_t>(high - low + 1);
  return low + static_cast<int>(Next() % span);
}

namespace {

/// Check digit of the mod-11 schemes of CPF and CNPJ.
int Mod11(const int* digits, int count, const int* weights) {
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += digits[i] * weights[i];
  const int rest = sum % 11;
  // Remainders 0 and 1 give the check digit 0, and any other remainder r gives 11 - r. For
  // example, a sum of 105 leaves 6 and gives 5, while a sum of 100 leaves 1 and gives 0.
  return rest < 2 ? 0 : 11 - rest;
}

char Digit(int d) {
  return static_cast<char>('0' + d);
}

}  // namespace

std::string MakeCpf(Random& random) {
  std::array<int, 11> d{};
  for (int i = 0; i < 9; ++i) d[i] = random.Between(0, 9);
  const int w1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  const int w2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  d[9] = Mod11(d.data(), 9, w1);
  d[10] = Mod11(d.data(), 10, w2);
  std::string text;
  for (int i = 0; i < 11; ++i) {
    if (i == 3 || i == 6) text += '.';
    if (i == 9) text += '-';
    text += Digit(d[i]);
  }
  return text;
}

std::string MakeCnpj(Random& random) {
  std::array<int, 14> d{};
  for (int i = 0; i < 8; ++i) d[i] = random.Between(0, 9);
  // Positions 8 to 11 are fixed to 0001, so only the first eight digits vary.
  d[8] = 0, d[9] = 0, d[10] = 0, d[11] = 1;
  const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  d[12] = Mod11(d.data(), 12, w1);
  d[13] = Mod11(d.data(), 13, w2);
  std::string text;
  for (int i = 0; i < 14; ++i) {
    if (i == 2 || i == 5) text += '.';
    if (i == 8) text += '/';
    if (i == 12) text += '-';
    text += Digit(d[i]);
  }
  return text;
}

std::string MakeEan13(Random& random) {
  // The first three digits are preset to 7, 8, 9, and the loop fills positions 3 to 11.
  std::array<int, 13> d{7, 8, 9};
  for (int i = 3; i < 12; ++i) d[i] = random.Between(0, 9);
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += d[i] * (i % 2 == 0 ? 1 : 3);
  // Even positions weigh 1 and odd positions weigh 3. A sum of 87 gives (10 - 7) % 10 = 3, and a
  // sum of 90 gives (10 - 0) % 10 = 0 instead of 10.
  d[12] = (10 - sum % 10) % 10;
  std::string text;
  for (int v : d) text += Digit(v);
  return text;
}

}  // namespace lunavia::erpdb::demo
