/*
 * Checks the steps between a typed file name and a file list on screen: taking the first word of
 * the input, giving it the wanted extension, finding the matching files in a directory and placing
 * them in columns. The functions are tested separately, and the directory test works on real files
 * in a temporary directory.
 */
#include "files/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// In these cases announce is set when the resulting name differs from the typed one, and beep when
// typed text from the first dot on was replaced. The flag fits needs both the typed text and the
// result to be within 29 characters.
struct ExtensionCase {
  const char* typed;
  const char* extension;
  const char* name;
  bool announce;
  bool beep;
  bool fits;
};

TEST(FilesNames, EnsureExtension) {
  // The extension is matched with its case and may be followed by more text: "PARTY.PTY" is
  // rewritten, while "x.ptyq" contains ".pty" and stays as typed.
  const ExtensionCase cases[] = {
      {"party", ".pty", "party.pty", true, false, true},
      {"party.dat", ".pty", "party.pty", true, true, true},
      {"a.b.c", ".pty", "a.pty", true, true, true},
      {"PARTY.PTY", ".pty", "PARTY.pty", true, true, true},
      {"x.ptyq", ".pty", "x.ptyq", false, false, true},
      {"0party", ".pty", "0party.pty", true, false, true},
      {"orcs", ".mon", "orcs.mon", true, false, true},
      {"0extra.xta", ".xta", "0extra.xta", false, false, true},
      // 25 characters and the extension make 29: the buffer's limit.
      {"abcdefghijklmnopqrstuvwxy", ".pty", "abcdefghijklmnopqrstuvwxy.pty", true, false, true},
      {"abcdefghijklmnopqrstuvwxyz", ".pty", "abcdefghijklmnopqrstuvwxyz.pty", true, false, false},
      {"abcdefghijklmnopqrstuvwxyz.pty", ".pty", "abcdefghijklmnopqrstuvwxyz.pty", false, false,
       false},
      // Cut down by the extension step, the typed name itself still did
      // not fit the buffer it was typed into.
      {"a.bcdefghijklmnopqrstuvwxyz01234", ".pty", "a.pty", true, true, false},
  };
  for (const ExtensionCase& c : cases) {
    SCOPED_TRACE(c.typed);
    const ExtendedName r = ensureExtension(c.typed, c.extension);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.announce, c.announce);
    EXPECT_EQ(r.beep, c.beep);
    EXPECT_EQ(r.fits, c.fits);
  }
}

// Leading blanks and tabs are skipped and the word ends at the next blank, so a name with a space
// in it loses its second half. Blank input gives an empty string.
TEST(FilesNames, FirstWordOfATypedLine) {
  EXPECT_EQ(firstWord("  my party  "), "my");
  EXPECT_EQ(firstWord("\tparty.pty"), "party.pty");
  EXPECT_EQ(firstWord("   "), "");
  EXPECT_EQ(firstWord(""), "");
}

TEST(FilesNames, ListingHoldsOrdinaryVisibleFilesWithTheExactExtensionInByteOrder) {
  TempDir dir;
  for (const char* n : {"b.pty", "a.pty", "C.PTY", ".hidden.pty", "x.mon", "pty", "b.pty.bak"})
    writeAll(dir / n, "");
  // A matching name is not enough: the directory is left out, and links are judged by their
  // target, so link.pty is listed and dirlink.pty is not.
  fs::create_directory(dir / "dir.pty");
  fs::create_symlink(dir / "a.pty", dir / "link.pty");
  fs::create_symlink(dir / "dir.pty", dir / "dirlink.pty");
  EXPECT_EQ(matchingFiles(dir.path(), ".pty"),
            (std::vector<std::string>{"a.pty", "b.pty", "link.pty"}));
  EXPECT_EQ(matchingFiles(dir.path(), ".mon"), (std::vector<std::string>{"x.mon"}));
  // A directory that does not exist gives an empty list, not an exception.
  EXPECT_TRUE(matchingFiles(dir / "missing", ".pty").empty());
}

// Places count from row 1, column 1. Index 49 is 49 / 5 = 9, so row 10, and 49 % 5 = 4, so column
// 1 + 4 * 15 = 61.
TEST(FilesNames, ListPlacesFiveColumnsFifteenApart) {
  EXPECT_EQ(listPlace(0).row, 1);
  EXPECT_EQ(listPlace(0).col, 1);
  EXPECT_EQ(listPlace(4).col, 61);
  EXPECT_EQ(listPlace(5).row, 2);
  EXPECT_EQ(listPlace(5).col, 1);
  EXPECT_EQ(listPlace(49).row, 10);
  EXPECT_EQ(listPlace(49).col, 61);
}

}  // namespace
