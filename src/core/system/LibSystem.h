#pragma once

#include <string>

namespace lunavia {

/// Facts about the running program.
class TLibSystem {
public:
  TLibSystem() = delete;
  /// The version set in the build (for example 2026.1.0.0).
  static std::string Build();
};

} // namespace lunavia
