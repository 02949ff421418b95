#pragma once

#include <cstdint>
#include <string>

namespace lunavia::erpdb::demo {

/// A small deterministic pseudo-random generator (SplitMix64), the same on every platform, so
/// the demo databases come out identical from one run to the next.
class Random {
public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  /// A whole number from `low` to `high`, both included.
  int Between(int low, int high);
  /// True with the given chance in percent.
  bool Chance(int percent) { return Between(1, 100) <= percent; }

private:
  std::uint64_t state_;
};

/// A valid CPF with its mask, "123.456.789-09".
std::string MakeCpf(Random& random);
/// A valid CNPJ of a head office with its mask, "12.345.678/0001-95".
std::string MakeCnpj(Random& random);
/// A valid EAN-13 barcode starting with Brazil's prefix 789.
std::string MakeEan13(Random& random);

}  // namespace lunavia::erpdb::demo
