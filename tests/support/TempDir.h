#pragma once

#include <filesystem>
#include <string>

namespace lunavia::test {

/// A fresh folder under the system's temporary folder, removed with everything in it when
/// the object goes away.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
  std::filesystem::path path_;
};

/// The whole content of a file as bytes.
std::string ReadBytes(const std::string& file);

} // namespace lunavia::test
