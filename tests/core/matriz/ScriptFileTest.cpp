/*
 * Tests TScriptFile, which gathers appended text in a temporary file inside a given folder and
 * then moves it to a destination. Text is written as Windows-1252 with every line end made CR LF,
 * even when a CR LF pair is split between two appends. A final CR LF is added after the last text.
 * The preamble set with setPreambulo leads the output, but Empty stays true until some appended
 * text is non-empty. The temporary file is removed when the object goes away. A folder that is
 * missing or out of room raises std::runtime_error, and a failed move leaves the old destination
 * unchanged.
 */
#include "FileSizeLimit.h"
#include "TempDir.h"
#include "matriz/ScriptFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace lunavia::matriz {
namespace {

using test::FileSizeLimit;
using test::ReadBytes;
using test::TempDir;

TEST(ScriptFileTest, PiecesAreWrittenAsWindows1252LinesEndingWithCrLf) {
  // Each case lists the appended pieces and the exact bytes expected; characters with no
  // Windows-1252 byte are written as '?'.
  const struct {
    std::vector<std::string> pieces;
    std::string bytes;
  } cases[] = {
      {{"a\r\nb\r\n"}, "PRE\r\na\r\nb\r\n"},
      {{"a\r", "\nb"}, "PRE\r\na\r\nb\r\n"},                    // CR LF split between pieces
      {{"a\n", "\rb\r", "\r\n"}, "PRE\r\na\r\n\r\nb\r\n\r\n"},  // lone LF, lone CR
      {{"Pão", "", " ç€"}, "PRE\r\nP\xE3o \xE7\x80\r\n"},
      {{"\xF0\x9F\x9F\xA2"}, "PRE\r\n?\r\n"},  // no Windows-1252 byte for it
  };
  for (const auto& c : cases) {
    TempDir dir;
    TScriptFile file(dir.Path());
    file.setPreambulo("PRE\r\n");
    for (const auto& piece : c.pieces) file.Append(piece);
    EXPECT_FALSE(file.Empty());
    file.MoveTo(dir.File("out.txt"));
    EXPECT_EQ(ReadBytes(dir.File("out.txt")), c.bytes);
    // After the move only the destination remains, so the temporary file is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  }
}

TEST(ScriptFileTest, NothingAppendedLeavesItEmptyAndTheTemporaryFileGoes) {
  TempDir dir;
  {
    TScriptFile file(dir.Path());
    file.setPreambulo("PRE\r\n");
    file.Append("");
    EXPECT_TRUE(file.Empty());
    // The temporary file exists while the object lives and is deleted once it is destroyed.
    EXPECT_TRUE(std::filesystem::exists(file.Path()));
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(ScriptFileTest, MovingReplacesTheDestination) {
  TempDir dir;
  {
    std::ofstream old(dir.File("out.txt"));
    old << "old content that is longer";
  }
  TScriptFile file(dir.Path());
  file.Append("new");
  file.MoveTo(dir.File("out.txt"));
  // The old, longer content is entirely replaced, not overwritten in place.
  EXPECT_EQ(ReadBytes(dir.File("out.txt")), "new\r\n");
}

TEST(ScriptFileTest, AFolderThatCannotTakeTheFileIsReported) {
  TempDir dir;
  // The constructor already fails when the folder does not exist.
  EXPECT_THROW(TScriptFile(dir.Path() / "missing"), std::runtime_error);
  TScriptFile file(dir.Path());
  file.Append("x");
  EXPECT_THROW(file.MoveTo(dir.Path() / "missing" / "out.txt"), std::runtime_error);
}

TEST(ScriptFileTest, ADestinationInAnotherFolderStillAppearsWhole) {
  TempDir temp;
  TempDir out;
  {
    std::ofstream old(out.File("out.txt"));
    old << "antigo";
  }
  {
    TScriptFile file(temp.Path());
    file.Append("novo");
    file.MoveTo(out.File("out.txt"));
    EXPECT_EQ(ReadBytes(out.File("out.txt")), "novo\r\n");
    // The move across folders leaves no extra file next to the destination.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Path()), {}), 1);
  }
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path()));

  // A destination folder that runs out of room keeps what it had.
  TScriptFile file(temp.Path());
  file.Append(std::string(100000, 'x'));
  // Under this size limit, copying the 100000-byte text into the other folder fails, and the old
  // destination keeps its bytes with no partial file left beside it.
  FileSizeLimit limit(4096);
  EXPECT_THROW(file.MoveTo(out.File("out.txt")), std::runtime_error);
  EXPECT_EQ(ReadBytes(out.File("out.txt")), "novo\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Path()), {}), 1);
}

}  // namespace
}  // namespace lunavia::matriz
