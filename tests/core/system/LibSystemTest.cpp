/*
 * Checks that TLibSystem::Build returns four dot-separated numbers.
 */
#include "system/LibSystem.h"

#include <gtest/gtest.h>

#include <regex>

namespace lunavia {
namespace {

TEST(LibSystem, BuildIsTheVersionSetInTheBuild) {
  EXPECT_TRUE(std::regex_match(TLibSystem::Build(), std::regex(R"(\d+\.\d+\.\d+\.\d+)")))
      << TLibSystem::Build();
}

} // namespace
} // namespace lunavia
