#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace lunavia {

/// A file that appears at its destination whole or not at all.
///
/// The bytes go to a temporary file of this program ("lunavia-<pid>-<n>-<n>.tmp") in the
/// destination's folder, held under an exclusive lock (flock) for as long as the object
/// lives. Commit flushes it to disk and renames it over the destination in one step; until
/// then the destination keeps its old content. A file that is never committed (an error, a full disk)
/// is removed when the object goes away; one left behind by a killed run is no longer locked
/// and is removed by the next file made in that folder.
class TAtomicFile {
public:
  /// Removes the leftover temporary files in AFolder, then creates a new one there. Error
  /// messages name AShownName (the file the user knows of), or the temporary file when it is
  /// empty. Throws std::runtime_error when the folder cannot take the file.
  explicit TAtomicFile(const std::filesystem::path& AFolder,
                       const std::filesystem::path& AShownName = {});
  /// Removes the temporary file unless it was committed. Never throws.
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  /// Appends bytes. Throws std::runtime_error naming the file when the file system refuses
  /// (a full disk included).
  void Write(std::string_view ABytes);
  /// Appends the whole content of the file ASource.
  void WriteFileContent(const std::filesystem::path& ASource);

  /// Flushes, closes and renames the file to ADestination, which must be in the folder the
  /// object was made for; an existing file there is replaced. Throws std::runtime_error naming
  /// the destination when that fails, leaving the destination as it was.
  void Commit(const std::filesystem::path& ADestination);

  const std::filesystem::path& Path() const { return path_; }
  bool Committed() const { return committed_; }

private:
  void Close();

  const std::filesystem::path& Shown() const { return shown_.empty() ? path_ : shown_; }

  std::filesystem::path path_;
  std::filesystem::path shown_;
  int fd_ = -1;
  bool committed_ = false;
};

/// Removes from AFolder every temporary file of this program that no live writer holds (a
/// leftover of a run that was killed). Errors are ignored: a file that cannot be removed stays.
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& AFolder);

/// True for the names this program gives its temporary files.
bool IsTemporaryFileName(const std::string& AName);

}  // namespace lunavia
