// The System Config form: its look, the values it stores and what closing
// it puts into effect (the battle log opened and closed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

#include "harness/terminal.h"
#include "model/combatant.h"

namespace fs = std::filesystem;

namespace {

// Screen cells of the form: window at column 25, row 1; values start at
// label column 1 + label width 16.
constexpr int kValueCol = 25 + 1 + 16;
int valueRow(int fieldRow) { return 1 + fieldRow; }

void openConfig(Terminal& t) {
  t.type("E");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Extra Menu ]")) << t.screenText();
  t.type("C");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ System Config ]")) << t.screenText();
}

void closeForm(Terminal& t) {
  t.key("End");
  ASSERT_TRUE(t.waitGone("[ System Config ]"));
  t.waitQuiet(150, 3000);
}

// Sets the field `tabs` steps after the first to `text` and closes.
void setField(Terminal& t, int tabs, const std::string& text) {
  openConfig(t);
  for (int i = 0; i < tabs; ++i) t.key("Tab");
  t.key("^E");
  t.type(text);
  closeForm(t);
  t.key("End");  // leave the Extras Menu
  ASSERT_TRUE(t.waitGone("[ Extra Menu ]"));
}

// How many descriptors of the program under test are open on `path`:
// found through /proc by the program's working directory.
int openHandles(const Terminal& t, const std::string& path) {
  const std::string target = fs::canonical(t.dir()).string() + "/" + path;
  int count = 0;
  for (const auto& proc : fs::directory_iterator("/proc")) {
    std::error_code ec;
    if (fs::read_symlink(proc.path() / "cwd", ec) != fs::canonical(t.dir()) || ec) continue;
    const std::string exe = fs::read_symlink(proc.path() / "exe", ec).filename().string();
    if (ec || exe != "skirmora") continue;
    for (const auto& fd : fs::directory_iterator(proc.path() / "fd", ec))
      if (fs::read_symlink(fd.path(), ec).string() == target) ++count;
  }
  return count;
}

TEST(ConfigE2E, FormLayoutAndDefaults) {
  auto t = startAtMainMenu();
  openConfig(*t);
  EXPECT_EQ(t->find("[ System Config ]"), std::make_pair(1, 25 + (29 - 17) / 2));
  EXPECT_EQ(t->cellChar(1, 25), "╔");
  EXPECT_EQ(t->cellChar(14, 53), "╝");
  EXPECT_EQ(t->text(2, 26, 22), "       0 = No, 1 = Yes");
  const std::pair<int, const char*> labels[] = {{2, "Use Initiatives"}, {4, "    Sys. Gen In"},
                                                {6, "    Logging    "}, {8, "    To Hit Tbls"},
                                                {10, "    Merp"},       {12, "XP Multiplier  "}};
  for (const auto& [row, label] : labels) {
    EXPECT_EQ(t->text(valueRow(row), 26, static_cast<int>(std::strlen(label))), label);
    EXPECT_TRUE(t->attr(valueRow(row), 26).bold);
    EXPECT_TRUE(t->attr(valueRow(row), kValueCol).reverse);
  }
  EXPECT_EQ(t->text(valueRow(2), kValueCol, 1), "0");
  EXPECT_EQ(t->text(valueRow(10), kValueCol, 1), "1");
  EXPECT_EQ(t->text(valueRow(12), kValueCol, 4), "1.0 ");
  // No help routine: F1 changes nothing.
  t->key("F1");
  t->waitQuiet();
  EXPECT_TRUE(t->waitFor("[ System Config ]"));
  closeForm(*t);
  EXPECT_TRUE(t->waitFor("[ Extra Menu ]")) << "the Extras Menu stays open";
}

TEST(ConfigE2E, MultiplierTypedAsTwoIsStoredAsTwoAndUsedByTheCalculator) {
  Combatant m{};
  std::strcpy(m.name, "Aldo");
  m.xpPoints = 10;
  std::string party(kPartyImageSize, '\0');
  std::memcpy(party.data(), &m, sizeof m);
  auto t = startAtMainMenu({.args = {"p.pty"}, .files = {{"p.pty", party}}});
  setField(*t, 5, "2");
  openConfig(*t);
  EXPECT_EQ(t->text(valueRow(12), kValueCol, 3), "2.0");
  closeForm(*t);
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Extra Menu ]"));
  t->type("C");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Clear XP (Y/N) :")) << t->screenText();
  EXPECT_EQ(t->row(1), "Aldo:    20 = 20");
  EXPECT_NE(t->find("Grand Total : 20").first, -1);
}

TEST(ConfigE2E, LoggingOffAndOnClosesAndReopensTheSameFileForAppending) {
  auto t = startAtMainMenu({.args = {"/l"},
                            .env = {{"SKRMLOG", "battle.log"}},
                            .files = {{"battle.log", "earlier fight\n"}}});
  EXPECT_EQ(openHandles(*t, "battle.log"), 1);
  openConfig(*t);
  EXPECT_EQ(t->text(valueRow(6), kValueCol, 1), "1");
  closeForm(*t);
  t->key("End");
  setField(*t, 2, "0");
  EXPECT_EQ(openHandles(*t, "battle.log"), 0);
  setField(*t, 2, "1");
  EXPECT_EQ(openHandles(*t, "battle.log"), 1);
  openConfig(*t);
  EXPECT_EQ(t->text(valueRow(6), kValueCol, 1), "1");
  closeForm(*t);
  EXPECT_EQ(t->readFile("battle.log"), "earlier fight\n");
  // A value other than 0 and 1 leaves the log as it was.
  t->key("End");
  setField(*t, 2, "7");
  EXPECT_EQ(openHandles(*t, "battle.log"), 1);
}

TEST(ConfigE2E, LogInAMissingDirectoryLeavesLoggingOff) {
  auto t = startAtMainMenu({.env = {{"SKRMLOG", "no/such/dir/battle.log"}}});
  setField(*t, 2, "1");
  openConfig(*t);
  EXPECT_EQ(t->text(valueRow(6), kValueCol, 1), "0");
  closeForm(*t);
  EXPECT_FALSE(fs::exists(t->dir() + "/no"));
}

TEST(ConfigE2E, DefaultLogNameIsLogfileOut) {
  auto t = startAtMainMenu();
  setField(*t, 2, "1");
  EXPECT_TRUE(t->fileExists("logfile.out"));
  EXPECT_EQ(openHandles(*t, "logfile.out"), 1);
}

// Switching initiatives on unlocks the editor's Init fields for the rest
// of the run, even when it is switched off again.
TEST(ConfigE2E, InitiativesOnUnlockTheEditorInitFieldsForGood) {
  Combatant ann{};
  std::strcpy(ann.name, "Ann");
  ann.maxHits = ann.curHits = 40;
  std::string party(kPartyImageSize, '\0');
  std::memcpy(party.data(), &ann, sizeof ann);
  auto t = startAtMainMenu({.args = {"p.pty"}, .files = {{"p.pty", party}}});
  setField(*t, 0, "1");
  setField(*t, 0, "0");
  // Party, Edit, member 0, then step to the melee OB and on.
  t->type("P");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Party Menu ]"));
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Enter ID (BLANK=ALL)"));
  t->type("0");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Party Editor (00) ]")) << t->screenText();
  for (int i = 0; i < 7; ++i) {
    t->key("Tab");
    t->waitQuiet();
    for (const char* list : {"[ Armor ]", "[ Weapon ]", "[ Crits ]", "[ Size ]", "[ Action ]"})
      if (t->find(list).first >= 0) {
        t->key("End");
        t->waitQuiet();
      }
  }
  // The editor window stands at column 1, row 4; melee Init is at (5, 35)
  // with a label 5 wide.
  EXPECT_EQ(t->cursor(), std::make_pair(4 + 5, 1 + 35 + 5)) << t->screenText();
}

}  // namespace
