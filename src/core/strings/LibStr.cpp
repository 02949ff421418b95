/*
 * String helpers that mostly decode UTF-8 to code points, work per character and encode back, so
 * invalid input bytes come out as U+FFFD. Case changes share MapCase and two parallel accent
 * tables. SaveToFile turns each line into Windows-1252 ending in CR LF and writes it through
 * TAtomicFile. TLibStrFMX only asks for a file name when none is given, then hands over to
 * TLibStr.
 */
#include "strings/LibStr.h"

#include "strings/Utf8.h"
#include "strings/Win1252.h"
#include "system/AtomicFile.h"
#include "ui/Interaction.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace lunavia {

namespace {

// The tables are parallel: the letter at index k of kLower has its upper-case form at index k of
// kUpper, and MapCase relies on that.
constexpr std::u32string_view kLower = U"áàãâäéêëíïóôõöúüç";
constexpr std::u32string_view kUpper = U"ÁÀÃÂÄÉÊËÍÏÓÔÕÖÚÜÇ";

// The tables are checked first, then the ASCII range: 'é' becomes 'É' through the tables, and 'b'
// (0x62) becomes 'B' (0x42) by the shift of -32. Any other code point is returned unchanged.
char32_t MapCase(char32_t c, std::u32string_view from, std::u32string_view to, char32_t first,
                 char32_t last, int shift) {
  if (const auto pos = from.find(c); pos != std::u32string_view::npos) return to[pos];
  if (c >= first && c <= last) return c + shift;
  return c;
}

std::string ConvertCase(const std::string& text, bool upper) {
  std::u32string chars = utf8::Decode(text);
  for (auto& c : chars)
    c = upper ? MapCase(c, kLower, kUpper, U'a', U'z', -32)
              : MapCase(c, kUpper, kLower, U'A', U'Z', 32);
  return utf8::Encode(chars);
}

}  // namespace

std::string TLibStr::IIF(bool ACondition, const std::string& AResultT,
                         const std::string& AResultF) {
  return ACondition ? AResultT : AResultF;
}

std::string TLibStr::IIF(const std::string& AResultT, const std::string& AResultF) {
  return AResultT.empty() ? AResultF : AResultT;
}

// Each part is wrapped on its own, so Concatenate("A", "B", ", ", true) gives "(A), (B)". An empty
// AText yields only the wrapped AValue, so a list starts without a leading delimiter.
std::string TLibStr::Concatenate(const std::string& AText, const std::string& AValue,
                                 const std::string& ADelimiter, bool AParentheses) {
  const std::string open = AParentheses ? "(" : "";
  const std::string close = AParentheses ? ")" : "";
  if (AText.empty()) return open + AValue + close;
  return open + AText + close + ADelimiter + open + AValue + close;
}

std::string TLibStr::Replicate(const std::string& Texto, int Quantidade) {
  std::string out;
  for (int i = 0; i < Quantidade; ++i) out += Texto;
  return out;
}

// StrZero(42, 5) gives "00042". StrZero(123456, 3) gives "***" because six digits exceed three
// places. A negative Casas counts as zero.
std::string TLibStr::StrZero(long long I, int Casas) {
  const std::string digits = std::to_string(I);
  const auto width = static_cast<std::size_t>(Casas < 0 ? 0 : Casas);
  if (digits.size() > width) return std::string(width, '*');
  return std::string(width - digits.size(), '0') + digits;
}

std::string TLibStr::DeletarCaracter(char32_t Ch, const std::string& S) {
  std::u32string chars = utf8::Decode(S);
  std::erase(chars, Ch);
  return utf8::Encode(chars);
}

std::string TLibStr::SubstituirTexto(const std::string& Busca, const std::string& Substituicao,
                                     const std::string& Texto) {
  // An empty search text would match at every position, so the text is returned as it is.
  if (Busca.empty()) return Texto;
  std::string out;
  out.reserve(Texto.size());
  std::size_t pos = 0;
  while (true) {
    const auto hit = Texto.find(Busca, pos);
    if (hit == std::string::npos) break;
    out.append(Texto, pos, hit - pos);
    out += Substituicao;
    // The scan resumes after the match and never inside the replacement, so replacing "aa" with
    // "a" in "aaaa" gives "aa", not "a".
    pos = hit + Busca.size();
  }
  out.append(Texto, pos, std::string::npos);
  return out;
}

std::string TLibStr::LetrasAcentuadasParaMaiusculas(const std::string& Texto) {
  return ConvertCase(Texto, true);
}

std::string TLibStr::LetrasAcentuadasParaMinusculas(const std::string& Texto) {
  return ConvertCase(Texto, false);
}

std::string TLibStr::PrimeiraLetraMaiuscula(const std::string& ATexto) {
  // Everything is lower-cased first, so only the first character ends up upper: "ÁGUA limpa" gives
  // "Água limpa".
  std::u32string chars = utf8::Decode(LetrasAcentuadasParaMinusculas(ATexto));
  if (!chars.empty()) chars[0] = MapCase(chars[0], kLower, kUpper, U'a', U'z', -32);
  return utf8::Encode(chars);
}

std::string TLibStr::Split(const std::string& AValue, const std::string& ASeparator, int AIndex,
                           bool ATreatNullFields, char32_t AQuote, bool ARemoveQuote) {
  if (AValue.empty()) return {};
  const std::u32string text = utf8::Decode(AValue);
  const std::u32string sep = utf8::Decode(ASeparator);
  // The list starts with one empty field, so a text without separators is field 1, and n
  // separators give n + 1 fields.
  std::vector<std::u32string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < text.size();) {
    // The quote toggles the quoted state and is still copied into the field; only ARemoveQuote
    // strips it later. With ';' and '\'' as separator and quote, a;'b;c';d splits into a, 'b;c'
    // and d.
    if (text[i] == AQuote) quoted = !quoted;
    if (!quoted && !sep.empty() && text.compare(i, sep.size(), sep) == 0) {
      fields.emplace_back();
      i += sep.size();
      continue;
    }
    fields.back().push_back(text[i]);
    ++i;
  }
  std::string field;
  if (AIndex >= 1 && static_cast<std::size_t>(AIndex) <= fields.size())
    field = utf8::Encode(fields[static_cast<std::size_t>(AIndex) - 1]);
  // A missing field (AIndex below 1 or past the last field) is also empty and so also becomes
  // "NULL". This check runs before the quotes are removed.
  if (ATreatNullFields && field.empty()) return "NULL";
  if (ARemoveQuote) return DeletarCaracter(AQuote, field);
  return field;
}

std::vector<std::string> TLibStr::Split(const std::string& AValue, int ALength) {
  std::vector<std::string> pieces;
  if (AValue.empty() || ALength <= 0) return pieces;
  const std::u32string text = utf8::Decode(AValue);
  // "abcde" with ALength 2 gives "ab", "cd" and "e". The cut counts code points, so a multi-byte
  // letter is never split.
  const auto step = static_cast<std::size_t>(ALength);
  for (std::size_t i = 0; i < text.size(); i += step)
    pieces.push_back(utf8::Encode(std::u32string_view(text).substr(i, step)));
  return pieces;
}

bool TLibStr::StrInSet(const std::string& AValue, const std::vector<std::string>& ASet,
                       bool ACaseSensitive) {
  // Without case sensitivity both sides are upper-cased with the accent table, so "ação" matches
  // "AÇÃO". An empty set gives false.
  const std::string value = ACaseSensitive ? AValue : LetrasAcentuadasParaMaiusculas(AValue);
  for (const auto& element : ASet) {
    if ((ACaseSensitive ? element : LetrasAcentuadasParaMaiusculas(element)) == value) return true;
  }
  return false;
}

std::string TLibStr::NameObject(const std::string& AClassName) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%02d%02d%04d%02d%02d%02d%03d", local.tm_mday,
                local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(ms));
  // There is one generator per thread, seeded once from random_device. The suffix is not
  // zero-padded, so names vary in length by up to four characters.
  static thread_local std::mt19937 rng{std::random_device{}()};
  std::uniform_int_distribution<int> dist(0, 99998);
  return AClassName + stamp + std::to_string(dist(rng));
}

void TLibStr::SaveToFile(const std::string& AValue, const std::string& AFile) {
  std::string bytes;
  bytes.reserve(AValue.size() + AValue.size() / 16 + 2);
  // Lines end at CR LF, CR or LF; every line, the last included, is written with CR LF.
  std::size_t start = 0;
  const std::size_t n = AValue.size();
  // "a\r\nb\nc" yields a, b and c, each followed by CR LF. A trailing break adds no empty line,
  // and an empty AValue writes an empty file.
  while (start < n) {
    std::size_t end = start;
    while (end < n && AValue[end] != '\r' && AValue[end] != '\n') ++end;
    bytes += Win1252::FromUtf8(std::string_view(AValue).substr(start, end - start));
    bytes += "\r\n";
    if (end < n && AValue[end] == '\r' && end + 1 < n && AValue[end + 1] == '\n') ++end;
    start = end + 1;
  }

  const std::filesystem::path destination(AFile);
  std::filesystem::path folder = destination.parent_path();
  // A bare file name has no parent. "." puts the temporary file in the current folder, which is
  // the destination's folder, so Commit's rename stays on one file system.
  if (folder.empty()) folder = ".";
  TAtomicFile file(folder, destination);
  file.Write(bytes);
  // If Write or Commit throws, the TAtomicFile destructor removes the temporary file and the
  // destination keeps its old content.
  file.Commit(destination);
}

void TLibStr::StrToTxt(const std::string& AFile, const std::string& AStr) {
  SaveToFile(AStr, AFile);
}

std::string TLibStrFMX::SaveToFile(IInteraction& ui, const std::string& AValue,
                                   const std::string& AFile) {
  std::string file = AFile;
  if (file.empty()) file = ui.ChooseSaveFile("txt");
  if (file.empty()) return {};
  TLibStr::SaveToFile(AValue, file);
  return file;
}

std::string TLibStrFMX::StrToTxt(IInteraction& ui, const std::string& AFile,
                                 const std::string& AStr) {
  return SaveToFile(ui, AStr, AFile);
}

}  // namespace lunavia
