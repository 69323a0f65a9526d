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
      // A directory in the name: the rule looks at the last part only.
      {"../trav", ".pty", "../trav.pty", true, false, true},
      {"../trav.dat", ".pty", "../trav.pty", true, true, true},
      {"old.night/trav", ".mon", "old.night/trav.mon", true, false, true},
      {"my.pty.d/x", ".pty", "my.pty.d/x.pty", true, false, true},
      {"camp/x.pty", ".pty", "camp/x.pty", false, false, true},
      {"/srv/camp/a.b.c", ".xta", "/srv/camp/a.xta", true, true, true},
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

TEST(FilesNames, ListPlacesFiveColumnsFifteenApart) {
  const ListLayout five = listLayout({"a.pty", std::string(10, 'n') + ".pty"});
  EXPECT_EQ(five.columns, 5);
  EXPECT_EQ(five.capacity(), 50);
  EXPECT_EQ(listPlace(0, five).row, 1);
  EXPECT_EQ(listPlace(0, five).col, 1);
  EXPECT_EQ(listPlace(4, five).col, 61);
  EXPECT_EQ(listPlace(5, five).row, 2);
  EXPECT_EQ(listPlace(5, five).col, 1);
  EXPECT_EQ(listPlace(49, five).row, 10);
  EXPECT_EQ(listPlace(49, five).col, 61);
}

// The most columns whose width holds every name they show, and a blank.
TEST(FilesNames, NamesThatDoNotFitTheirColumnGetFewerWiderOnes) {
  struct Case {
    size_t longest;
    int columns, width;
  } cases[] = {{14, 5, 15}, {15, 4, 20}, {19, 4, 20}, {20, 3, 26},
               {25, 3, 26}, {26, 2, 40}, {29, 2, 40}, {45, 1, 80}};
  for (const Case& c : cases) {
    const ListLayout layout = listLayout({"a.pty", std::string(c.longest, 'n')});
    EXPECT_EQ(layout.columns, c.columns) << c.longest;
    EXPECT_EQ(layout.width, c.width) << c.longest;
    const ListPlace last = listPlace(c.columns - 1, layout);
    EXPECT_LE(last.col + static_cast<int>(c.longest), 80) << "off the row: " << c.longest;
  }
  // Only the names shown count: a long one past the fiftieth leaves the
  // first fifty in five columns.
  std::vector<std::string> names(50, "short.pty");
  names.push_back(std::string(29, 'n'));
  EXPECT_EQ(listLayout(names).columns, 5);
  names.insert(names.begin() + 35, std::string(19, 'n'));
  EXPECT_EQ(listLayout(names).columns, 4) << "the 36th name is shown in four columns";
}

TEST(FilesNames, ANameLongerThanATypedOneIsNotListed) {
  TempDir dir;
  const std::string longest = std::string(kMaxFileNameLength - 4, 'n') + ".pty";
  writeAll(dir / longest, "");
  writeAll(dir / ("x" + longest), "");
  EXPECT_EQ(matchingFiles(dir.path(), ".pty"), (std::vector<std::string>{longest}));
}

// A file set aside or synced beside its name must land in the name's own
// directory, the root and the working directory included.
TEST(FilesNames, APathSplitsIntoItsDirectoryAndNameAndJoinsBack) {
  struct Case {
    const char* path;
    const char* dir;
    const char* base;
    const char* joined;
  };
  for (const Case& c :
       {Case{"0resume.skr", ".", "0resume.skr", "0resume.skr"},
        Case{"/0resume.skr", "/", "0resume.skr", "//0resume.skr"},
        Case{"a/b/c.pty", "a/b", "c.pty", "a/b/c.pty"},
        Case{"/s/skirmora/0rescue.xta", "/s/skirmora", "0rescue.xta", "/s/skirmora/0rescue.xta"}}) {
    EXPECT_EQ(directoryOf(c.path), c.dir) << c.path;
    EXPECT_EQ(baseOf(c.path), c.base) << c.path;
    EXPECT_EQ(pathIn(directoryOf(c.path), baseOf(c.path)), c.joined) << c.path;
  }
  EXPECT_EQ(pathIn("", "x.pty"), "x.pty");
}

}  // namespace
