/*
 * Checks how table files are loaded from a directory into a TableSet and how rows are then found
 * in their bytes. The loading tests write small files into a temporary directory, call loadTables
 * and look at the entries directly or through findTable; a distinct first byte in most files tells
 * which one was found. The row tests skip the disk and hand byte vectors to the find functions.
 * Their ranges are chosen so that a wrong limit, order or sign changes the answer.
 */
#include "rules/tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Owns a fresh temporary directory for one test and deletes it with its contents when the test
// ends, also when an ASSERT returns early.
class TableDir {
 public:
  TableDir() {
    // mkdtemp replaces the X characters in place, so it needs this writable string and not a
    // literal. If it fails, path_ stays empty and the destructor removes nothing.
    std::string tmpl = (fs::temp_directory_path() / "skirmora-tables-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    if (made) path_ = made;
  }
  ~TableDir() {
    // The error_code overload reports a failed removal without throwing, which matters because an
    // exception leaving a destructor would end the program.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    // Binary mode keeps the bytes as given. The stream closes when the function returns, so the
    // data is in the file before a test calls loadTables.
    std::ofstream out(fs::path(path_) / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::string path_;
};

// Builds one 12-byte row whose five hit values rise by one per armour, so a lookup that reads the
// wrong column is noticed. With hits 10 the columns hold 10, 11, 12, 13 and 14, at offsets 2, 4,
// 6, 8 and 10; the same critical letter follows each.
std::vector<uint8_t> attackRow(uint8_t low, uint8_t high, int8_t hits, char crit) {
  std::vector<uint8_t> row(12, 0);
  row[0] = low;
  row[1] = high;
  for (int armour = 0; armour < 5; ++armour) {
    row[2 + 2 * armour] = static_cast<uint8_t>(hits + armour);
    row[3 + 2 * armour] = static_cast<uint8_t>(crit);
  }
  return row;
}

std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::string codeOf(const TableFile& e) { return std::string(e.code, std::strlen(e.code)); }

}  // namespace

TEST(TableLoading, CodesComeFromTheNameAndFindTableFoldsAsciiCase) {
  TableDir dir;
  // The single byte in each file is its mark: the lookups below compare it to learn which file a
  // code led to.
  dir.write("tab_MS.dat", {1});
  dir.write("TAB_1E.DAT", {2});
  dir.write("tab_x.dat", {3});    // short part: code contains "."
  dir.write("tab_ab.txt", {4});   // wrong extension
  dir.write("xtab_cd.dat", {5});  // wrong prefix
  TableSet set;
  loadTables(set, dir.path());

  ASSERT_TRUE(tablesLoaded(set));
  // Byte order of names: "TAB_1E.DAT" < "tab_MS.dat" < "tab_x.dat".
  EXPECT_EQ(codeOf(set.entries[0]), "1E");
  EXPECT_EQ(codeOf(set.entries[1]), "MS");
  EXPECT_EQ(codeOf(set.entries[2]), "x.");
  // An empty code marks a free entry, so the two files with a wrong name were not loaded.
  EXPECT_EQ(set.entries[3].code[0], 0);

  struct Case {
    const char* asked;
    int expectByte;
  };
  // -1 stands for "not found". "M" and "MSx" show that a code must match in its full length. The
  // empty string must find nothing, although the free entries have an empty code too.
  for (Case c : {Case{"Ms", 1}, Case{"ms", 1}, Case{"MS", 1}, Case{"1e", 2}, Case{"x.", 3},
                 Case{"X.", 3}, Case{"ab", -1}, Case{"M", -1}, Case{"MSx", -1}, Case{"", -1}}) {
    auto found = findTable(set, c.asked);
    if (c.expectByte < 0) {
      EXPECT_FALSE(found) << c.asked;
    } else {
      ASSERT_TRUE(found) << c.asked;
      ASSERT_EQ(found->size(), 1u);
      EXPECT_EQ((*found)[0], c.expectByte) << c.asked;
    }
  }
  // A whole fixed text field with its terminator names the same table.
  EXPECT_TRUE(findTable(set, std::string_view("Ms\0", 3)));
}

TEST(TableLoading, OnlyAsciiLettersFoldInCodes) {
  TableDir dir;
  // '[' is 0x5B and '{' is 0x7B. They differ by 0x20, just like 'A' and 'a', so folding by that
  // bit without checking for a letter would make them equal.
  dir.write("tab_[1.dat", {1});  // '[' is not the upper case of '{'
  TableSet set;
  loadTables(set, dir.path());
  EXPECT_TRUE(findTable(set, "[1"));
  EXPECT_FALSE(findTable(set, "{1"));
}

TEST(TableLoading, EqualsFoldedFoldsAsciiLettersOnly) {
  EXPECT_TRUE(equalsFolded("Kind", "kIND"));
  EXPECT_TRUE(equalsFolded("", ""));
  EXPECT_FALSE(equalsFolded("kind", "kinds"));
  EXPECT_FALSE(equalsFolded("[", "{"));
  // 0xC9 and 0xE9 also differ by 0x20 and are a case pair in Latin-1, so a fold that follows the
  // locale could join them.
  EXPECT_FALSE(equalsFolded("\xC9", "\xE9")) << "bytes above ASCII do not fold";
}

TEST(TableLoading, FirstOfTwoCaseVariantCodesWins) {
  TableDir dir;
  // The file that must lose is written first, so the order of creation cannot give the right
  // result by accident.
  dir.write("tab_ms.dat", {0xBB});
  dir.write("tab_MS.dat", {0xAA});  // "tab_MS" sorts first
  TableSet set;
  loadTables(set, dir.path());
  EXPECT_EQ(codeOf(set.entries[0]), "MS");
  EXPECT_EQ(codeOf(set.entries[1]), "ms");
  for (const char* asked : {"ms", "MS", "mS"}) {
    auto found = findTable(set, asked);
    ASSERT_TRUE(found);
    EXPECT_EQ((*found)[0], 0xAA) << asked;
  }
}

TEST(TableLoading, AtMostThirtyInNameOrder) {
  TableDir dir;
  // 31 files are written for 30 places. The two-digit names make byte order the same as number
  // order, so "30" is the one left out.
  for (int i = 30; i >= 0; --i) {  // written in reverse, loaded sorted
    char name[16];
    std::snprintf(name, sizeof name, "tab_%02d.dat", i);
    dir.write(name, {static_cast<uint8_t>(i)});
  }
  TableSet set;
  loadTables(set, dir.path());
  for (int i = 0; i < kTableSetSize; ++i) {
    char code[3];
    std::snprintf(code, sizeof code, "%02d", i);
    EXPECT_EQ(codeOf(set.entries[static_cast<size_t>(i)]), code);
    ASSERT_EQ(set.entries[static_cast<size_t>(i)].data.size(), 1u);
    EXPECT_EQ(set.entries[static_cast<size_t>(i)].data[0], i);
  }
  EXPECT_FALSE(findTable(set, "30"));
}

TEST(TableLoading, SkipsLargeFilesDirectoriesAndUnreadableFilesWithoutGaps) {
  TableDir dir;
  dir.write("tab_aa.dat", std::vector<uint8_t>(kMaxTableFileSize, 7));      // at the limit: kept
  dir.write("tab_bb.dat", std::vector<uint8_t>(kMaxTableFileSize + 1, 8));  // above: skipped
  fs::create_directory(fs::path(dir.path()) / "tab_cc.dat");
  fs::create_directory(fs::path(dir.path()) / "tab_x.dat");
  dir.write("tab_dd.dat", {});  // empty file is still a table
  dir.write("tab_ee.dat", {9});
  fs::permissions(fs::path(dir.path()) / "tab_ee.dat", fs::perms::none);
  // Permissions do not stop root, so the test tries the file itself and adapts the expected list
  // to the result.
  bool unreadable = std::fopen((fs::path(dir.path()) / "tab_ee.dat").c_str(), "rb") == nullptr;
  dir.write("tab_ff.dat", {10});

  TableSet set;
  loadTables(set, dir.path());
  // Collects the codes in entry order, so the comparison checks both which files were kept and how
  // they are sorted.
  std::vector<std::string> codes;
  for (const auto& e : set.entries)
    if (e.code[0]) codes.push_back(codeOf(e));
  std::vector<std::string> expected = {"aa", "dd"};
  if (!unreadable) expected.push_back("ee");  // running as root reads it anyway
  expected.push_back("ff");
  EXPECT_EQ(codes, expected);
  EXPECT_EQ(set.entries[0].data.size(), kMaxTableFileSize);
  EXPECT_FALSE(findTable(set, "bb"));
  EXPECT_FALSE(findTable(set, "cc"));
  EXPECT_FALSE(findTable(set, "x."));
}

TEST(TableLoading, ReloadEmptiesTheSetAndReleaseClearsIt) {
  TableDir first, second;
  first.write("tab_aa.dat", {1});
  first.write("tab_bb.dat", {2});
  second.write("tab_cc.dat", {3});
  TableSet set;
  loadTables(set, first.path());
  loadTables(set, second.path());
  EXPECT_EQ(codeOf(set.entries[0]), "cc");
  // The first load filled this entry with "bb". The second has only one file, so an empty code
  // here proves that the old entries were cleared, not just overwritten.
  EXPECT_EQ(set.entries[1].code[0], 0);
  EXPECT_FALSE(findTable(set, "aa"));
  releaseTables(set);
  EXPECT_FALSE(tablesLoaded(set));
  EXPECT_FALSE(findTable(set, "cc"));
  // A directory that does not exist leaves the set empty; it is not an exception.
  loadTables(set, first.path() + "/missing");
  EXPECT_FALSE(tablesLoaded(set));
}

TEST(TableRows, AttackLookupFirstMatchWinsAndOnlyWholeRowsCount) {
  // The first two ranges overlap in 40..50, so 45 and 50 must give the hits of the first row, 0,
  // and 51 is the first value to reach the second.
  auto table =
      concat({attackRow(1, 50, 0, 0), attackRow(40, 90, 10, 'A'), attackRow(91, 150, 20, 'E')});
  struct Case {
    int value;
    int expectHits;
  };  // -100 = nothing found
  // 300 guards against narrowing: cut to a byte it would be 44 and wrongly match the first row.
  for (Case c : {Case{1, 0}, Case{45, 0}, Case{50, 0}, Case{51, 10}, Case{90, 10}, Case{150, 20},
                 Case{0, -100}, Case{151, -100}, Case{-5, -100}, Case{300, -100}}) {
    auto row = findAttackRow(table, c.value);
    if (c.expectHits == -100) {
      EXPECT_FALSE(row) << c.value;
    } else {
      ASSERT_TRUE(row) << c.value;
      EXPECT_EQ(row->plateHits, c.expectHits) << c.value;
      // noneHits is the last of the five columns, so attackRow stored it as hits + 4.
      EXPECT_EQ(row->noneHits, c.expectHits + 4) << c.value;
    }
  }

  // 13 bytes: one row; the 13th byte is never read as the start of another.
  auto thirteen = concat({attackRow(1, 10, 3, 'B'), {0}});
  EXPECT_EQ(findAttackRow(thirteen, 5)->chainHits, 4);
  EXPECT_EQ(findAttackRow(thirteen, 5)->chainCrit, 'B');
  // If the spare zero byte were taken as a row starting at 0, this lookup could match.
  EXPECT_FALSE(findAttackRow(thirteen, 0));
  EXPECT_FALSE(findAttackRow(std::vector<uint8_t>(11, 0), 0));  // shorter than a row
  EXPECT_FALSE(findAttackRow({}, 0));
}

TEST(TableRows, RowLimitOfEachLayoutIsRespected) {
  // Attack: rows 0..24 examined, row 25 is not, even when it would match.
  std::vector<uint8_t> attack;
  // Row i covers 2i..2i+1. Row 24, the last one examined, therefore answers 49, and 50 would match
  // only row 25.
  for (int i = 0; i < 26; ++i) {
    auto r = attackRow(static_cast<uint8_t>(i * 2), static_cast<uint8_t>(i * 2 + 1),
                       static_cast<int8_t>(i), 0);
    attack.insert(attack.end(), r.begin(), r.end());
  }
  EXPECT_EQ(findAttackRow(attack, 49)->plateHits, 24);
  EXPECT_FALSE(findAttackRow(attack, 50));

  std::vector<uint8_t> critical(20 * sizeof(CriticalRow), 0);
  // Row i covers 5i..5i+4 and stores i as its hits. The limit is 19 rows, so row 18 with 90..94 is
  // the last to answer and 95 belongs to the row behind the limit.
  for (int i = 0; i < 20; ++i) {
    critical[static_cast<size_t>(i) * 52] = static_cast<uint8_t>(i * 5);
    critical[static_cast<size_t>(i) * 52 + 1] = static_cast<uint8_t>(i * 5 + 4);
    critical[static_cast<size_t>(i) * 52 + 2] = static_cast<uint8_t>(i);
  }
  // Offset 6 is where the message starts; the 9 bytes are the 8 characters and their terminator.
  std::memcpy(&critical[18 * 52 + 6], "last row", 9);
  auto crit = findCriticalRow(critical, 94);
  ASSERT_TRUE(crit);
  EXPECT_EQ(crit->hits, 18);
  EXPECT_STREQ(crit->message, "last row");
  EXPECT_FALSE(findCriticalRow(critical, 95));

  std::vector<uint8_t> maneuver(24 * sizeof(ManeuverRow), 0);
  // Row i covers 20 values from -200 + 20i and keeps i in its last percent. With a limit of 23
  // rows, row 22 ends at 259; row 23 would start at 260 and must not be found.
  for (int i = 0; i < 24; ++i) {
    ManeuverRow r{};
    r.low = static_cast<int16_t>(-200 + i * 20);
    r.high = static_cast<int16_t>(-200 + i * 20 + 19);
    r.percent[8] = static_cast<uint8_t>(i);
    std::memcpy(&maneuver[static_cast<size_t>(i) * 14], &r, sizeof r);
  }
  EXPECT_EQ(findManeuverRow(maneuver, -200)->percent[8], 0);
  EXPECT_EQ(findManeuverRow(maneuver, 259)->percent[8], 22);
  EXPECT_FALSE(findManeuverRow(maneuver, 260));
  EXPECT_FALSE(findManeuverRow(maneuver, -201));
}

TEST(TableRows, ManeuverBoundsAreSignedLittleEndian) {
  // low = -300 (0xFED4), high = 300 (0x012C).
  std::vector<uint8_t> bytes = {0xD4, 0xFE, 0x2C, 0x01, 0, 10, 20, 30, 40, 50, 60, 70, 80, 0xEE};
  // Read as unsigned, low would be 65236 and above high, so neither bound would match. The 0xEE in
  // the unused last byte must have no effect.
  auto row = findManeuverRow(bytes, -300);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->low, -300);
  EXPECT_EQ(row->high, 300);
  EXPECT_EQ(row->percent[0], 0);
  EXPECT_EQ(row->percent[8], 80);
  EXPECT_TRUE(findManeuverRow(bytes, 300));
  EXPECT_FALSE(findManeuverRow(bytes, 301));
}
