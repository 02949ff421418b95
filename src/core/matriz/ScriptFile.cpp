#include "matriz/ScriptFile.h"

#include "strings/Win1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

}  // namespace

TScriptFile::TScriptFile(const std::filesystem::path& AFolder) : file_(AFolder) {}

TScriptFile::~TScriptFile() = default;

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
  file_.Write(std::string_view(buffer_.get(), used_));
  size_ += used_;
  used_ = 0;
}

void TScriptFile::Finish() {
  if (finished_) return;
  if (lineOpen_) {
    Reserve(2);
    buffer_[used_++] = '\r';
    buffer_[used_++] = '\n';
    lineOpen_ = false;
  }
  Flush();
  finished_ = true;
}

void TScriptFile::MoveTo(const std::filesystem::path& ADestination) {
  Finish();
  std::filesystem::path folder = ADestination.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  if (std::filesystem::equivalent(folder, file_.Path().parent_path(), ec)) {
    file_.Commit(ADestination);
    return;
  }
  TAtomicFile there(folder, ADestination);
  there.WriteFileContent(file_.Path());
  there.Commit(ADestination);
}

}  // namespace lunavia::matriz
