#include "matriz/ScriptFile.h"

#include "strings/Win1252.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace lunavia::matriz {

namespace {

/// Pieces are gathered up to this size before they go to the file.
constexpr std::size_t kBufferSize = 1 << 16;

/// True when none of the 8 bytes at `p` needs more than a copy: no byte above 0x7F, no CR,
/// no LF.
bool PlainWord(const char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  const auto hasZeroByte = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHighs) != 0; };
  return (w & kHighs) == 0 && !hasZeroByte(w ^ (kOnes * '\r')) && !hasZeroByte(w ^ (kOnes * '\n'));
}

std::runtime_error WriteError(const std::filesystem::path& AFile, const std::string& AReason) {
  return std::runtime_error("Não foi possível gravar o arquivo \"" + AFile.string() +
                            "\": " + AReason);
}

std::filesystem::path UniqueName(const std::filesystem::path& AFolder) {
  static std::atomic<unsigned> sequence{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (;;) {
    const std::string name =
        "lunavia-" + std::to_string(stamp) + "-" + std::to_string(sequence.fetch_add(1)) + ".tmp";
    std::filesystem::path candidate = AFolder / name;
    std::error_code ec;
    if (!std::filesystem::exists(candidate, ec)) return candidate;
  }
}

}  // namespace

TScriptFile::TScriptFile(const std::filesystem::path& AFolder) : path_(UniqueName(AFolder)) {
  out_.open(path_, std::ios::binary | std::ios::trunc);
  if (!out_) throw WriteError(path_, std::strerror(errno));
}

TScriptFile::~TScriptFile() {
  if (out_.is_open()) out_.close();
  if (!moved_) {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
}

void TScriptFile::Append(std::string_view AText) {
  if (AText.empty()) return;
  if (empty_) {
    empty_ = false;
    if (!preambulo_.empty()) Write(preambulo_);
  }
  Write(AText);
}

void TScriptFile::Write(std::string_view AText) {
  // One pass: ASCII runs are copied, line breaks become CR LF, other characters go through
  // the Windows-1252 codec. A line break can at most double in size; UTF-8 never grows.
  Reserve(2 * AText.size());
  char* out = buffer_.get() + used_;
  const char* p = AText.data();
  const char* const end = p + AText.size();
  while (p < end) {
    const auto b = static_cast<unsigned char>(*p);
    if (b < 0x80 && b != '\r' && b != '\n') {
      const char* run = p;
      while (end - p >= 8 && PlainWord(p)) p += 8;
      while (p < end && static_cast<unsigned char>(*p) < 0x80 && *p != '\r' && *p != '\n') ++p;
      std::memcpy(out, run, static_cast<std::size_t>(p - run));
      out += p - run;
      lastWasCR_ = false;
      lineOpen_ = true;
    } else if (b == '\r' || b == '\n') {
      if (b == '\r' || !lastWasCR_) {
        *out++ = '\r';
        *out++ = '\n';
      }
      lastWasCR_ = b == '\r';
      lineOpen_ = false;
      ++p;
    } else {
      // A lead byte and the continuation bytes that follow it, as the codec reads them.
      const char* seq = p++;
      while (p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80) ++p;
      const auto lead = static_cast<unsigned char>(*seq);
      if (p - seq == 2 && lead >= 0xC2 && lead <= 0xDF) {
        const char32_t cp =
            (static_cast<char32_t>(lead & 0x1F) << 6) | (static_cast<unsigned char>(seq[1]) & 0x3F);
        *out++ = static_cast<char>(Win1252::FromCodePoint(cp));
      } else {
        const std::string bytes = Win1252::FromUtf8(std::string_view(seq, p - seq));
        std::memcpy(out, bytes.data(), bytes.size());
        out += bytes.size();
      }
      lastWasCR_ = false;
      lineOpen_ = true;
    }
  }
  used_ = static_cast<std::size_t>(out - buffer_.get());
  if (used_ >= kBufferSize) Flush();
}

void TScriptFile::Reserve(std::size_t ABytes) {
  if (capacity_ - used_ >= ABytes) return;
  Flush();
  if (capacity_ >= ABytes) return;
  capacity_ = std::max(ABytes, kBufferSize + kBufferSize / 2);
  buffer_ = std::make_unique<char[]>(capacity_);
}

void TScriptFile::Flush() {
  if (used_ == 0) return;
  out_.write(buffer_.get(), static_cast<std::streamsize>(used_));
  if (!out_) throw WriteError(path_, std::strerror(errno));
  size_ += used_;
  used_ = 0;
}

void TScriptFile::Close() {
  if (lineOpen_) {
    Reserve(2);
    buffer_[used_++] = '\r';
    buffer_[used_++] = '\n';
    lineOpen_ = false;
  }
  Flush();
  out_.close();
  if (!out_) throw WriteError(path_, std::strerror(errno));
}

void TScriptFile::MoveTo(const std::filesystem::path& ADestination) {
  if (out_.is_open()) Close();
  std::error_code ec;
  std::filesystem::rename(path_, ADestination, ec);
  if (ec) {
    // Another file system: copy, then let the destructor remove the temporary file.
    std::error_code copyError;
    std::filesystem::copy_file(path_, ADestination,
                               std::filesystem::copy_options::overwrite_existing, copyError);
    if (copyError) throw WriteError(ADestination, copyError.message());
    return;
  }
  moved_ = true;
}

}  // namespace lunavia::matriz
