// skirmora-data run as a program: table build/show, record show, and
// hostile input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "harness/fixtures.h"
#include "harness/table_fixtures.h"
#include "harness/tool_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs skirmora-data as a separate program on files in the fixture's directory and checks status,
// output and what is on disk afterwards. Most tests follow one path: write an input, run show or
// build, and compare the result with known bytes or with the text of a message. Round trips feed
// the output of show back into build. Refusals are also checked for side effects, so an old output
// must survive and no temporary file may remain. The last test leaves the tool and starts the game
// itself with odd table files.
class DataToolDir : public ToolDir {
 protected:
  // Sorted because a directory is listed in no fixed order. Comparing the full list also reveals a
  // leftover temporary file, whatever its name.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// Accepts line feeds and the bytes 0x20 to 0x7E. Tabs, carriage returns, escape characters and
// bytes from 0x80 up all fail. Empty text passes, so callers check separately that something was
// printed.
bool onlyPrintableLines(const std::string& text) {
  for (unsigned char c : text)
    if (c != '\n' && (c < 0x20 || c >= 0x7F)) return false;
  return true;
}

// Derives the --kind value from a fixture's short name: "MM" is a maneuver table, a name starting
// with C a critical table, and the rest, such as "1E", attack tables. A new fixture that breaks
// this pattern would be shown as an attack table.
const char* kindOf(const std::string& fixture) {
  if (fixture == "MM") return "maneuver";
  if (fixture[0] == 'C') return "critical";
  return "attack";
}

}  // namespace

TEST_F(DataToolDir, EveryFixtureBuildsAndShowsBackToTheSameBytes) {
  for (const char* name :
       {"1E", "1A", "1O", "1B", "CS", "CP", "CC", "CI", "CO", "CE", "CH", "MM"}) {
    SCOPED_TRACE(name);
    std::string bytes = tableFixtureBytes(name);
    // An empty table would come back equal to itself and prove nothing, so the loop stops here if
    // a fixture is missing its bytes.
    ASSERT_FALSE(bytes.empty());
    write("table.dat", bytes);
    ToolRun shown = run({"table", "show", "table.dat", "--kind", kindOf(name)});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.err, "");
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(shown.out.rfind(std::string("kind ") + kindOf(name) + "\n", 0), 0u) << shown.out;

    write("shown.txt", shown.out);
    // No --kind here: build takes the kind from the first line that show printed.
    ToolRun rebuilt = run({"table", "build", "shown.txt", "again.dat"});
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
    EXPECT_EQ(read("again.dat"), bytes);
  }
  // Sizes follow from the rows: 8 attack rows, 5 critical rows, 5 maneuver rows.
  EXPECT_EQ(tableFixtureBytes("1E").size(), 8u * 12);
  // 5 rows of 52 bytes make 260, and the maneuver table below is 5 times 14, or 70 bytes. A
  // changed row layout would show up here even if show and build still agreed with each other.
  EXPECT_EQ(tableFixtureBytes("CS").size(), 5u * 52);
  EXPECT_EQ(tableFixtureBytes("MM").size(), 5u * 14);
}

TEST_F(DataToolDir, BuildReportsErrorsByFileAndLineAndLeavesOutAlone) {
  write("bad table.txt",
        "kind attack\n"
        "low high Pl Ch RL SL No\n"
        "1 300 0 0 0 0 0\n"
        "1 2 0 0 0 0\n");
  write("out.dat", "old contents");
  ToolRun r = run({"table", "build", "bad table.txt", "out.dat"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("bad table.txt:3: high: 300 is out of range 0..255\n"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("bad table.txt:4: 6 columns; an attack row has 7"), std::string::npos)
      << r.err;
  EXPECT_EQ(read("out.dat"), "old contents");
  EXPECT_EQ(names(), (std::vector<std::string>{"bad table.txt", "out.dat"}));  // no temp file left

  write("kind.txt", "kind spell\n");
  r = run({"table", "build", "kind.txt", "new.dat"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("kind.txt:1: unknown kind 'spell'"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(path("new.dat")));

  std::string longRow = "kind critical\nlow high hits apen bleed stun message\n0 5 0 0 0 0 " +
                        std::string(50, 'x') + "\n";
  write("long.txt", longRow);
  r = run({"table", "build", "long.txt", "new.dat"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("long.txt:3: message: 50 characters, at most 45 fit"), std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(path("new.dat")));
}

TEST_F(DataToolDir, BuildWritesNamesWithSpacesAndReplacesAnOldTable) {
  // The old table has 96 bytes and the new one only 12. The exact comparison below therefore also
  // fails if any of the old contents remain behind the new row.
  ASSERT_TRUE(buildTableFixture("1E", dir_, "tab 1E.dat"));
  write("small.txt", "kind attack\nlow high Pl Ch RL SL No\n1 255 1A 2B 3C 4D 5E\n");
  ToolRun r = run({"table", "build", "small.txt", "tab 1E.dat"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The row is low 1 and high 255 as single bytes, then a number byte and a letter for each of the
  // five columns, so 1A becomes 01 and 'A', 12 bytes in all. The literal is split after each
  // letter's number because a hex escape takes in every hex digit that follows: "\x01A" would be
  // one character, not two.
  EXPECT_EQ(read("tab 1E.dat"), std::string("\x01\xFF\x01"
                                            "A\x02"
                                            "B\x03"
                                            "C\x04"
                                            "D\x05"
                                            "E",
                                            12));
  struct stat st {};
  ASSERT_EQ(stat(path("tab 1E.dat").c_str(), &st), 0);
  // The replaced table must stay readable and writable for its owner.
  EXPECT_NE(st.st_mode & S_IRUSR, 0u);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
}

// A rebuilt table keeps the mode its owner gave the old one.
TEST_F(DataToolDir, BuildKeepsTheModeOfTheTableItReplaces) {
  write("small.txt", "kind attack\nlow high Pl Ch RL SL No\n1 255 1A 2B 3C 4D 5E\n");
  write("tab_1E.dat", "old");
  // 0600 is narrower than the mode a new file usually gets, so it would be lost if the replacement
  // simply kept its own creation mode.
  ASSERT_EQ(chmod(path("tab_1E.dat").c_str(), 0600), 0);
  ToolRun r = run({"table", "build", "small.txt", "tab_1E.dat"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("tab_1E.dat").size(), 12u);
  struct stat st {};
  ASSERT_EQ(stat(path("tab_1E.dat").c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries and keeps the permission and
  // special bits.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(names(), (std::vector<std::string>{"small.txt", "tab_1E.dat"}));
}

TEST_F(DataToolDir, ShowWarnsAboutBytesThatDoNotFormARow) {
  // 96 bytes of whole rows plus 3 more. The rest is a warning only: the status stays 0 and the
  // rows are still printed. The run also covers --kind=attack in joined form and ahead of the file
  // name.
  write("t.dat", tableFixtureBytes("1E") + "xyz");
  ToolRun r = run({"table", "show", "--kind=attack", "t.dat"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("t.dat: warning: 3 trailing bytes do not form a 12-byte row"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find(" 171  255   20E   21E   22E   23E   24E\n"), std::string::npos) << r.out;
}

TEST_F(DataToolDir, RecordShowPrintsSavedFilesFieldByField) {
  CombatantFields fields;
  fields.name = "Aragorn";
  fields.curHits = 7;
  fields.maxHits = 40;
  fields.armor = "Ch";
  fields.meleeWeapon = "1E";
  fields.action = "5A";
  // One combatant fills slot 0, and the slots after it must be shown as empty.
  write("party one.pty", partyFile({makeCombatant(fields)}));
  ToolRun r = run({"show", "party one.pty"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out.rfind(
          "kind: party\nslot 0 (0)\n  name: Aragorn\n  level: 0\n  armor: Ch\n  meleeWeapon: 1E\n",
          0),
      0u)
      << r.out;
  EXPECT_NE(r.out.find("  maxHits: 40\n  curHits: 7\n"), std::string::npos);
  EXPECT_NE(r.out.find("  action: 5A\n"), std::string::npos);
  EXPECT_NE(r.out.find("slot 1 (1) empty\n"), std::string::npos);

  fields.name = "Orc";
  // Monster slots start at 10 and are lettered from A, so the second Orc is slot 11 (B) and the
  // last slot is 29 (T).
  write("orcs.mon", monsterFile({makeCombatant(fields), makeCombatant(fields)}));
  r = run({"show", "orcs.mon", "--kind", "monster"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("slot 11 (B)\n  name: Orc\n"), std::string::npos);
  EXPECT_NE(r.out.find("slot 29 (T) empty\n"), std::string::npos);

  // Built by hand to pin the layout: the round number takes the two bytes at offset 0, low byte
  // first, the first trigger's description starts at 2 and its rounds left at 2 + 32 = 34. The
  // zero fill ends the ten-character description.
  std::string extras(646, '\0');
  extras[0] = 4;
  std::memcpy(&extras[2], "Gate opens", 10);
  extras[2 + 32] = 3;
  // The same command is run before and after the file exists, so a missing file is seen to give
  // status 1 and not an empty listing.
  r = run({"show", "x.xta"});
  EXPECT_EQ(r.status, 1);  // not there yet
  write("x.xta", extras);
  r = run({"show", "x.xta"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out.rfind(
          "kind: extras\nroundNumber: 4\ntrigger 0\n  description: Gate opens\n  roundsLeft: 3\n",
          0),
      0u)
      << r.out;

  // A kind that does not fit the size is refused.
  r = run({"show", "x.xta", "--kind", "party"});
  // The file is a valid extras file of 646 bytes. The named kind wins over what the size suggests,
  // and its size then does not match.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("x.xta: 646 bytes; a party file has 2040"), std::string::npos) << r.err;
}

// The program reads a file's first records and ignores what follows; with
// its kind named the tool shows those records and warns about the rest.
TEST_F(DataToolDir, RecordShowOfALongerFileShowsWhatTheProgramReads) {
  CombatantFields fields;
  fields.name = "Aragorn";
  const std::string party = partyFile({makeCombatant(fields)});
  write("long.pty", party + "xy");
  write("exact.pty", party);
  // The listing of the exact 2040-byte file is the reference for the longer one.
  const ToolRun exact = run({"show", "exact.pty"});
  ASSERT_EQ(exact.status, 0) << exact.err;

  ToolRun r = run({"show", "long.pty", "--kind", "party"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Standard output must be identical to the reference. The two extra bytes are mentioned on
  // stderr alone, so a listing saved to a file stays unchanged.
  EXPECT_EQ(r.out, exact.out);
  EXPECT_EQ(r.err,
            "long.pty: 2042 bytes; a party file has 2040: the last 2 bytes are never read and are "
            "not shown\n");

  // Without the kind the size names none, and the message says what to do.
  r = run({"show", "long.pty"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("long.pty: 2042 bytes; not a party"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--kind"), std::string::npos) << r.err;

  // A monster file far longer than the tool reads is shown all the same.
  write("huge.mon", monsterFile({makeCombatant(fields)}) + std::string(100000, 'z'));
  // 4080 + 100000 = 104080. The message must give the file's true size, even though the tool does
  // not need to read that far.
  r = run({"show", "huge.mon", "--kind", "monster"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("slot 10 (A)\n  name: Aragorn\n"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("huge.mon: 104080 bytes; a monster file has 4080: the last 100000 bytes"),
            std::string::npos)
      << r.err;
}

TEST_F(DataToolDir, HostileInputIsRefusedOrPrintedSafelyNeverCrashes) {
  // A directory with a table-like name, used below as an input that exists but is not an ordinary
  // file.
  fs::create_directory(path("tab_x.dat"));
  struct File {
    const char* name;
    size_t size;
    uint32_t seed;
  };
  // Three of the sizes match a record kind exactly, and those files are named after it. The other
  // four match none. Each file has its own seed.
  for (File f :
       {File{"empty", 0, 1}, File{"one", 1, 2}, File{"odd", 333, 3}, File{"extras", 646, 4},
        File{"party", 2040, 5}, File{"monster", 4080, 6}, File{"big", 70000, 7}})
    write(f.name, randomBytes(f.size, f.seed));

  // These have no size that names a kind, cannot be read as a file, or do not exist ("missing" is
  // never created). Each must fail with nothing on stdout and its own name in the message.
  for (const char* name : {"empty", "one", "odd", "big", "tab_x.dat", "missing"}) {
    ToolRun r = run({"show", name});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.out, "") << name;
    EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
  }
  for (const char* name : {"extras", "party", "monster"}) {
    ToolRun r = run({"show", name});
    EXPECT_EQ(r.status, 0) << name << r.err;
    // Random bytes land in text fields too, so show must turn control and high bytes into
    // something printable before they reach a terminal.
    EXPECT_TRUE(onlyPrintableLines(r.out)) << name;
    EXPECT_EQ(r.out.rfind(std::string("kind: ") + name + "\n", 0), 0u) << name;
  }

  for (const char* kind : {"attack", "critical", "maneuver"}) {
    // Tables have no fixed size, so any file up to the limit is read as rows, with the rest left
    // over: 333 bytes make 27 attack rows and 9 spare bytes. An empty file is a table without rows
    // and no error.
    for (const char* name : {"empty", "one", "odd", "extras", "party", "monster"}) {
      ToolRun r = run({"table", "show", name, "--kind", kind});
      EXPECT_EQ(r.status, 0) << name << r.err;
      EXPECT_TRUE(onlyPrintableLines(r.out)) << name;
      // Whatever show prints builds again.
      write("shown.txt", r.out);
      ToolRun rebuilt = run({"table", "build", "shown.txt", "rebuilt.dat"});
      EXPECT_EQ(rebuilt.status, 0) << kind << " " << name << "\n" << rebuilt.err;
    }
    // 70000 bytes is over the 65535 limit for a table, whichever kind is named.
    ToolRun big = run({"table", "show", "big", "--kind", kind});
    EXPECT_EQ(big.status, 1);
    EXPECT_NE(big.err.find("big: larger than 65535 bytes"), std::string::npos) << big.err;
    ToolRun directory = run({"table", "show", "tab_x.dat", "--kind", kind});
    EXPECT_EQ(directory.status, 1);
    EXPECT_NE(directory.err.find("tab_x.dat: not an ordinary file"), std::string::npos)
        << directory.err;
  }

  // None of these is table text. Besides the status, the check is that out.dat never appears, not
  // even empty.
  for (const char* name : {"empty", "one", "party", "tab_x.dat", "missing"}) {
    ToolRun r = run({"table", "build", name, "out.dat"});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_FALSE(fs::exists(path("out.dat"))) << name;
  }
  // OUT that cannot be written: a missing parent.
  ToolRun r = run({"table", "build", tableFixturePath("1E"), "no/such/dir.dat"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no/such/dir.dat: cannot create"), std::string::npos) << r.err;
}

// Both writing commands refuse, with exit status 2 and one line, to put
// their result over an input (by name, through a link, a hard link or
// another path), over anything that is not an ordinary file or under an
// empty name; a link to an ordinary file elsewhere, or to one not made
// yet, is written through and stays a link.
TEST_F(DataToolDir, WritingCommandsNeverReplaceAnInputOrASpecialFile) {
  // A private copy, because the cases below try to overwrite their input and the shared fixture
  // must not be at risk.
  fs::copy_file(tableFixturePath("1E"), path("desc.txt"));
  const std::string table = read("desc.txt");
  const std::string party = "kind: party\nslot 0\n  name: Brannoc\n";
  write("party.txt", party);
  fs::create_symlink("desc.txt", path("link.txt"));
  fs::create_hard_link(path("desc.txt"), path("hard.txt"));
  fs::create_symlink("party.txt", path("plink.pty"));
  // Opening a FIFO for writing normally waits until someone reads it. The tool has to look at the
  // file type first, or the run could hang here.
  ASSERT_EQ(mkfifo(path("fifo.dat").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo(path("fifo.pty").c_str(), 0644), 0);
  // The targets do not exist yet. These links are used near the end, where building through them
  // has to create the files.
  fs::create_symlink("nowhere.dat", path("dangling.dat"));
  fs::create_symlink("nowhere.pty", path("dangling.pty"));
  fs::create_directory(path("dir.dat"));
  fs::create_symlink("dir.dat", path("dirlink.dat"));

  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  // The common end of the message for the cases that name the same input in different ways.
  const std::string sameTable = "is the input file desc.txt; nothing written";
  // The same file is reached by its own name, a symbolic link, a hard link and a path with "/./"
  // in it, so comparing names is not enough to recognise the input. The case with the link as
  // input shows that it works in both directions.
  for (const Case& c : std::vector<Case>{
           {{"table", "build", "desc.txt", "desc.txt"}, "OUT desc.txt " + sameTable},
           {{"table", "build", "desc.txt", "link.txt"}, "OUT link.txt " + sameTable},
           {{"table", "build", "link.txt", "desc.txt"}, "OUT desc.txt is the input file link.txt"},
           {{"table", "build", "desc.txt", "hard.txt"}, "OUT hard.txt " + sameTable},
           {{"table", "build", "desc.txt", dir_ + "/./desc.txt"}, sameTable},
           {{"table", "build", "desc.txt", "fifo.dat"}, "OUT fifo.dat is a FIFO, not an ordinary"},
           {{"table", "build", "desc.txt", "dir.dat"}, "OUT dir.dat is a directory, not an"},
           {{"table", "build", "desc.txt", "dirlink.dat"}, "is a link to a directory, not an"},
           {{"table", "build", "desc.txt", "/dev/null"}, "OUT /dev/null is a device"},
           {{"build", "party.txt", "party.txt", "--kind", "party"}, "is the input file party.txt"},
           {{"build", "party.txt", "plink.pty"}, "OUT plink.pty is the input file party.txt"},
           {{"build", "party.txt", "fifo.pty"}, "OUT fifo.pty is a FIFO"},
           {{"build", "party.txt", ""}, "OUT is empty; nothing written"},
       }) {
    // Labels a failure with its OUT argument, which is at index 3 after "table build" and at index
    // 2 after "build". The test on the first word matters because the case with --kind also has
    // more than three arguments.
    SCOPED_TRACE(c.args[c.args.size() > 3 && c.args[0] == "table" ? 3 : 2]);
    const ToolRun r = run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("skirmora-data: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    // Exactly one line end means one line of explanation, without the usage text.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // Checked after all the cases, so a single overwrite in any of them shows up here.
  EXPECT_EQ(read("desc.txt"), table);
  EXPECT_EQ(read("party.txt"), party);
  EXPECT_TRUE(fs::is_fifo(path("fifo.dat")));
  EXPECT_TRUE(fs::is_fifo(path("fifo.pty")));
  EXPECT_TRUE(fs::is_directory(path("dir.dat")));
  EXPECT_TRUE(fs::is_empty(path("dir.dat")));

  // A link to an ordinary file that is no input: the file behind it gets
  // the result and the link stays.
  fs::create_directory(path("tables"));
  write("tables/tab_1E.dat", "old");
  // A relative link target is resolved from the link's own directory, so this points to the file
  // just written in tables.
  fs::create_symlink("tables/tab_1E.dat", path("tab_1E.dat"));
  ToolRun r = run({"table", "build", "desc.txt", "tab_1E.dat"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(path("tab_1E.dat")));
  EXPECT_EQ(read("tables/tab_1E.dat"), tableFixtureBytes("1E"));
  // The output sits in another directory than the link, so leftovers are looked for in both
  // places.
  for (const std::string& name : names()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  for (const auto& e : fs::directory_iterator(path("tables")))
    EXPECT_EQ(e.path().filename().string(), "tab_1E.dat");

  // A link to a file not made yet makes it; one into a directory that
  // does not exist cannot, and stays as it was.
  r = run({"table", "build", "desc.txt", "dangling.dat"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(path("dangling.dat")));
  EXPECT_EQ(read("nowhere.dat"), tableFixtureBytes("1E"));
  r = run({"build", "party.txt", "dangling.pty"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(path("dangling.pty")));
  // One named slot is enough for a full party file of 2040 bytes.
  EXPECT_EQ(read("nowhere.pty").size(), 2040u);
  fs::create_symlink("missing/p.pty", path("lost.pty"));
  r = run({"build", "party.txt", "lost.pty"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("lost.pty: cannot create: No such file or directory"), std::string::npos)
      << r.err;
  // The failed build must not have removed the link or put a file in its place.
  EXPECT_TRUE(fs::is_symlink(path("lost.pty")));
}

// build reads what show prints: random files of every kind come back byte
// for byte through the real tool; the kind comes from --kind, else the
// extension of OUT, else the text's "kind:" line.
TEST_F(DataToolDir, BuildTurnsShownFilesBackIntoTheSameBytes) {
  struct Kind {
    const char* name;
    size_t size;
  };
  uint32_t seed = 40;
  for (Kind k : {Kind{"party", 2040}, Kind{"monster", 4080}, Kind{"extras", 646}}) {
    SCOPED_TRACE(k.name);
    for (int i = 0; i < 3; ++i) {
      const std::string bytes = randomBytes(k.size, ++seed);
      write("in.bin", bytes);
      // show finds the kind from the size alone. Its "kind:" line then carries the kind to build,
      // since .bin says nothing.
      const ToolRun shown = run({"show", "in.bin"});
      ASSERT_EQ(shown.status, 0) << shown.err;
      write("shown.txt", shown.out);
      const ToolRun built = run({"build", "shown.txt", "out.bin"});
      ASSERT_EQ(built.status, 0) << built.err;
      EXPECT_EQ(read("out.bin"), bytes);
    }
  }
  // The extension decides when the text does not say its kind.
  write("m.txt", "slot A\n  name: Orc\n");
  // The extension is in capitals on purpose: .MON must select the monster kind just as .mon does.
  ToolRun r = run({"build", "m.txt", "orcs.MON"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("orcs.MON").size(), 4080u);
  // Slot A is the first monster record, so its name opens the file. The length 4 is given so that
  // the terminating zero byte is compared as well.
  EXPECT_EQ(read("orcs.MON").substr(0, 4), std::string("Orc\0", 4));
  r = run({"build", "m.txt", "orcs.bin", "--kind", "monster"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The same text with .pty is read as a party, where slot A does not exist. This shows that the
  // extension really decides the kind.
  r = run({"build", "m.txt", "orcs.pty"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("m.txt:1: slot A is out of range: a party file holds slots 0-9"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(path("orcs.pty")));
  // Now neither an option, nor the extension, nor the text gives a kind, and build must refuse
  // rather than pick one.
  r = run({"build", "m.txt", "orcs.bin"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("m.txt:1: the first line must say the kind"), std::string::npos) << r.err;

  // Bad lines leave an old OUT as it was.
  write("old.pty", "old party");
  write("bad.txt", "kind: party\nslot 0\n  level: 40000\n  nick: x\n");
  r = run({"build", "bad.txt", "old.pty"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("bad.txt:3: level: 40000 is out of range -32768..32767\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("bad.txt:4: unknown field 'nick' in slot 0"), std::string::npos) << r.err;
  EXPECT_EQ(read("old.pty"), "old party");
}

TEST_F(DataToolDir, UsageAndHelp) {
  ToolRun help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("skirmora-data table build TEXT OUT"), std::string::npos);
  EXPECT_NE(help.out.find("skirmora-data show FILE"), std::string::npos);
  EXPECT_NE(help.out.find("skirmora-data build TEXT OUT"), std::string::npos);
  EXPECT_NE(help.out.find("skirmora-data seed DIR [--from EXAMPLES]"), std::string::npos);

  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The file names x and y are never created. Cases with a wrong kind still end with status 2 and
  // not with 1 for a missing file, so the arguments are checked before any file is opened.
  for (const Case& c :
       {Case{{}, "no command given"}, Case{{"frobnicate"}, "unknown command 'frobnicate'"},
        Case{{"table"}, "table needs build or show"},
        Case{{"table", "build", "x"}, "table build takes TEXT and OUT"},
        Case{{"table", "show", "x"}, "table show needs --kind"},
        Case{{"table", "show", "x", "--kind"}, "--kind needs a value"},
        Case{{"table", "show", "x", "--kind", "spell"}, "unknown table kind 'spell'"},
        Case{{"show", "x", "--kind", "npc"}, "unknown file kind 'npc'"},
        Case{{"build", "x"}, "build takes TEXT and OUT"},
        Case{{"build", "x", "y", "--kind", "npc"}, "unknown file kind 'npc'"},
        Case{{"seed"}, "seed takes DIR and, optionally, --from EXAMPLES"}}) {
    ToolRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(std::string("skirmora-data: ") + c.message), std::string::npos) << r.err;
    // A wrong command line also prints the usage text, unlike the refused outputs in the test
    // above, which print a single line.
    EXPECT_NE(r.err.find("Usage:"), std::string::npos);
  }
}

TEST_F(DataToolDir, HelpDescribesTheFormatsWithHeadersAndAnExampleThatBuild) {
  const std::string help = run({"--help"}).out;
  // The example, its lines indented by two blanks, builds.
  const size_t example = help.find("An attack table, for example:\n");
  ASSERT_NE(example, std::string::npos) << help;
  // Reading starts at the heading. The first getline drops the heading itself, and the loop then
  // takes lines up to the first one without the two-blank indent.
  std::istringstream lines(help.substr(example));
  std::string line, text;
  std::getline(lines, line);
  while (std::getline(lines, line) && line.rfind("  ", 0) == 0) text += line.substr(2) + "\n";
  write("example.txt", text);
  EXPECT_EQ(run({"table", "build", path("example.txt"), path("example.dat")}).status, 0) << text;
  // Two attack rows of 12 bytes. If the help's example gains or loses a row, this number changes
  // with it.
  EXPECT_EQ(read("example.dat").size(), 24u);

  // Each kind's header as the help writes it is the one build takes.
  struct Kind {
    const char* name;
    const char* header;
    const char* row;
  } kinds[] = {
      {"attack", "low high Pl Ch RL SL No", "1 255 1 2 3 4 5A"},
      {"critical", "low high hits apen bleed stun message", "0 120 max 0 0 0 Dead."},
      {"maneuver", "low high routine easy light medium hard vhard xhard sheer absurd",
       "-999 999 1 2 3 4 5 6 7 8 9"},
  };
  for (const Kind& k : kinds) {
    // The help pads the kind names to ten columns, so "attack" gets four blanks and "critical"
    // two. A name longer than ten characters would make the unsigned subtraction wrap around.
    EXPECT_NE(help.find(std::string("  ") + k.name + std::string(10 - std::strlen(k.name), ' ') +
                        k.header),
              std::string::npos)
        << k.name << "\n"
        << help;
    write("k.txt", std::string("kind ") + k.name + "\n" + k.header + "\n" + k.row + "\n");
    EXPECT_EQ(run({"table", "build", path("k.txt"), path("k.dat")}).status, 0) << k.name;
  }
}

// "/t" with odd table files beside good ones: the program starts, runs and
// quits (releasing the tables) cleanly.
TEST(TableLoadingAtStartUp, OddTableFilesDoNotDisturbStartOrQuit) {
  LaunchOptions o;
  o.args = {"/t"};
  // Good tables of all three kinds are loaded next to the odd ones, so that quitting has real
  // tables to release.
  addTableFixtures(o, {"1E", "CS", "MM"});
  // A file larger than the data tool accepts, one of 5 bytes, shorter than a row of any kind and
  // with its name partly in capitals, and an empty one with nothing between "tab_" and the
  // extension.
  o.files["tab_big.dat"] = randomBytes(70000, 11);
  o.files["TAB_r.DAT"] = randomBytes(5, 12);
  o.files["tab_.dat"] = "";
  auto t = startAtMainMenu(o);
  ASSERT_TRUE(t->waitFor("Quit"));
  t->type("Q");
  t->waitQuiet();
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Are You Sure (Y/N) "));
  t->type("y");
  // An exit status of 0 shows that the program ended normally after the confirmation.
  EXPECT_EQ(t->waitExit(), 0);
}
