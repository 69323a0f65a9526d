// "Calc XP" and "Fin Cmbt" over a party whose experience is crafted.
#include <gtest/gtest.h>

#include <cstring>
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
