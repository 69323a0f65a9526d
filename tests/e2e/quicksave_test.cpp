// "Qk Save": the three fixed files from the Round Menu, and its failures
// shown in the main window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "harness/terminal.h"
#include "model/combat_state.h"
#include "model/combatant.h"

namespace fs = std::filesystem;

namespace {

std::string patterned(size_t size, unsigned seed) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 31 + seed) % 251);
  return s;
}

// A party and monsters with names in the slots the displays show, the
// rest of every record left as patterned bytes.
std::string withNames(std::string bytes, char first) {
  for (size_t r = 0; r * kRecordSize < bytes.size(); ++r) {
    char name[4] = {static_cast<char>(first + r % 20), 'x', 0, 0};
    std::memcpy(bytes.data() + r * kRecordSize, name, 4);
  }
  return bytes;
}

void openRoundMenu(Terminal& t) {
  t.type("R");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Round Menu  RND :")) << t.screenText();
}

void quickSave(Terminal& t) {
  t.type("Q");
  t.key("Enter");
  t.waitQuiet(200, 3000);
}

TEST(QuickSaveE2E, WritesTheThreeFilesFromTheRoundMenu) {
  const std::string party = withNames(patterned(kPartyImageSize, 1), 'a');
  const std::string monsters = withNames(patterned(kMonsterImageSize, 2), 'A');
  std::string extras = patterned(kExtrasImageSize, 3);
  extras[0] = 4;
  extras[1] = 0;
  auto t = startAtMainMenu({.args = {"p.pty", "m.mon"},
                            .files = {{"p.pty", party}, {"m.mon", monsters}, {"e.xta", extras}}});
  t->type("E");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Extra Menu ]"));
  t->type("L");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Enter Extras Load File Name :"));
  t->type("e.xta\n");
  t->waitQuiet(200, 3000);
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Extra Menu ]"));

  openRoundMenu(*t);
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 4 ]"));
  for (int i = 0; i < 2; ++i) {
    quickSave(*t);
    EXPECT_EQ(t->readFile("0party.pty"), party);
    EXPECT_EQ(t->readFile("0monst.mon"), monsters);
    EXPECT_EQ(t->readFile("0extra.xta"), extras);
  }
  EXPECT_EQ(t->find("Unable to Write").first, -1);
  EXPECT_EQ(fs::file_size(t->dir() + "/0party.pty"), 2040u);
  EXPECT_EQ(fs::file_size(t->dir() + "/0monst.mon"), 4080u);
  EXPECT_EQ(fs::file_size(t->dir() + "/0extra.xta"), 646u);
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 4 ]"));

  // The quick-save party is read back by the ordinary load.
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Round Menu"));
  t->type("P");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Party Menu ]"));
  t->type("L");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Enter Party Load File Name :"));
  EXPECT_NE(t->find("0party.pty").first, -1);
  t->type("0party\n");
  EXPECT_TRUE(t->waitFor("Now using (0party.pty). Press ANY Key to Continue"));
}

TEST(QuickSaveE2E, AFileThatCannotBeCreatedStopsTheSaveWithItsMessage) {
  auto t = startAtMainMenu();
  // Even root cannot create a file where a directory of that name stands.
  fs::create_directory(t->dir() + "/0monst.mon");
  openRoundMenu(*t);
  quickSave(*t);
  EXPECT_TRUE(t->waitFor("Unable to Write to 0MONST.MON for saving")) << t->screenText();
  EXPECT_EQ(t->readFile("0party.pty").size(), 2040u);
  EXPECT_TRUE(fs::is_directory(t->dir() + "/0monst.mon"));
  EXPECT_FALSE(t->fileExists("0extra.xta"));
  // The menu is still in charge and the screen is not garbled by it.
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]"));
}

// A short write is no longer reported as success: a file size limit
// (which binds root too) makes the party and monster writes fail.
TEST(QuickSaveE2E, ShortWritesAreReportedAndKeepTheOldFiles) {
  LaunchOptions o;
  o.program = "/bin/sh";
  o.args = {"-c", "trap '' XFSZ; ulimit -f 1 && exec \"$0\"",
            std::string(SKIRMORA_BUILD_DIR) + "/skirmora"};
  o.files["0party.pty"] = "old party";
  auto t = startAtMainMenu(o);
  openRoundMenu(*t);
  quickSave(*t);
  EXPECT_TRUE(t->waitFor("Unable to Write to 0PARTY.PTY for saving")) << t->screenText();
  EXPECT_TRUE(t->waitFor("Unable to Write to 0MONST.MON for saving")) << t->screenText();
  EXPECT_EQ(t->readFile("0party.pty"), "old party");
  EXPECT_FALSE(t->fileExists("0monst.mon"));
  for (const auto& entry : fs::directory_iterator(t->dir()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << "temporary file left behind";
}

// A quick save replaces its files without changing who may read them, and
// clears away a temporary file that a crash during an earlier save left.
TEST(QuickSaveE2E, KeepsTheModeOfEachFileItReplacesAndRemovesACrashsLeftover) {
  LaunchOptions o;
  o.files["0party.pty"] = "old party";
  o.files[".0party.pty.saving-Ab12Cd"] = "left by a crash";
  auto t = startAtMainMenu(o);
  ASSERT_EQ(chmod((t->dir() + "/0party.pty").c_str(), 0600), 0);
  openRoundMenu(*t);
  quickSave(*t);
  EXPECT_EQ(t->readFile("0party.pty").size(), 2040u);
  EXPECT_EQ(fs::status(t->dir() + "/0party.pty").permissions() & fs::perms::all, fs::perms(0600));
  EXPECT_FALSE(t->fileExists(".0party.pty.saving-Ab12Cd"));
  EXPECT_EQ(std::distance(fs::directory_iterator(t->dir()), fs::directory_iterator()), 3);
}

}  // namespace
