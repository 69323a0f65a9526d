// skirmora-data run as a program: table build/show, record show, and
// hostile input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "harness/fixtures.h"
#include "harness/table_fixtures.h"

namespace fs = std::filesystem;

namespace {

class DataToolDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "skirmora-datatool-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary);
    out << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  ToolRun run(const std::vector<std::string>& args) const { return runSkirmoraData(args, dir_); }

  std::string dir_;
};

bool onlyPrintableLines(const std::string& text) {
  for (unsigned char c : text)
    if (c != '\n' && (c < 0x20 || c >= 0x7F)) return false;
  return true;
}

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
    ASSERT_FALSE(bytes.empty());
    write("table.dat", bytes);
    ToolRun shown = run({"table", "show", "table.dat", "--kind", kindOf(name)});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.err, "");
    EXPECT_EQ(shown.out.rfind(std::string("kind ") + kindOf(name) + "\n", 0), 0u) << shown.out;

    write("shown.txt", shown.out);
    ToolRun rebuilt = run({"table", "build", "shown.txt", "again.dat"});
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
    EXPECT_EQ(read("again.dat"), bytes);
  }
  // Sizes follow from the rows: 8 attack rows, 5 critical rows, 5 maneuver rows.
  EXPECT_EQ(tableFixtureBytes("1E").size(), 8u * 12);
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
  ASSERT_TRUE(buildTableFixture("1E", dir_, "tab 1E.dat"));
  write("small.txt", "kind attack\nlow high Pl Ch RL SL No\n1 255 1A 2B 3C 4D 5E\n");
  ToolRun r = run({"table", "build", "small.txt", "tab 1E.dat"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("tab 1E.dat"), std::string("\x01\xFF\x01"
                                            "A\x02"
                                            "B\x03"
                                            "C\x04"
                                            "D\x05"
                                            "E",
                                            12));
  struct stat st {};
  ASSERT_EQ(stat(path("tab 1E.dat").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IRUSR, 0u);
  EXPECT_NE(st.st_mode & S_IWUSR, 0u);
}

// A rebuilt table keeps the mode its owner gave the old one.
TEST_F(DataToolDir, BuildKeepsTheModeOfTheTableItReplaces) {
  write("small.txt", "kind attack\nlow high Pl Ch RL SL No\n1 255 1A 2B 3C 4D 5E\n");
  write("tab_1E.dat", "old");
  ASSERT_EQ(chmod(path("tab_1E.dat").c_str(), 0600), 0);
  ToolRun r = run({"table", "build", "small.txt", "tab_1E.dat"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("tab_1E.dat").size(), 12u);
  struct stat st {};
  ASSERT_EQ(stat(path("tab_1E.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(names(), (std::vector<std::string>{"small.txt", "tab_1E.dat"}));
}

TEST_F(DataToolDir, ShowWarnsAboutBytesThatDoNotFormARow) {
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
  write("orcs.mon", monsterFile({makeCombatant(fields), makeCombatant(fields)}));
  r = run({"show", "orcs.mon", "--kind", "monster"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("slot 11 (B)\n  name: Orc\n"), std::string::npos);
  EXPECT_NE(r.out.find("slot 29 (T) empty\n"), std::string::npos);

  std::string extras(646, '\0');
  extras[0] = 4;
  std::memcpy(&extras[2], "Gate opens", 10);
  extras[2 + 32] = 3;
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
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("x.xta: 646 bytes; a party file has 2040"), std::string::npos) << r.err;
}

TEST_F(DataToolDir, HostileInputIsRefusedOrPrintedSafelyNeverCrashes) {
  fs::create_directory(path("tab_x.dat"));
  struct File {
    const char* name;
    size_t size;
    uint32_t seed;
  };
  for (File f :
       {File{"empty", 0, 1}, File{"one", 1, 2}, File{"odd", 333, 3}, File{"extras", 646, 4},
        File{"party", 2040, 5}, File{"monster", 4080, 6}, File{"big", 70000, 7}})
    write(f.name, randomBytes(f.size, f.seed));

  for (const char* name : {"empty", "one", "odd", "big", "tab_x.dat", "missing"}) {
    ToolRun r = run({"show", name});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.out, "") << name;
    EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
  }
  for (const char* name : {"extras", "party", "monster"}) {
    ToolRun r = run({"show", name});
    EXPECT_EQ(r.status, 0) << name << r.err;
    EXPECT_TRUE(onlyPrintableLines(r.out)) << name;
    EXPECT_EQ(r.out.rfind(std::string("kind: ") + name + "\n", 0), 0u) << name;
  }

  for (const char* kind : {"attack", "critical", "maneuver"}) {
    for (const char* name : {"empty", "one", "odd", "extras", "party", "monster"}) {
      ToolRun r = run({"table", "show", name, "--kind", kind});
      EXPECT_EQ(r.status, 0) << name << r.err;
      EXPECT_TRUE(onlyPrintableLines(r.out)) << name;
      // Whatever show prints builds again.
      write("shown.txt", r.out);
      ToolRun rebuilt = run({"table", "build", "shown.txt", "rebuilt.dat"});
      EXPECT_EQ(rebuilt.status, 0) << kind << " " << name << "\n" << rebuilt.err;
    }
    ToolRun big = run({"table", "show", "big", "--kind", kind});
    EXPECT_EQ(big.status, 1);
    EXPECT_NE(big.err.find("big: larger than 65535 bytes"), std::string::npos) << big.err;
    ToolRun directory = run({"table", "show", "tab_x.dat", "--kind", kind});
    EXPECT_EQ(directory.status, 1);
    EXPECT_NE(directory.err.find("tab_x.dat: not an ordinary file"), std::string::npos)
        << directory.err;
  }

  for (const char* name : {"empty", "one", "party", "tab_x.dat", "missing"}) {
    ToolRun r = run({"table", "build", name, "out.dat"});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_FALSE(fs::exists(path("out.dat"))) << name;
  }
  // OUT that cannot be written: a directory and a missing parent.
  ToolRun r = run({"table", "build", tableFixturePath("1E"), "tab_x.dat"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(fs::is_directory(path("tab_x.dat")));
  r = run({"table", "build", tableFixturePath("1E"), "no/such/dir.dat"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no/such/dir.dat: cannot create"), std::string::npos) << r.err;
}

TEST_F(DataToolDir, UsageAndHelp) {
  ToolRun help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("skirmora-data table build TEXT OUT"), std::string::npos);
  EXPECT_NE(help.out.find("skirmora-data show FILE"), std::string::npos);

  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  for (const Case& c :
       {Case{{}, "no command given"}, Case{{"frobnicate"}, "unknown command 'frobnicate'"},
        Case{{"table"}, "table needs build or show"},
        Case{{"table", "build", "x"}, "table build takes TEXT and OUT"},
        Case{{"table", "show", "x"}, "table show needs --kind"},
        Case{{"table", "show", "x", "--kind"}, "--kind needs a value"},
        Case{{"table", "show", "x", "--kind", "spell"}, "unknown table kind 'spell'"},
        Case{{"show", "x", "--kind", "npc"}, "unknown file kind 'npc'"}}) {
    ToolRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(std::string("skirmora-data: ") + c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Usage:"), std::string::npos);
  }
}

// "/t" with odd table files beside good ones: the program starts, runs and
// quits (releasing the tables) cleanly.
TEST(TableLoadingAtStartUp, OddTableFilesDoNotDisturbStartOrQuit) {
  LaunchOptions o;
  o.args = {"/t"};
  addTableFixtures(o, {"1E", "CS", "MM"});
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
  EXPECT_EQ(t->waitExit(), 0);
}
