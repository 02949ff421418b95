#include "crypt/LibCrypt.h"

#include "strings/Win1252.h"

#include <gtest/gtest.h>

#include <random>

namespace lunavia {
namespace {

TEST(LibCrypt, Crc32CheckValue) { EXPECT_EQ(TLibCrypt::Crc32("123456789"), 0xCBF43926u); }

// Expected values worked out by hand from the algorithm:
// CRC-32("PORTAL") = 4216738934; CRC-32("4216738934") = 881134460; 881134460 mod 256 = 124;
// 124 * 86 = 10664, low byte 168. So every byte b becomes 167 - b (mod 256).
TEST(LibCrypt, FixedTextsWithKeyPortal) {
  EXPECT_EQ(TLibCrypt::Constante("PORTAL"), 168);
  EXPECT_EQ(TLibCrypt::Criptografar("ABC", "PORTAL"), "fed");          // 65,66,67 -> 102,101,100
  EXPECT_EQ(TLibCrypt::Criptografar("Olá", "PORTAL"), "X;Æ");          // 79,108,225 -> 88,59,198
  EXPECT_EQ(TLibCrypt::Criptografar("&", "PORTAL"), "\u0081");         // 38 -> 129, undefined byte
  EXPECT_EQ(TLibCrypt::Criptografar("", "PORTAL"), "");
  // CRC-32("") = 0; CRC-32("0") = 4108050209; 4108050209 mod 256 = 33; 33 * 86 = 2838 -> 22.
  EXPECT_EQ(TLibCrypt::Constante(""), 22);
  EXPECT_EQ(TLibCrypt::Criptografar("ABC", ""), "\xC3\x94\xC3\x93\xC3\x92");  // 212,211,210: ÔÓÒ
}

TEST(LibCrypt, IsItsOwnInverseOverRandomTexts) {
  std::mt19937 rng(20261212);
  std::uniform_int_distribution<int> byte(0, 255), len(0, 300);
  for (int i = 0; i < 200; ++i) {
    std::string raw(static_cast<std::size_t>(len(rng)), '\0');
    for (auto& ch : raw) ch = static_cast<char>(byte(rng));
    const std::string text = Win1252::ToUtf8(raw);
    const std::string scrambled = TLibCrypt::Criptografar(text, "PORTAL");
    EXPECT_EQ(Win1252::FromUtf8(scrambled).size(), raw.size());
    EXPECT_EQ(TLibCrypt::Criptografar(scrambled, "PORTAL"), text);
    EXPECT_EQ(TLibCrypt::CriptografarBytes(TLibCrypt::CriptografarBytes(raw, "K"), "K"), raw);
  }
}

TEST(LibCrypt, DifferentKeysDifferentResults) {
  EXPECT_NE(TLibCrypt::Criptografar("ABC", "PORTAL"), TLibCrypt::Criptografar("ABC", "abc"));
}

TEST(LibCrypt, DbFormNeverHoldsControlCharacters) {
  // With PORTAL, 154 (š) becomes 13: the stored form writes it as an escape.
  EXPECT_EQ(TLibCrypt::CriptografarDB("š", "PORTAL"), "<13>");
  EXPECT_EQ(TLibCrypt::CriptografarDB("<13>", "PORTAL"), "š");  // escape read as a CR
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 100; ++i) {
    std::string raw(40, '\0');
    for (auto& ch : raw) ch = static_cast<char>(byte(rng));
    const std::string stored = TLibCrypt::CriptografarDB(Win1252::ToUtf8(raw), "PORTAL");
    for (unsigned char ch : stored) ASSERT_GE(ch, 32) << stored;
  }
}

} // namespace
} // namespace lunavia
