// Clear, Clean and Qk Add (clearing first) offer to fold the experience
// events that name a monster slot they are about to change, so that the
// criticals and kills already earned keep their worth.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "harness/fixtures.h"
#include "harness/terminal.h"

namespace {

constexpr const char* kQuestion = "Fold experience first (Y/N) ";

Combatant creature(const char* name, int level, int curHits) {
  Combatant c = makeCombatant({name, static_cast<int16_t>(curHits), 10});
  c.level = static_cast<int16_t>(level);
  return c;
}

enum class Events { None, CritAndKill, KillOnly };

// Ann (level 1) dealt a C critical to monster A and killed it. Against a
// level 3 orc that is worth 45 + (200 + 50 x 2 - 45) = 300; against the
// level 1 rat that Clean moves into A it would be 15 + 185 = 200. The kill
// alone is worth the same: 200 + 50 x 2 against the orc, 200 against the
// rat. Without events she has 50 points.
Combatant ann(Events events) {
  Combatant c = creature("Ann", 1, 30);
  if (events == Events::CritAndKill) {
    c.xpEvents[0] = 2 * 32 + 10;
    c.xpEvents[1] = 5 * 32 + 10;
  } else if (events == Events::KillOnly) {
    c.xpEvents[0] = 5 * 32 + 10;
  } else {
    c.xpPoints = 50;
  }
  return c;
}

std::unique_ptr<Terminal> start(Events events, int annSlot = 0, int orcHits = -5, int ratHits = 8) {
  LaunchOptions o;
  o.files["p.pty"] = slotImage(0, 10, {{annSlot, ann(events)}});
  o.files["m.mon"] = monsterFile({creature("Orc", 3, orcHits), creature("Rat", 1, ratHits)});
  o.args = {"p.pty", "m.mon"};
  auto t = startAtMainMenu(o);
  t->type("M");
  t->key("Enter");
  EXPECT_TRUE(t->waitFor("[ Monster Menu ]"));
  t->waitQuiet();
  return t;
}

// Runs Clear ("C") or Clean ("CC") and confirms it.
void confirm(Terminal& t, const char* hotKeys) {
  t.type(hotKeys);
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("Are You Sure (Y/N)")) << t.screenText();
  t.type("y");
  ASSERT_TRUE(t.waitGone("Are You Sure (Y/N)"));
  t.waitQuiet();
}

// Answers the fold question, which stands where the confirmation stood.
void answerFold(Terminal& t, const char* answer) {
  ASSERT_TRUE(t.waitFor(kQuestion)) << t.screenText();
  EXPECT_EQ(t.find(kQuestion), std::make_pair(7, 28));
  t.type("x");  // ignored
  t.type(answer);
  ASSERT_TRUE(t.waitGone(kQuestion)) << t.screenText();
  t.waitQuiet();
}

// From the Monster Menu to the Experience Calculator's grand total.
std::string grandTotal(Terminal& t) {
  t.key("End");
  EXPECT_TRUE(t.waitGone("[ Monster Menu ]"));
  t.waitQuiet();
  t.type("C");
  t.key("Enter");
  EXPECT_TRUE(t.waitFor("Clear XP (Y/N)")) << t.screenText();
  const auto [row, col] = t.find("Grand Total : ");
  return row < 0 ? "" : t.text(row, col + 14, 4);
}

TEST(ExperienceFold, CleanAndClearFoldTheEventsWhenAskedToAndKeepTheTotal) {
  struct Case {
    const char* hotKeys;
    const char* answer;
    Events events;
    int annSlot;
    const char* total;
  } cases[] = {
      {"CC", "y", Events::CritAndKill, 0, "300 "},  // Clean: the rat moves into A
      {"CC", "n", Events::CritAndKill, 0, "200 "},  // not folded: priced against the rat
      {"C", "Y", Events::CritAndKill, 0, "300 "},   // Clear: A is empty afterwards
      {"CC", "y", Events::KillOnly, 0, "300 "},     // a kill names its victim's slot too
      {"CC", "y", Events::CritAndKill, 9, "300 "},  // the last party slot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hotKeys) + " " + c.answer +
                 (c.events == Events::KillOnly ? ", a kill alone" : "") + ", Ann in slot " +
                 std::to_string(c.annSlot));
    auto t = start(c.events, c.annSlot);
    ASSERT_NO_FATAL_FAILURE(confirm(*t, c.hotKeys));
    ASSERT_NO_FATAL_FAILURE(answerFold(*t, c.answer));
    EXPECT_EQ(grandTotal(*t), c.total) << c.hotKeys << " " << c.answer << "\n" << t->screenText();
    if (c.answer[0] == 'y' || c.answer[0] == 'Y') {
      EXPECT_TRUE(t->waitFor("Ann:    300 = 300")) << "folded into the points";
    }
  }
}

TEST(ExperienceFold, QuickAddClearingFirstAsksBeforeItClears) {
  auto t = start(Events::CritAndKill);
  t->type("Q");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Clear Monsters First (Y/N) :")) << t->screenText();
  t->type("y");
  ASSERT_TRUE(t->waitFor("Fold experience first (Y/N)")) << t->screenText();
  EXPECT_EQ(t->find("Fold experience first (Y/N)"), std::make_pair(3, 0))
      << "in the command's own window";
  t->type("y");
  ASSERT_TRUE(t->waitFor("Occurs ? :")) << t->screenText();
  EXPECT_EQ(t->find("Occurs ? : "), std::make_pair(4, 0));
  t->waitQuiet();
  t->type("1\n");
  ASSERT_TRUE(t->waitFor("[ Quick Monster Add ]")) << t->screenText();
  t->waitQuiet();
  t->type("Imp");
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Quick Monster Add ]"));
  t->waitQuiet();
  EXPECT_EQ(grandTotal(*t), "300 ") << t->screenText();
}

TEST(ExperienceFold, NothingIsAskedWhenNoEventNamesAChangedSlot) {
  // No events at all; then events naming A while Clean only removes B.
  struct Case {
    Events events;
    int orcHits, ratHits;
    const char* hotKeys;
    const char* total;
  } cases[] = {
      {Events::None, -5, 8, "CC", "50  "},
      {Events::None, -5, 8, "C", "50  "},
      {Events::CritAndKill, 4, -1, "CC", "300 "},
  };
  for (const Case& c : cases) {
    auto t = start(c.events, 0, c.orcHits, c.ratHits);
    ASSERT_NO_FATAL_FAILURE(confirm(*t, c.hotKeys));
    t->waitQuiet(300);
    EXPECT_EQ(t->find(kQuestion).first, -1) << c.hotKeys << "\n" << t->screenText();
    EXPECT_EQ(grandTotal(*t), c.total) << c.hotKeys << "\n" << t->screenText();
  }
  auto t = start(Events::None);
  t->type("Q");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Clear Monsters First (Y/N) :")) << t->screenText();
  t->type("y");
  ASSERT_TRUE(t->waitFor("Occurs ? :")) << t->screenText();
  EXPECT_EQ(t->find("Occurs ? : "), std::make_pair(3, 0));
  EXPECT_EQ(t->find("Fold experience first").first, -1);
}

}  // namespace
