// `make run`: scripts/play, which the Makefile's run target calls after the
// build, run in a pseudo-terminal on the binaries of this build. The first
// run makes and seeds the play directory with the sample campaign and
// plays it with the tables; later runs never touch what is in it; a
// directory of the game master's own is played as it is.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fight_steps.h"
#include "harness/fixtures.h"
#include "harness/table_fixtures.h"
#include "harness/terminal.h"

namespace fs = std::filesystem;

namespace {

// A scratch directory outside every terminal's own, so that two runs of
// the program can share a play directory.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "skirmora-play-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// scripts/play BUILD DIR ARGS..., as `make run DIR=... ARGS=...` calls it.
LaunchOptions play(const std::string& dir, std::vector<std::string> args = {}) {
  LaunchOptions o;
  o.program = std::string(SKIRMORA_SOURCE_DIR) + "/scripts/play";
  o.args = {SKIRMORA_BUILD_DIR, dir};
  o.args.insert(o.args.end(), args.begin(), args.end());
  // Known monster rolls: the round below goes the same way every time.
  o.fakeTime = "2026-05-01 19:30:00";
  return o;
}

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

void quit(Terminal& t) {
  ASSERT_TRUE(t.waitFor("[ Main Menu ]")) << t.screenText();
  fight::runItem(t, "Q");
  ASSERT_TRUE(t.waitFor("Are You Sure (Y/N) "));
  t.type("y");
  EXPECT_EQ(t.waitExit(), 0);
}

// The sample fight's first round, from the main menu back to the Round
// Menu of round 2: every spell level and attack total typed, every table
// look-up left to the program. Returns the screen of the first result
// form once its look-ups were made.
std::string walkTheFirstRound(Terminal& t) {
  fight::openRoundMenu(t, 1);
  fight::runItem(t, "I");
  std::string firstForm;
  int forms = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until) {
    t.waitQuiet(120, 2000);
    if (t.find("[ Round Menu  RND : 2 ]").first != -1) break;
    const auto [row, col] = t.cursor();
    const std::string line = t.row(row);
    if (t.find(" < Attack Result > ").first != -1) {
      ++forms;
      // The first form is the Hexer's Fire Ball at Isolde (soft leather):
      // 100 reads 10C from the ball table, and the critical roll the
      // program rolled for the monster is looked up in the heat table,
      // whose every row adds its message and at least 0 hits.
      t.type(forms == 1 ? "100" : "10");
      t.key("Tab");
      if (forms == 1) {
        t.key("Tab");
        t.waitQuiet(120, 2000);
        firstForm = t.screenText();
      }
      t.key("^X");
    } else if (endsWith(line, "Spell lvl:")) {
      t.type("3");
      t.key("Enter");
    } else if (endsWith(line, "Difficulty Lvl :")) {
      // A combatant the critical stunned acts as Special.
      t.type("0");
      t.key("Enter");
    } else {
      ADD_FAILURE() << "stuck at row " << row << " col " << col << ":\n" << t.screenText();
      break;
    }
  }
  EXPECT_TRUE(t.waitFor("[ Round Menu  RND : 2 ]")) << t.screenText();
  EXPECT_EQ(forms, 12) << "one result form for every target of the round";
  return firstForm;
}

}  // namespace

TEST(PlayDirectory, TheFirstRunSeedsTheSampleCampaignAndPlaysItWithTheTables) {
  Scratch scratch;
  const std::string dir = scratch / "build/play";
  auto t = startAtMainMenu(play(dir));
  ASSERT_TRUE(fs::is_directory(dir));
  // Tables, party, monsters and extras, built from examples/, and the
  // program's own resume file of the fight it loaded.
  std::vector<std::string> expected = {"0resume.skr", "sample.mon", "sample.pty", "sample.xta"};
  for (const auto& e : fs::directory_iterator(std::string(SKIRMORA_BUILD_DIR) + "/examples"))
    if (e.path().extension() == ".dat") expected.push_back(e.path().filename().string());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(namesIn(dir), expected);
  EXPECT_GE(expected.size(), 21u);

  // The party and the monsters are on the displays, with no message.
  for (const char* cell :
       {"0 Brannoc A", "1 Isolde Wr", "2 Tamsin Oa", "3 Dorn Hamm", "4 Pip Under", "A Grisk, Or",
        "B Orc Arche", "C Warg      100%", "E Gulk the ", "F Cave Trol"})
    EXPECT_NE(t->find(cell).first, -1) << cell << "\n" << t->screenText();
  EXPECT_EQ(t->find("Unable").first, -1) << t->screenText();

  const std::string firstForm = walkTheFirstRound(*t);
  EXPECT_NE(firstForm.find("(E) Gulk the Hexer ->  Isolde Wren(SL). Chrg # 0. Base RR : 50."),
            std::string::npos)
      << firstForm;
  const size_t hits = firstForm.find("Hits ");
  ASSERT_NE(hits, std::string::npos) << firstForm;
  EXPECT_GE(std::atoi(firstForm.c_str() + hits + 5), 10) << firstForm;
  EXPECT_NE(firstForm.find("Crit C "), std::string::npos) << firstForm;
  EXPECT_NE(firstForm.find("Msg : "), std::string::npos) << firstForm;
  // The extras load without a message too.
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Round Menu"));
  ASSERT_NO_FATAL_FAILURE(fight::loadExtras(*t, "sample.xta"));
  EXPECT_EQ(t->find("Unable").first, -1) << t->screenText();
  ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(*t, 1));
}

TEST(PlayDirectory, ALaterRunKeepsWhatTheGameMasterSavedThere) {
  Scratch scratch;
  const std::string dir = scratch / "play";
  {
    auto t = startAtMainMenu(play(dir, {"/l"}));
    ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "P", "[ Party Menu ]"));
    fight::runItem(*t, "S");
    ASSERT_TRUE(t->waitFor("Enter Party Save File Name :"));
    t->type("mine.pty");
    t->key("Enter");
    ASSERT_TRUE(t->waitGone("Enter Party Save File Name :"));
    ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Party Menu ]"));
    ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(*t, 1));
    fight::runItem(*t, "Q");
    t->waitQuiet(200, 3000);
    ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Round Menu"));
    ASSERT_NO_FATAL_FAILURE(quit(*t));
  }
  const std::string mine = readAll(dir + "/mine.pty");
  const std::string quick = readAll(dir + "/0monst.mon");
  ASSERT_EQ(mine.size(), 2040u);
  ASSERT_EQ(quick.size(), 4080u);
  // The game master's own change to a sample file stays too.
  fs::resize_file(dir + "/sample.xta", 10);
  const std::vector<std::string> before = namesIn(dir);

  auto t = startAtMainMenu(play(dir));
  EXPECT_NE(t->find("0 Brannoc A").first, -1) << t->screenText();
  ASSERT_NO_FATAL_FAILURE(quit(*t));
  EXPECT_EQ(namesIn(dir), before);
  EXPECT_EQ(readAll(dir + "/mine.pty"), mine);
  EXPECT_EQ(readAll(dir + "/0monst.mon"), quick);
  EXPECT_EQ(fs::file_size(dir + "/sample.xta"), 10u);
  EXPECT_TRUE(fs::exists(dir + "/logfile.out"))
      << "the battle log is written in the play directory";
}

// `make run DIR=path`: a directory that already exists is the game
// master's own; nothing is copied into it, the program runs there with /t
// and the files ARGS name.
TEST(PlayDirectory, TheGameMastersOwnDirectoryIsPlayedAsItIs) {
  Scratch scratch;
  const std::string dir = scratch / "campaign";
  fs::create_directory(dir);
  ASSERT_TRUE(buildTableFixture("1E", dir));
  CombatantFields hero;
  hero.name = "Elsbeth";
  hero.armor = "Pl";
  std::ofstream(dir + "/heroes.pty", std::ios::binary) << partyFile({makeCombatant(hero)});
  const std::vector<std::string> before = namesIn(dir);

  auto t = startAtMainMenu(play(dir, {"/i", "heroes.pty"}));
  EXPECT_NE(t->find("0 Elsbeth ").first, -1) << t->screenText();
  EXPECT_EQ(t->find("Brannoc").first, -1) << "no sample party in the game master's directory";
  EXPECT_EQ(t->find("Unable").first, -1) << t->screenText();
  ASSERT_NO_FATAL_FAILURE(quit(*t));
  std::vector<std::string> withResume = before;
  withResume.insert(withResume.begin(), "0resume.skr");
  EXPECT_EQ(namesIn(dir), withResume) << "only the program's own resume file is added";

  // Without files of its own and without ARGS the program starts empty.
  fs::remove(dir + "/heroes.pty");
  auto empty = startAtMainMenu(play(dir));
  EXPECT_EQ(empty->find("Elsbeth").first, -1);
  EXPECT_EQ(empty->find("Unable").first, -1) << empty->screenText();
  ASSERT_NO_FATAL_FAILURE(quit(*empty));
}

// The Makefile hands DIR and ARGS to scripts/play after the build.
TEST(PlayDirectory, MakeRunPassesDirAndArgsToThePlayScript) {
  const std::string command = "make -n -s -C '" + std::string(SKIRMORA_SOURCE_DIR) +
                              "' run DIR=/tmp/somewhere 'ARGS=/i x.pty' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::string out;
  std::array<char, 4096> buffer;
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
    out.append(buffer.data(), n);
  EXPECT_NE(out.find("scripts/play build-release \"/tmp/somewhere\" /i x.pty"), std::string::npos)
      << out;
  const std::string byDefault = "make -n -s -C '" + std::string(SKIRMORA_SOURCE_DIR) + "' run 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> second(popen(byDefault.c_str(), "r"), pclose);
  out.clear();
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), second.get()))
    out.append(buffer.data(), n);
  EXPECT_NE(out.find("scripts/play build-release \"build/play\""), std::string::npos) << out;
}
