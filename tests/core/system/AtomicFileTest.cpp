/*
 * Checks how files are replaced through a temporary file. New bytes go to a temporary file in the
 * target's folder, and the target changes only at Commit. A write that fails, or an object dropped
 * without Commit, leaves the old target whole and no temporary file behind. A temporary file left
 * by a killed process is removed by the next TAtomicFile in that folder. Live temporary files and
 * other people's files are left alone.
 */
#include "FileSizeLimit.h"
#include "TempDir.h"
#include "strings/LibStr.h"
#include "system/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

namespace lunavia {
namespace {

using test::FileSizeLimit;
using test::ReadBytes;
using test::TempDir;

// Lists only the direct entries of the folder by name, so the tests can assert that no extra file
// is present.
std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Writes in binary mode so the "\r\n" in the expected contents is stored as written, with no
// newline translation.
void WriteFile(const std::string& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

TEST(AtomicFile, AFullDiskLeavesTheOldFileWholeAndNoTemporaryFile) {
  TempDir dir;
  const std::string file = dir.File("dicionario.txt");
  WriteFile(file, "conteúdo anterior\r\n");
  try {
    FileSizeLimit limit(4096);
    // With the size limit in scope, the 100000 bytes cannot fit in the 4096 allowed, so the write
    // must fail partway.
    TLibStr::SaveToFile(std::string(100000, 'x'), file);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    // The error message must name the target path, not only the temporary one.
    EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadBytes(file), "conteúdo anterior\r\n");
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"dicionario.txt"});
}

TEST(AtomicFile, NothingAppearsBeforeTheCommit) {
  TempDir dir;
  const std::string file = dir.File("saida.txt");
  WriteFile(file, "velho");
  {
    TAtomicFile atomic(dir.Path(), file);
    atomic.Write("novo");
    EXPECT_EQ(ReadBytes(file), "velho");
    // The two names are the untouched target and the temporary file that holds "novo".
    EXPECT_EQ(Names(dir.Path()).size(), 2u);
    atomic.Commit(file);
    EXPECT_TRUE(atomic.Committed());
  }
  EXPECT_EQ(ReadBytes(file), "novo");
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"saida.txt"});

  {
    // No target is given and Commit is never called, so destruction must delete the temporary
    // file.
    TAtomicFile abandoned(dir.Path());
    abandoned.Write("meio");
  }
  EXPECT_EQ(ReadBytes(file), "novo");
  EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"saida.txt"});
}

TEST(AtomicFile, LeftoversOfAKilledRunGoButLiveFilesAndOthersStay) {
  TempDir dir;
  // A run killed while writing: its temporary file stays, no longer locked.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // Only the child takes this branch. SIGKILL ends it before any destructor runs, so its temporary
  // file stays on disk.
  if (child == 0) {
    TAtomicFile killed(dir.Path());
    killed.Write("meio arquivo");
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WIFSIGNALED confirms that the child died by the signal and not by a normal exit that could
  // have cleaned up.
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::set<std::string> leftovers = Names(dir.Path());
  ASSERT_EQ(leftovers.size(), 1u);
  EXPECT_TRUE(IsTemporaryFileName(*leftovers.begin())) << *leftovers.begin();

  // These names look like temporary or program files but are not temporary-file names, so the
  // cleanup must leave them.
  WriteFile(dir.File("lunavia.txt"), "de outro");
  WriteFile(dir.File("outro.tmp"), "de outro");
  WriteFile(dir.File("lunavia-notas.tmp"), "de outro");
  TAtomicFile live(dir.Path());  // removes the leftover; held while it lives
  live.Write("ainda escrevendo");

  TLibStr::SaveToFile("relatório", dir.File("relatorio.txt"));
  // SaveToFile writes Windows-1252 and appends CR LF: the ó of "relatório" becomes the single byte
  // 0xF3.
  EXPECT_EQ(ReadBytes(dir.File("relatorio.txt")), "relat\xF3rio\r\n");
  // The live object's temporary file is still listed because it is in use while that object
  // exists.
  EXPECT_EQ(Names(dir.Path()),
            (std::set<std::string>{"lunavia-notas.tmp", "lunavia.txt", "outro.tmp", "relatorio.txt",
                                   live.Path().filename().string()}));
}

}  // namespace
}  // namespace lunavia
