// What the program sends to the terminal for a key: the cells that changed,
// not a repaint of the whole screen, and not the frames in between (a
// pop-up blanked before the main window covers its place again).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "harness/fixtures.h"
#include "harness/terminal.h"

namespace {

Combatant fighter(const std::string& name, const char* action, const char* targets) {
  CombatantFields f;
  f.name = name;
  f.maxHits = f.curHits = 50;
  f.armor = "Ch";
  f.meleeWeapon = "1E";
  f.action = action;
  Combatant c = makeCombatant(f);
  std::snprintf(c.targets, sizeof c.targets, "%s", targets);
  return c;
}

// Nine party members and twenty monsters on the displays; members 0 and 1
// attack A and B, so that a round walks two attacks.
LaunchOptions fullDisplays() {
  std::vector<Combatant> party, monsters;
  for (int i = 0; i < 9; ++i)
    party.push_back(fighter("Member " + std::to_string(i), i < 2 ? "5A" : "", i == 0 ? "A" : "B"));
  for (int i = 0; i < 20; ++i) monsters.push_back(fighter("Orc " + std::to_string(i + 1), "", ""));
  LaunchOptions o;
  o.args = {"p.pty", "m.mon"};
  o.files["p.pty"] = partyFile(party);
  o.files["m.mon"] = monsterFile(monsters);
  return o;
}

void send(Terminal& t, const std::string& key) {
  if (key.size() == 1)
    t.type(key);
  else
    t.key(key);
}

struct OutputCase {
  const char* what;
  std::vector<std::string> before;  // keys from the main menu, each waited on
  std::string key;                  // the key whose output is counted
  std::string shown;                // on the screen once it has settled
  size_t maxBytes;
};

void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.what; }

class TerminalOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(TerminalOutput, AKeySendsWhatChangedAndNoRepaint) {
  const OutputCase& c = GetParam();
  auto t = startAtMainMenu(fullDisplays());
  ASSERT_TRUE(t->waitFor("A Orc 1")) << t->screenText();
  for (const std::string& key : c.before) {
    t->waitQuiet(60);
    send(*t, key);
  }
  t->waitQuiet(100);
  const size_t before = t->bytesReceived();
  send(*t, c.key);
  ASSERT_TRUE(t->waitFor(c.shown)) << t->screenText();
  t->waitQuiet(100);
  EXPECT_LE(t->bytesReceived() - before, c.maxBytes) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TerminalOutput,
    ::testing::Values(
        // Each sent over 2000 bytes when every blanked window repainted
        // the whole terminal and every step went out as its own frame.
        // The prompt closed and the monster display redrawn unchanged.
        OutputCase{"Clean", {"M", "Enter", "C", "C", "Enter"}, "Y", "[ Monster Menu ]", 400},
        // The editor's place repainted from the main window (the display
        // rows under it) and both displays redrawn unchanged.
        OutputCase{
            "editor closed", {"P", "Enter", "Enter", "0", "Enter"}, "End", "[ Party Menu ]", 1600},
        // A menu closing over blank rows of the main window.
        OutputCase{"menu closed", {"M", "Enter"}, "End", "RND  Init", 300},
        // The first result form closed, the second attack's line written and
        // its form opened one row lower: sent as one update.
        OutputCase{"walk", {"R", "Enter", "I", "Enter"}, "End", "(B) Orc 2", 250}),
    [](const ::testing::TestParamInfo<OutputCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// With the frames written as text the terminal's line-drawing set is never
// used, so no change of bold or reverse resets it: that reset was three
// bytes in every change (only the start of the screen sends it, once).
TEST(TerminalOutputAttributes, NoChangeOfAttributesResetsTheCharacterSet) {
  const std::string trace = ::testing::TempDir() + "skirmora-attribute-trace";
  std::remove(trace.c_str());
  setenv("HARNESS_TRACE", trace.c_str(), 1);
  {
    auto t = startAtMainMenu(fullDisplays());
    ASSERT_TRUE(t->waitFor("A Orc 1")) << t->screenText();
    for (const char* key : {"P", "Enter", "Enter", "0", "Enter"}) {
      t->waitQuiet(60);
      send(*t, key);
    }
    ASSERT_TRUE(t->waitFor("[ Party Editor (00) ]")) << t->screenText();
  }
  unsetenv("HARNESS_TRACE");
  std::FILE* in = std::fopen(trace.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  std::string bytes;
  for (int c; (c = std::fgetc(in)) != EOF;) bytes += static_cast<char>(c);
  std::fclose(in);
  std::remove(trace.c_str());
  size_t resets = 0;
  for (size_t at = bytes.find("\x1b(B"); at != std::string::npos; at = bytes.find("\x1b(B", at + 1))
    ++resets;
  EXPECT_LE(resets, 1u);
  EXPECT_NE(bytes.find("\x1b[0;1m"), std::string::npos) << "bold labels were drawn";
}

// Where the locale cannot write the line-drawing characters as text, frames
// come from the terminal's own line-drawing set and look the same.
TEST(TerminalOutputFrames, AnAsciiLocaleDrawsTheSameFrames) {
  LaunchOptions o = fullDisplays();
  o.env = {{"LANG", "C"}, {"LC_ALL", "C"}};
  auto t = startAtMainMenu(o);
  ASSERT_TRUE(t->waitFor("A Orc 1")) << t->screenText();
  EXPECT_EQ(t->text(2, 15, 3), "┌──") << t->screenText();
  EXPECT_EQ(t->text(11, 0, 2), "┌─");
  EXPECT_EQ(t->cellChar(12, 0), "│");
  EXPECT_EQ(t->cellChar(12, 79), "│");
  EXPECT_EQ(t->text(15, 0, 2), "┌─");
  EXPECT_EQ(t->text(23, 0, 2), "└─");
}

}  // namespace
