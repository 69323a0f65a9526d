// "Calc XP" and "Fin Cmbt" over a party whose experience is crafted.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "harness/terminal.h"
#include "model/combatant.h"

namespace {

Combatant named(const char* name, int16_t level, int16_t points = 0) {
  Combatant c{};
  std::strcpy(c.name, name);
  c.level = level;
  c.xpPoints = points;
  c.maxHits = c.curHits = 10;
  return c;
}

// A level 3 member dealt a B and an E critical to a level 5 monster in
// slot 10 and then killed it; "Neg" has -5 points and no events.
LaunchOptions workedExample() {
  std::vector<Combatant> party = {named("Aldo", 3), named("Neg", 1, -5), named("Idle", 1)};
  const uint8_t events[] = {1 * 32 + 10, 4 * 32 + 10, 5 * 32 + 10, 0};
  std::memcpy(party[0].xpEvents, events, sizeof events);
  Combatant troll = named("Troll", 5);
  std::string p(kPartyImageSize, '\0'), m(kMonsterImageSize, '\0');
  std::memcpy(p.data(), party.data(), party.size() * sizeof(Combatant));
  std::memcpy(m.data(), &troll, sizeof troll);
  return {.args = {"p.pty", "m.mon"}, .files = {{"p.pty", p}, {"m.mon", m}}};
}

void calcXp(Terminal& t) {
  t.type("C");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("Clear XP (Y/N) :")) << t.screenText();
}

void answerAndLeave(Terminal& t, const char* answer) {
  t.type(answer);
  ASSERT_TRUE(t.waitFor("Press Any Key")) << t.screenText();
  t.type(" ");
  ASSERT_TRUE(t.waitGone("Press Any Key"));
  t.waitQuiet();
}

void setMultiplier(Terminal& t, const char* text) {
  t.type("E");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Extra Menu ]"));
  t.type("C");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ System Config ]"));
  for (int i = 0; i < 5; ++i) t.key("Tab");
  t.key("^E");
  t.type(text);
  t.key("End");
  ASSERT_TRUE(t.waitGone("[ System Config ]"));
  t.key("End");
  ASSERT_TRUE(t.waitGone("[ Extra Menu ]"));
}

void finishCombat(Terminal& t) {
  t.type("R");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Round Menu"));
  t.type("F");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("Continue .... Press Any Key")) << t.screenText();
}

TEST(ExperienceE2E, CalculatorShowsTheWorkedExampleAndNAnswerKeepsIt) {
  auto t = startAtMainMenu(workedExample());
  calcXp(*t);
  EXPECT_EQ(t->text(0, 30, 21), "EXPERIENCE CALCULATOR");
  EXPECT_TRUE(t->attr(0, 30).reverse);
  EXPECT_EQ(t->row(1), "Aldo:    0 + 50:A + 125:A + K:A = 175");
  EXPECT_EQ(t->row(2), "");
  EXPECT_EQ(t->row(3), "Kill Points:");
  EXPECT_EQ(t->row(4), "Aldo:   125");
  EXPECT_EQ(t->row(7), "Grand Total : 300");
  EXPECT_EQ(t->row(9), "Clear XP (Y/N) :");
  EXPECT_EQ(t->find("Neg:").first, -1);
  EXPECT_EQ(t->find("Idle:").first, -1);
  t->type("q");  // ignored
  t->waitQuiet();
  EXPECT_EQ(t->find("Press Any Key").first, -1);
  answerAndLeave(*t, "n");
  calcXp(*t);
  EXPECT_EQ(t->row(7), "Grand Total : 300");
  answerAndLeave(*t, "y");
  calcXp(*t);
  EXPECT_EQ(t->row(1), "");
  EXPECT_EQ(t->row(2), "Kill Points:");
  EXPECT_NE(t->find("Grand Total : 0").first, -1);
}

TEST(ExperienceE2E, CalculatorWithMultiplierOneAndAHalf) {
  auto t = startAtMainMenu(workedExample());
  setMultiplier(*t, "1.5");
  calcXp(*t);
  EXPECT_EQ(t->row(1), "Aldo:    0 + 75:A + 187:A + K:A = 262");
  EXPECT_EQ(t->row(4), "Aldo:   57");
  EXPECT_EQ(t->row(7), "Grand Total : 319");
}

TEST(ExperienceE2E, FinishCombatFoldsTheEventsAndCountsAllPointsAgainWhenRunTwice) {
  auto t = startAtMainMenu(workedExample());
  finishCombat(*t);
  EXPECT_NE(t->find("Finished This Combat").first, -1);
  EXPECT_NE(t->find("Calculating XP for this combat .....").first, -1);
  EXPECT_NE(t->find("Grand Total : 300").first, -1);
  t->type(" ");
  ASSERT_TRUE(t->waitGone("Continue .... Press Any Key"));
  EXPECT_TRUE(t->waitFor("0 Aldo")) << "displays redrawn";
  EXPECT_TRUE(t->waitFor("A Troll"));
  t->type("F");  // the highlight stays on Fin Cmbt
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Continue .... Press Any Key"));
  EXPECT_NE(t->find("Grand Total : 300").first, -1);
  t->type(" ");
  ASSERT_TRUE(t->waitGone("Continue .... Press Any Key"));
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Round Menu"));
  calcXp(*t);
  EXPECT_EQ(t->row(1), "Aldo:    300 = 300");
  EXPECT_EQ(t->row(3), "Kill Points:");
  EXPECT_NE(t->find("Grand Total : 300").first, -1);
}

}  // namespace

namespace {

// A whole party whose lines, with a kill line for each of the 21
// monsters, run far past the 25 rows of the screen. Monster s has level
// s - 9, so every kill line is worth a different amount.
LaunchOptions crowdedParty() {
  std::vector<Combatant> party, monsters;
  for (int i = 0; i < 10; ++i) {
    char name[12];
    std::snprintf(name, sizeof name, "Member%d", i);
    party.push_back(named(name, 1));
  }
  for (int s = 10; s <= 29; ++s) monsters.push_back(named("Foe", static_cast<int16_t>(s - 9)));
  auto event = [](Combatant& c, uint8_t byte) {
    const size_t n = std::strlen(reinterpret_cast<const char*>(c.xpEvents));
    c.xpEvents[n] = byte;
  };
  for (int i = 0; i < 10; ++i) {
    // Member 9 deals many criticals, so that its line wraps over rows.
    for (int k = 0; k < (i == 9 ? 40 : 2); ++k)
      event(party[i], static_cast<uint8_t>(0 * 32 + 10 + k % 20));
    event(party[i], static_cast<uint8_t>(5 * 32 + 10 + i));
    event(party[i], static_cast<uint8_t>(5 * 32 + 20 + i));
  }
  std::string p(kPartyImageSize, '\0'), m(kMonsterImageSize, '\0');
  std::memcpy(p.data(), party.data(), party.size() * sizeof(Combatant));
  std::memcpy(m.data(), monsters.data(), monsters.size() * sizeof(Combatant));
  return {.args = {"p.pty", "m.mon"}, .files = {{"p.pty", p}, {"m.mon", m}}};
}

// Every row the calculator shows, page after page, reaches the game
// master before it scrolls away, and the question is on the screen.
TEST(ExperienceE2E, CalculatorPagesAFullPartySoEveryLineAndTheQuestionShow) {
  auto t = startAtMainMenu(crowdedParty());
  t->type("C");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("EXPERIENCE CALCULATOR")) << t->screenText();
  std::set<std::string> seen;
  int pages = 0;
  for (;;) {
    t->waitQuiet(300);
    for (int r = 0; r < t->rows(); ++r) seen.insert(t->row(r));
    if (t->find("Clear XP (Y/N) :").first >= 0) break;
    ASSERT_TRUE(t->find("More .... Press Any Key").first == t->rows() - 1)
        << "output stopped with neither a page prompt nor the question\n"
        << t->screenText();
    ASSERT_LT(++pages, 10);
    t->type(" ");
  }
  EXPECT_GE(pages, 1);
  EXPECT_NE(t->find("Grand Total :").first, -1) << t->screenText();
  for (int i = 0; i < 9; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "Member%d:    0 + 5:A + 10:B + K:%c + K:%c = 15", i, 'A' + i,
                  'K' + i);
    EXPECT_EQ(seen.count(line), 1u) << line;
  }
  // Member 9's line wraps over four rows; its first and last are seen.
  EXPECT_EQ(seen.count(
                "Member9:    0 + 5:A + 10:B + 15:C + 20:D + 25:E + 30:F + 35:G + 40:H + 45:I + 50"),
            1u);
  EXPECT_EQ(seen.count("5:M + 70:N + 75:O + 80:P + 85:Q + 90:R + 95:S + 100:T + K:J + K:T = 2100"),
            1u);
  // Every kill is worth more than the criticals dealt to its victim, so
  // each of the 20 gives a line, all of them different.
  const std::regex killLine("Member[0-9]:   [0-9]+");
  int killLines = 0;
  for (const std::string& row : seen) killLines += std::regex_match(row, killLine);
  EXPECT_EQ(killLines, 20) << "one kill line for each monster killed";
  answerAndLeave(*t, "n");
}

}  // namespace
