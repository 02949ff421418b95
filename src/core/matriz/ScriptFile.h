#pragma once

#include "system/AtomicFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace lunavia::matriz {

/// A text file built piece by piece in a temporary file and then moved to its destination.
///
/// The bytes are exactly those that TLibStr::SaveToFile writes for the concatenation of every
/// piece: Windows-1252, every line break (CR LF, a lone CR or a lone LF) written as CR LF, and
/// a CR LF after the last line when the text does not end with a line break. Pieces are UTF-8
/// text and must each be whole (a character is never split between two pieces). Only the
/// piece being written is held in memory.
///
/// The temporary file (a TAtomicFile) is removed when the object goes away, unless it was
/// moved; one left by a killed run is removed by the next file made in its folder. The
/// destination only ever receives the complete text.
class TScriptFile {
public:
  /// Creates a new, empty file of a unique name in AFolder. Throws std::runtime_error when
  /// the folder cannot take it.
  explicit TScriptFile(const std::filesystem::path& AFolder);
  ~TScriptFile();
  TScriptFile(const TScriptFile&) = delete;
  TScriptFile& operator=(const TScriptFile&) = delete;

  /// Text written just before the first piece; never written when no piece is.
  void setPreambulo(std::string AText) { preambulo_ = std::move(AText); }

  /// Writes one piece. Throws std::runtime_error when the file system refuses.
  void Append(std::string_view AText);

  /// True until a non-empty piece is written.
  bool Empty() const { return empty_; }
  /// Bytes of the file so far (some may still wait in memory).
  std::uint64_t Size() const { return size_ + used_; }
  const std::filesystem::path& Path() const { return file_.Path(); }

  /// Ends the text and moves the file to ADestination in one step, replacing any file there.
  /// When ADestination is in another folder the text is first copied into a temporary file of
  /// that folder, so the destination still appears whole or not at all. Throws
  /// std::runtime_error naming the destination when that fails, leaving it as it was; the
  /// temporary files are then still removed when the object goes away.
  void MoveTo(const std::filesystem::path& ADestination);

private:
  void Write(std::string_view AText);
  /// Room for ABytes more bytes in the buffer, flushing or growing it as needed.
  void Reserve(std::size_t ABytes);
  void Flush();
  /// Writes what waits in memory and the final line break.
  void Finish();

  TAtomicFile file_;
  std::string preambulo_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  bool empty_ = true;
  bool lastWasCR_ = false;
  bool lineOpen_ = false;
  bool finished_ = false;
  std::uint64_t size_ = 0;
};

}  // namespace lunavia::matriz
