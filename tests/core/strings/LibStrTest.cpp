/*
 * Checks the TLibStr string helpers and the text-file writers. They cover repetition and zero
 * padding, joining, replacing, character deletion, case changes limited to an accent table,
 * splitting by separator or by length, set membership, generated object names, and saving text in
 * the Windows-1252 code page with CRLF endings. The tests show that UTF-8 input is handled by
 * character rather than byte. The dialog variant is driven by a scripted interaction that supplies
 * chosen file names and counts save dialogs.
 */
#include "strings/LibStr.h"

#include "ScriptedInteraction.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace lunavia {
namespace {

// A count of zero or less repeats nothing. StrZero fills with asterisks when the digits do not
// fit: 123456 in 5 places gives "*****", and -12 needs 3 characters, so 2 places give "**". A
// negative value is zero-padded ahead of its sign, so -5 in 4 places gives "00-5".
TEST(LibStr, ReplicateAndStrZero) {
  EXPECT_EQ(TLibStr::Replicate("=", 80), std::string(80, '='));
  EXPECT_EQ(TLibStr::Replicate("ab", 3), "ababab");
  EXPECT_EQ(TLibStr::Replicate("=", 0), "");
  EXPECT_EQ(TLibStr::Replicate("=", -1), "");

  struct Case { long long value; int places; const char* expected; };
  for (const Case& c : {Case{123456, 5, "*****"}, Case{0, 3, "000"}, Case{123, 10, "0000000123"},
                        Case{-5, 4, "00-5"}, Case{12345, 5, "12345"}, Case{-12, 2, "**"}})
    EXPECT_EQ(TLibStr::StrZero(c.value, c.places), c.expected) << c.value << " " << c.places;
}

// When the first part is empty, only the second is returned, wrapped in parentheses if the flag is
// set. The two-string IIF returns its fallback only for an empty first string.
TEST(LibStr, ConcatenateAndIIF) {
  EXPECT_EQ(TLibStr::Concatenate("", "value", ", ", true), "(value)");
  EXPECT_EQ(TLibStr::Concatenate("", "A", ", ", false), "A");
  EXPECT_EQ(TLibStr::Concatenate("A", "B", ", ", false), "A, B");
  EXPECT_EQ(TLibStr::Concatenate("A", "B", " or ", true), "(A) or (B)");
  EXPECT_EQ(TLibStr::IIF(true, "t", "f"), "t");
  EXPECT_EQ(TLibStr::IIF(false, "t", "f"), "f");
  EXPECT_EQ(TLibStr::IIF("", "f"), "f");
  EXPECT_EQ(TLibStr::IIF("t", "f"), "t");
}

// Matches are found in the input only and replacements are never scanned again. "aaaa" with "aa"
// replaced by "a" gives "aa", and replacing "a" with "aa" cannot loop.
TEST(LibStr, SubstituirTextoNeverRescans) {
  EXPECT_EQ(TLibStr::SubstituirTexto(",", ".", "1,5,7"), "1.5.7");
  EXPECT_EQ(TLibStr::SubstituirTexto("aa", "a", "aaaa"), "aa");
  EXPECT_EQ(TLibStr::SubstituirTexto("a", "aa", "aba"), "aabaa");
  EXPECT_EQ(TLibStr::SubstituirTexto("'", "''", "D'AGUA"), "D''AGUA");
  EXPECT_EQ(TLibStr::SubstituirTexto("x", "y", ""), "");
}

// The character is a code point, so a two-byte UTF-8 "ç" is removed whole and the other accented
// letters are kept.
TEST(LibStr, DeletarCaracterCountsCharacters) {
  EXPECT_EQ(TLibStr::DeletarCaracter(U'"', "\"a\"b\""), "ab");
  EXPECT_EQ(TLibStr::DeletarCaracter(U'ç', "açúcar ç"), "aúcar ");
}

// Only the listed accented letters and ASCII letters change case. The tilde n, grave vowels other
// than à, and ß pass through unchanged.
TEST(LibStr, AccentTableLimits) {
  struct Case { const char* in; const char* upper; const char* lower; };
  for (const Case& c : {
           Case{"Usuários", "USUÁRIOS", "usuários"},
           Case{"ñandu", "ñANDU", "ñandu"},
           Case{"áàãâäéêëíïóôõöúüç", "ÁÀÃÂÄÉÊËÍÏÓÔÕÖÚÜÇ", "áàãâäéêëíïóôõöúüç"},
           Case{"ÁÀÃÂÄÉÊËÍÏÓÔÕÖÚÜÇ", "ÁÀÃÂÄÉÊËÍÏÓÔÕÖÚÜÇ", "áàãâäéêëíïóôõöúüç"},
           Case{"ìÌèÈùÙ", "ìÌèÈùÙ", "ìÌèÈùÙ"},  // outside the table: unchanged both ways
           Case{"a1-Z_ß", "A1-Z_ß", "a1-z_ß"},
       }) {
    EXPECT_EQ(TLibStr::LetrasAcentuadasParaMaiusculas(c.in), c.upper) << c.in;
    EXPECT_EQ(TLibStr::LetrasAcentuadasParaMinusculas(c.in), c.lower) << c.in;
  }
}

// The first character is raised and the rest lowered, both through the accent table, so "JOSÉ DA
// SILVA" becomes "José da silva".
TEST(LibStr, PrimeiraLetraMaiusculaRaisesOnlyTheFirstCharacter) {
  EXPECT_EQ(TLibStr::PrimeiraLetraMaiuscula("NOME"), "Nome");
  EXPECT_EQ(TLibStr::PrimeiraLetraMaiuscula("DESCRICAO"), "Descricao");
  EXPECT_EQ(TLibStr::PrimeiraLetraMaiuscula("JOSÉ DA SILVA"), "José da silva");
  EXPECT_EQ(TLibStr::PrimeiraLetraMaiuscula("ÉRICA"), "Érica");
  EXPECT_EQ(TLibStr::PrimeiraLetraMaiuscula(""), "");
}

// The index is 1-based, and an index past the last field gives "". An empty trailing field gives
// "NULL" only with null treatment, while empty text stays empty. A quoted field keeps its
// separators and loses its quotes only when the removal flag is set. Leading blanks are kept, and
// separators may be longer than one character.
TEST(LibStr, SplitByField) {
  struct Case {
    const char* value; const char* sep; int index; bool nulls; char32_t quote; bool remove;
    const char* expected;
  };
  for (const Case& c : {
           Case{"a,b,", ",", 2, false, U'"', false, "b"},
           Case{"a,b,", ",", 3, false, U'"', false, ""},
           Case{"a,b,", ",", 3, true, U'"', false, "NULL"},
           Case{"a,b,", ",", 4, false, U'"', false, ""},
           Case{"a;\"b;c\";d", ";", 2, false, U'"', true, "b;c"},
           Case{"a;\"b;c\";d", ";", 2, false, U'"', false, "\"b;c\""},
           Case{"a;\"b;c\";d", ";", 3, false, U'"', true, "d"},
           Case{"", ",", 1, true, U'"', false, ""},  // empty text: empty even with null treatment
           Case{"x", ",", 1, false, U'"', false, "x"},
           Case{"A, B", ",", 2, false, U'"', false, " B"},
           Case{"1, 'x,y', 3", ",", 2, false, U'\'', false, " 'x,y'"},
           Case{"campo|TABELA|PK|FK_X", "|", 4, false, U'"', true, "FK_X"},
           Case{"ação|ímã", "|", 2, false, U'"', true, "ímã"},
           Case{"a<>b<>c", "<>", 3, false, U'"', true, "c"},
       })
    EXPECT_EQ(TLibStr::Split(c.value, c.sep, c.index, c.nulls, c.quote, c.remove), c.expected)
        << c.value << " #" << c.index;
}

// Chunks are measured in characters, so "ãéíõú" in twos gives three chunks. Empty text gives no
// chunks at all.
TEST(LibStr, SplitByLengthCountsCharacters) {
  using V = std::vector<std::string>;
  EXPECT_EQ(TLibStr::Split("abcdefg", 3), (V{"abc", "def", "g"}));
  EXPECT_EQ(TLibStr::Split("abcdef", 3), (V{"abc", "def"}));
  EXPECT_EQ(TLibStr::Split("", 3), V{});
  EXPECT_EQ(TLibStr::Split("ãéíõú", 2), (V{"ãé", "íõ", "ú"}));
}

// The case-insensitive comparison also folds accented letters, as "ação" matching "AÇÃO" shows. An
// empty set never matches.
TEST(LibStr, StrInSet) {
  EXPECT_TRUE(TLibStr::StrInSet("abc", {"x", "ABC"}, false));
  EXPECT_FALSE(TLibStr::StrInSet("abc", {"x", "ABC"}, true));
  EXPECT_TRUE(TLibStr::StrInSet("ação", {"AÇÃO"}, false));
  EXPECT_FALSE(TLibStr::StrInSet("abc", {}, false));
}

// The prefix is followed by a 17-digit stamp and then a number up to five digits with no leading
// zeros.
TEST(LibStr, NameObjectHasStampAndRandomSuffix) {
  const std::string name = TLibStr::NameObject("TFrameDialogMessage");
  EXPECT_TRUE(std::regex_match(name, std::regex("TFrameDialogMessage[0-9]{17}(0|[1-9][0-9]{0,4})")))
      << name;
}

// CR, LF and CRLF each become one CRLF, and every line, including the last, ends with one. Each
// mapped character is written as a single byte.
TEST(LibStrSaveToFile, WritesWindows1252WithCrLfAfterEveryLine) {
  test::TempDir dir;
  const std::string file = dir.File("saida.txt");
  TLibStr::SaveToFile("Olá\r\nçã\rx\ny€", file);
  EXPECT_EQ(test::ReadBytes(file), "Ol\xE1\r\n\xE7\xE3\r\nx\r\ny\x80\r\n");

  TLibStr::SaveToFile("linha\n\n", file);  // replaces the file; empty line kept
  EXPECT_EQ(test::ReadBytes(file), "linha\r\n\r\n");

  // Empty text writes an empty file with no line break.
  TLibStr::SaveToFile("", file);
  EXPECT_EQ(test::ReadBytes(file), "");

  TLibStr::SaveToFile("日本 ok", file);  // not in the code page
  EXPECT_EQ(test::ReadBytes(file), "?? ok\r\n");
}

// The exception text includes the full path that could not be written.
TEST(LibStrSaveToFile, MissingFolderIsAnErrorNamingThePath) {
  test::TempDir dir;
  const std::string file = dir.File("nao-existe/saida.txt");
  try {
    TLibStr::SaveToFile("x", file);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
  }
}

// With no file name, a save dialog is opened. If nothing is chosen, the call returns "" and writes
// nothing; a chosen file is written and its path returned. A given name skips the dialog, so the
// count stays at 2 and no question is ever asked.
TEST(LibStrSaveToFile, DialogVariantAsksOnlyWithoutFileNameAndCancelWritesNothing) {
  test::TempDir dir;
  test::ScriptedInteraction ui;
  EXPECT_EQ(TLibStrFMX::StrToTxt(ui, "", "texto"), "");
  EXPECT_EQ(ui.saveChoices, 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

  ui.saveFiles.push_back(dir.File("escolhido.txt"));
  EXPECT_EQ(TLibStrFMX::StrToTxt(ui, "", "texto"), dir.File("escolhido.txt"));
  EXPECT_EQ(test::ReadBytes(dir.File("escolhido.txt")), "texto\r\n");

  EXPECT_EQ(TLibStrFMX::StrToTxt(ui, dir.File("dado.txt"), "a"), dir.File("dado.txt"));
  EXPECT_EQ(ui.saveChoices, 2);
  EXPECT_TRUE(ui.asked.empty());
}

} // namespace
} // namespace lunavia
