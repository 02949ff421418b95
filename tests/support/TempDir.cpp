/*
 * Creates a uniquely named temporary folder and removes it recursively on destruction; also reads
 * whole files.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace lunavia::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lunavia-test-XXXXXX").string();
  // mkdtemp rewrites the six X's in place in the string's buffer, so pattern then holds the
  // created path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace lunavia::test
