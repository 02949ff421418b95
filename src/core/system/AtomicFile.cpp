/*
 * The constructor first clears unlocked leftovers from the folder, then creates a uniquely named
 * temporary file with O_EXCL and takes a non-blocking flock on it. Write and WriteFileContent
 * append to that file. Commit fsyncs it and renames it over the destination, and the destructor
 * removes it unless Commit succeeded. The lock is what tells a live writer's file from a killed
 * run's leftover.
 */
#include "system/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>
#include <system_error>

namespace lunavia {

namespace {

constexpr std::string_view kPrefix = "lunavia-";
constexpr std::string_view kSuffix = ".tmp";

std::runtime_error WriteError(const std::filesystem::path& AFile, const std::string& AReason) {
  return std::runtime_error("Não foi possível gravar o arquivo \"" + AFile.string() +
                            "\": " + AReason);
}

// The process id, a process-wide counter and a random number below one billion give the three
// numbers IsTemporaryFileName demands. The counter keeps the names of one process distinct.
std::string RandomName() {
  static std::atomic<unsigned> sequence{0};
  thread_local std::mt19937_64 rng{std::random_device{}()};
  return std::string(kPrefix) + std::to_string(::getpid()) + "-" +
         std::to_string(sequence.fetch_add(1)) + "-" + std::to_string(rng() % 1000000000ULL) +
         std::string(kSuffix);
}

}  // namespace

bool IsTemporaryFileName(const std::string& AName) {
  // "lunavia-<pid>-<sequence>-<random>.tmp": three numbers, so that no file of the user's is
  // ever taken for one of ours.
  if (AName.size() <= kPrefix.size() + kSuffix.size() || !AName.starts_with(kPrefix) ||
      !AName.ends_with(kSuffix))
    return false;
  const std::string_view middle = std::string_view(AName).substr(
      kPrefix.size(), AName.size() - kPrefix.size() - kSuffix.size());
  // Counts digit runs separated by single hyphens: "12-0-345" gives three and passes, "12--3"
  // fails at the second hyphen, and "12-3-" ends without a digit.
  int numbers = 0;
  bool digit = false;
  for (char c : middle) {
    if (c >= '0' && c <= '9') {
      if (!digit) ++numbers;
      digit = true;
    } else if (c == '-' && digit) {
      digit = false;
    } else {
      return false;
    }
  }
  return digit && numbers == 3;
}

void RemoveLeftoverTemporaryFiles(const std::filesystem::path& AFolder) {
  std::error_code ec;
  std::filesystem::directory_iterator it(AFolder, ec);
  if (ec) return;
  for (const std::filesystem::directory_entry& entry : it) {
    if (!IsTemporaryFileName(entry.path().filename().string())) continue;
    if (!entry.is_regular_file(ec)) continue;
    // A live writer holds its file locked; a killed one released the lock with its process.
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    // Taking the lock without waiting shows that no process holds the file. The file is removed
    // while the lock is held and closed afterwards.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) std::filesystem::remove(entry.path(), ec);
    ::close(fd);
  }
}

TAtomicFile::TAtomicFile(const std::filesystem::path& AFolder,
                         const std::filesystem::path& AShownName)
    : shown_(AShownName) {
  RemoveLeftoverTemporaryFiles(AFolder);
  for (int attempt = 0;; ++attempt) {
    path_ = AFolder / RandomName();
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) break;
    // A name clash (EEXIST) draws a new name, up to 102 tries in all; any other error throws at
    // once.
    if (errno != EEXIST || attempt > 100) throw WriteError(Shown(), std::strerror(errno));
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // errno is saved because Close and remove can change it.
    const int error = errno;
    Close();
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    throw WriteError(Shown(), std::strerror(error));
  }
}

TAtomicFile::~TAtomicFile() {
  Close();
  if (!committed_) {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
}

void TAtomicFile::Close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

void TAtomicFile::Write(std::string_view ABytes) {
  if (fd_ < 0) throw WriteError(Shown(), "o arquivo já foi fechado");
  while (!ABytes.empty()) {
    // write may take fewer bytes than asked, so the loop sends the rest; it also retries after a
    // signal interrupt (EINTR).
    const ssize_t n = ::write(fd_, ABytes.data(), ABytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw WriteError(Shown(), std::strerror(errno));
    }
    ABytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void TAtomicFile::WriteFileContent(const std::filesystem::path& ASource) {
  const int in = ::open(ASource.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw WriteError(ASource, std::strerror(errno));
  std::array<char, 1 << 16> buffer;
  try {
    for (;;) {
      const ssize_t n = ::read(in, buffer.data(), buffer.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        throw WriteError(ASource, std::strerror(errno));
      }
      if (n == 0) break;
      Write(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
  } catch (...) {
    ::close(in);
    // The input descriptor is closed before the exception goes on, whether the error came from
    // read or from Write.
    throw;
  }
  ::close(in);
}

void TAtomicFile::Commit(const std::filesystem::path& ADestination) {
  if (fd_ < 0) throw WriteError(ADestination, "o arquivo já foi fechado");
  // fsync comes before the rename, so the destination name never points at data not yet on disk.
  if (::fsync(fd_) != 0) throw WriteError(ADestination, std::strerror(errno));
  // Renamed while still locked, so no other run can take it for a leftover in between.
  if (::rename(path_.c_str(), ADestination.c_str()) != 0)
    throw WriteError(ADestination, std::strerror(errno));
  Close();
  // This is set only after the rename succeeded. A failed Commit leaves the file open and locked,
  // and the destructor then removes it.
  committed_ = true;
}

}  // namespace lunavia
