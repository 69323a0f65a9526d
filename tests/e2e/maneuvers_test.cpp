// Maneuvers on the real program: the static maneuver tool "SM Act" under a
// fixed clock, and the M&M result form the round walk-through opens for
// moving and static maneuvers when attack tables are in use.

// The expected rolls come from the very generator the program runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "harness/dice.h"
#include "harness/fixtures.h"
#include "harness/table_fixtures.h"
#include "harness/terminal.h"
#include "model/combatant.h"
#include "rules/dice.h"

namespace {

// Builds a fighter at full hits, 50 of 50. Fields not set here stay zero from the initializer, so
// a skill or penalty counts in a test only where that test sets it. The action takes at most two
// characters, and the zeroed record ends it.
Combatant member(const char* name, const char* action = "") {
  Combatant c{};
  std::strncpy(c.name, name, sizeof c.name - 1);
  std::strcpy(c.armor, "No");
  c.maxHits = 50;
  c.curHits = 50;
  c.level = 1;
  std::strncpy(c.action, action, 2);
  return c;
}

using Slots = SlotRecords;

// Slots 0-9 go to the party file and slots 10 and up to the monster file, so the numbers given by
// the tests are roster slots: {10, orc} is the monster that the program calls A.
LaunchOptions fight(Slots party, Slots monsters) {
  LaunchOptions o;
  o.files["fight.pty"] = slotImage(0, 10, party);
  o.files["fight.mon"] = slotImage(10, 20, monsters);
  o.args = {"fight.pty", "fight.mon"};
  return o;
}

// The limits are tested in rising order, so each line covers only what the ones before let
// through: -25 is AF, 75 is F, 76 is PS, 110 is NS and 176 is AS.
const char* bandCode(int v) {
  if (v < -25) return "B";
  if (v <= 4) return "AF";
  if (v <= 75) return "F";
  if (v <= 90) return "PS";
  if (v <= 110) return "NS";
  if (v <= 175) return "S";
  return "AS";
}

// One attempt of the tool as the game master reads it off the screen.
std::string attempt(RandomState& dice, const char* name, int skill, int actPen, int mods) {
  // Draws from the caller's generator, one roll or two, so the calls must come in the same order
  // as the program's own attempts; one draw too many or too few shifts every later value.
  int r = rollOpenEnded(dice);
  int value;
  const char* code;
  // On a low first roll the code is judged by the difference of the two rolls alone, while the
  // printed value still takes skill, penalty and modifier. A difference of -10 with skill 100
  // prints 90 and yet stays AF.
  if (r <= 5) {
    r -= rollOpenEnded(dice);
    value = r - actPen + mods + skill;
    code = r < -25 ? "B" : "AF";
  } else {
    value = r + skill - actPen + mods;
    code = bandCode(value);
  }
  return std::string(name) + " (" + code + ":" + std::to_string(value) + "), ";
}

// Line wrapping and tab stops change the blanks on the screen but not the other characters, so
// both sides are compared without them.
std::string withoutBlanks(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

// Tables by code, each built from a fixture.
void addTables(LaunchOptions& o,
               std::initializer_list<std::pair<const char*, const char*>> tables) {
  // The switch goes in front of the roster names that fight() has already put in the arguments.
  o.args.insert(o.args.begin(), "/t");
  for (const auto& [code, fixture] : tables)
    o.files[std::string("tab_") + code + ".dat"] = tableFixtureBytes(fixture);
}

// The form's left frame stands in column 10. The roll is typed at column 37, and the message
// starts at 12, after the two frame cells "╚═".
constexpr int kRollCol = 10 + 22 + 5;
constexpr int kMessageCol = 12;

// One scripted pass through a result form. The message is the full text with its "Msg : " prefix;
// an empty one means that the form must show none.
struct ManeuverTurn {
  const char* skillKey;  // hot key in "[ S M Acts ]"; nullptr for a moving maneuver
  const char* modsKey;   // hot key in "[ M&M Mods ]"
  const char* roll;
  std::string message;
};

// Plays one M&M result form: the name on the line above it picks the turn.
void playManeuverForm(Terminal& t, const char* title,
                      const std::map<std::string, ManeuverTurn>& turns,
                      std::set<std::string>& done) {
  // An ASSERT in this helper leaves only the helper, so callers must check HasFatalFailure()
  // before they go on to the next form.
  ASSERT_TRUE(t.waitFor(title)) << t.screenText();
  t.waitQuiet();
  const int top = t.find(title).first;
  const std::string line = t.row(top - 1);
  // The turn is looked up by name, so the test does not depend on the order in which the walk
  // takes the fighters. The blank before the name and the " @" after it keep a name from matching
  // inside a longer word.
  const auto it = std::find_if(turns.begin(), turns.end(), [&](const auto& turn) {
    return line.find(" " + turn.first + " @") != std::string::npos;
  });
  ASSERT_NE(it, turns.end()) << line;
  const ManeuverTurn& turn = it->second;
  EXPECT_NE(line.find("Difficulty Lvl :"), std::string::npos) << line;
  if (turn.skillKey) {
    ASSERT_TRUE(t.waitFor("[ S M Acts ]")) << t.screenText();
    t.type(turn.skillKey);
    t.key("Enter");
    ASSERT_TRUE(t.waitGone("[ S M Acts ]"));
    t.key("Tab");
  }
  ASSERT_TRUE(t.waitFor("[ M&M Mods ]")) << t.screenText();
  if (turn.modsKey) {
    t.type(turn.modsKey);
    t.key("Enter");
  } else {
    t.key("End");  // nothing chosen: the value is typed
  }
  ASSERT_TRUE(t.waitGone("[ M&M Mods ]"));
  // With nothing picked from the list, the difficulty is typed by hand, which allows a value such
  // as -60 that the list would not give.
  if (!turn.modsKey) {
    t.key("^E");
    t.type("-60");
  }
  t.key("Tab");
  t.waitQuiet();
  // Proves that the cursor has reached the roll field before anything is typed; otherwise the
  // number could land in another field and the message check would mislead.
  EXPECT_EQ(t.cursor(), std::make_pair(top + 1, kRollCol)) << it->first;
  t.key("^E");
  t.type(turn.roll);
  t.key("Tab");
  t.waitQuiet();
  const std::string shown = t.row(top + 2);
  if (turn.message.empty()) {
    EXPECT_EQ(shown.find("Msg :"), std::string::npos) << it->first << ": " << shown;
  } else {
    EXPECT_EQ(t.text(top + 2, kMessageCol, static_cast<int>(turn.message.size())), turn.message)
        << it->first << "\n"
        << t.screenText();
  }
  // A set holds a name once, so four forms that leave four names prove that each fighter had
  // exactly one turn; a repeated fighter would leave three.
  done.insert(it->first);
  t.key("Enter");  // past the last field
  t.waitQuiet();
  // The next fighter's form may already be open on another row, so only a form still at the old
  // row counts as not closed.
  EXPECT_NE(t.find(title).first, top) << "the form has closed";
}

// Leaves the round menu and reads the experience calculator's lines.
std::string experienceLines(Terminal& t) {
  // E leaves the round menu and C opens the experience calculator from the main menu. The text is
  // read while the clearing question is still unanswered. EXPECT is used since ASSERT cannot
  // return from a function with a result.
  t.type("E");
  t.key("Enter");
  EXPECT_TRUE(t.waitGone("[ Round Menu"));
  t.type("C");
  t.key("Enter");
  EXPECT_TRUE(t.waitFor("Clear XP (Y/N) :")) << t.screenText();
  return t.screenText();
}

void openRoundMenu(Terminal& t) {
  t.key("Enter");  // RND
  ASSERT_TRUE(t.waitFor("[ Round Menu  RND : 1 ]")) << t.screenText();
}

}  // namespace

TEST(ManeuversE2E, StaticToolRollsWallsOfAttemptsForRosterIdsOnly) {
  Combatant aldo = member("Aldo");
  aldo.perception = 20;
  Combatant orc = member("Orc");
  orc.perception = 5;
  orc.actPen = 5;
  LaunchOptions o = fight({{0, aldo}}, {{10, orc}});
  // At 10:00:42 the very first roll is 5: it takes a second roll off.
  o.fakeTime = "2026-01-01 10:00:42";
  auto t = startAtMainMenu(o);
  openRoundMenu(*t);

  t->type("S");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Static M&M Actions ]")) << t->screenText();
  ASSERT_TRUE(t->waitFor("[ S M Acts ]")) << t->screenText();
  t->key("Enter");  // Perception
  ASSERT_TRUE(t->waitGone("[ S M Acts ]"));
  t->key("Tab");
  t->type("2");  // Walls
  t->key("Tab");
  t->type("3");  // Times
  t->key("Tab");
  ASSERT_TRUE(t->waitFor("[ M&M Mods ]")) << t->screenText();
  t->type("2");  // "2 Light": +10
  t->key("Enter");
  ASSERT_TRUE(t->waitGone("[ M&M Mods ]"));
  t->key("Tab");
  // 0 is Aldo, a lower-case a stands for monster slot A, and z matches nobody in the roster, so it
  // must add no attempt.
  t->type("0az");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Press Any Key")) << t->screenText();

  // The seed must be the same time of day as fakeTime above; change one and the other has to
  // follow.
  RandomState dice = seededAt(10, 0, 42);
  std::string expected;
  // Every attempt goes through all chosen fighters before the next begins, and a wall ends after
  // its three attempts. That makes 2 x 3 x 2 = 12 results from one running generator, so the
  // nesting of these loops matters.
  for (int w = 0; w < 2; ++w) {
    expected += "Wall " + std::to_string(w) + ": ";
    for (int a = 0; a < 3; ++a) {
      expected += attempt(dice, "Aldo", 20, 0, 10);
      expected += attempt(dice, "Orc", 5, 5, 10);
    }
  }
  // Guards the choice of clock: -52 less skill 20 and modifier 10 leaves -82, which is the first
  // roll of 5 minus a second of 87. Without such a result the low-roll branch would go untested.
  EXPECT_NE(expected.find("Aldo (B:-52)"), std::string::npos)
      << "the low first roll is in the sequence";

  EXPECT_EQ(t->row(0), "                          ---< Perception >---");
  EXPECT_EQ(t->row(1), "");
  const auto [wall0, col0] = t->find("Wall 0: ");
  const auto [wall1, col1] = t->find("Wall 1: ");
  const auto [meanings, colM] = t->find("Results Codes Meanings:");
  ASSERT_EQ(wall0, 2) << t->screenText();
  EXPECT_EQ(col0, 0);
  EXPECT_GT(wall1, wall0 + 1);
  EXPECT_EQ(t->row(wall1 - 1), "");
  EXPECT_EQ(col1, 0);
  // "Wall 0: " fills columns 0-7, so the tab after it moves from column 8 to 16, where the first
  // name begins.
  EXPECT_EQ(t->text(wall0, 8, 8), "        ") << "each attempt starts at a tab stop";
  EXPECT_EQ(t->text(wall0, 16, 5), "Aldo ");
  std::string shown;
  // Joining the rows undoes the wrapping of long walls. The row just above the legend is left out.
  for (int r = wall0; r < meanings - 1; ++r) shown += t->row(r);
  EXPECT_EQ(withoutBlanks(shown), withoutBlanks(expected)) << t->screenText();
  EXPECT_EQ(t->find("Z ("), std::make_pair(-1, -1));

  // The seven codes take one row each in rising order, from B at +1 to AS at +7.
  EXPECT_EQ(t->row(meanings + 1), "  B  = Get invalid information .. go away");
  EXPECT_EQ(t->row(meanings + 7), "  AS = You're aware of everything");
  EXPECT_EQ(t->row(meanings + 10), "                Press Any Key");

  t->type("x");
  ASSERT_TRUE(t->waitGone("Press Any Key"));
  EXPECT_TRUE(t->waitFor("Aldo")) << "displays redrawn";
  // The round number is still 1: using the tool does not advance the round.
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]"));
}

TEST(ManeuversE2E, StaticToolWithNothingToDoReturnsAtOnce) {
  auto t = startAtMainMenu(fight({{0, member("Aldo")}}, {}));
  openRoundMenu(*t);
  t->type("S");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ S M Acts ]")) << t->screenText();
  t->key("End");  // no skill chosen
  ASSERT_TRUE(t->waitGone("[ S M Acts ]"));
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Static M&M Actions ]"));
  t->waitQuiet();
  EXPECT_EQ(t->find("Press Any Key").first, -1);
  EXPECT_NE(t->find("[ Round Menu  RND : 1 ]").first, -1);
}

TEST(ManeuversE2E, StaticResultMessagesByBandAndAwardsForPartyMembersOnly) {
  // Influence 50. Totals: Ann 50 + 50 = 100, Ben 36 - 10 + 50 = 76 at
  // "4 Hard", Cat 35 - 10 + 50 = 75 at "4 Hard", the Orc 76 at "4 Hard".
  Combatant ann = member("Ann", "7"), ben = member("Ben", "7"), cat = member("Cat", "7"),
            orc = member("Orc", "7");
  // With equal skill, only roll, difficulty and roster side differ. The Orc plays the same turn as
  // Ben, so its missing award can come only from its being a monster.
  for (Combatant* c : {&ann, &ben, &cat, &orc}) c->influence = 50;
  std::strcpy(ann.targets, "0");
  std::strcpy(ben.targets, "1");
  std::strcpy(cat.targets, "2");
  std::strcpy(orc.targets, "A");
  LaunchOptions o = fight({{0, ann}, {1, ben}, {2, cat}}, {{10, orc}});
  addTables(o, {{"MM", "results_MM"}});
  auto t = startAtMainMenu(o);
  openRoundMenu(*t);
  t->type("I");
  t->key("Enter");

  // Ben and Cat sit on either side of the limit between 75 and 76, one point apart, so a shifted
  // limit changes one of their messages.
  const std::map<std::string, ManeuverTurn> turns = {
      {"Ann", {"I", "3", "50", "Msg : Keep talking with a +20 bonus"}},
      {"Ben", {"I", "4", "36", "Msg : They're listening ... keep going"}},
      {"Cat", {"I", "4", "35", "Msg : Failure. Wait 1 day"}},
      {"Orc", {"I", "4", "36", "Msg : They're listening ... keep going"}},
  };
  std::set<std::string> done;
  for (int i = 0; i < 4; ++i) {
    playManeuverForm(*t, " < Static M&M Result > ", turns, done);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(done.size(), 4u);
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();

  const std::string xp = experienceLines(*t);
  EXPECT_NE(xp.find("Ann:    5 = 5"), std::string::npos) << xp;    // 100 at "3 Medium"
  EXPECT_NE(xp.find("Ben:    30 = 30"), std::string::npos) << xp;  // 76 at "4 Hard"
  EXPECT_EQ(xp.find("Cat:"), std::string::npos) << xp;             // 75 earns nothing
  EXPECT_EQ(xp.find("Orc:"), std::string::npos) << xp;
}

TEST(ManeuversE2E, MovingManeuverPercentFumbleAndOffListDifficulty) {
  // results_MM: Medium gives 100 from 26 up, 95 from -25 to 25, 0 below.
  Combatant dan = member("Dan", "4"), eve = member("Eve", "4"), fay = member("Fay", "4"),
            gus = member("Gus", "4");
  std::strcpy(dan.targets, "0");
  std::strcpy(eve.targets, "1");
  std::strcpy(fay.targets, "2");
  std::strcpy(gus.targets, "3");
  LaunchOptions o = fight({{0, dan}, {1, eve}, {2, fay}, {3, gus}}, {});
  addTables(o, {{"MM", "results_MM"}});
  auto t = startAtMainMenu(o);
  openRoundMenu(*t);
  t->type("I");
  t->key("Enter");

  // No skill is set, so the roll alone picks the table row: 50 gives 100, 0 gives 95 and -50 gives
  // 0, shown as a fumble. Gus rolls 50 like Dan, so his blank message comes from the difficulty
  // alone.
  const std::map<std::string, ManeuverTurn> turns = {
      {"Dan", {nullptr, "3", "50", "Msg : M&M Result 100 %"}},
      {"Eve", {nullptr, "3", "0", "Msg : M&M Result 95 %"}},
      {"Fay", {nullptr, "3", "-50", "Msg : M&M Result  ---->>>  FUMBLE"}},
      {"Gus", {nullptr, nullptr, "50", ""}},  // -60 typed: no column
  };
  std::set<std::string> done;
  for (int i = 0; i < 4; ++i) {
    playManeuverForm(*t, " < M&M Result > ", turns, done);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(done.size(), 4u);
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();

  const std::string xp = experienceLines(*t);
  EXPECT_NE(xp.find("Dan:    5 = 5"), std::string::npos) << xp;
  // Even 95 percent earns nothing here; of the four only the full 100 is awarded.
  EXPECT_EQ(xp.find("Eve:"), std::string::npos) << xp;
  EXPECT_EQ(xp.find("Fay:"), std::string::npos) << xp;
  EXPECT_EQ(xp.find("Gus:"), std::string::npos) << xp;
}

// The form is 45 columns wide: a longer message is cut at its frame and
// stands whole on the walk-through line above; each message first wipes
// the one before, on the frame and on the line.
TEST(ManeuversE2E, MessagesStayInsideTheFormFrameAndWholeOnTheWalkLine) {
  Combatant ann = member("Ann", "7");
  std::strcpy(ann.targets, "0");
  LaunchOptions o = fight({{0, ann}}, {});
  addTables(o, {{"MM", "results_MM"}});
  auto t = startAtMainMenu(o);
  openRoundMenu(*t);
  t->type("I");
  t->key("Enter");
  const char* title = " < Static M&M Result > ";
  ASSERT_TRUE(t->waitFor(title)) << t->screenText();
  const int top = t->find(title).first;
  const std::string prompt = "  Ann @0  Difficulty Lvl :";  // written from column 1
  ASSERT_TRUE(t->waitFor("[ S M Acts ]")) << t->screenText();
  t->waitQuiet();
  t->key("Enter");  // "Perception", the first item
  ASSERT_TRUE(t->waitGone("[ S M Acts ]"));
  t->key("Tab");
  ASSERT_TRUE(t->waitFor("[ M&M Mods ]")) << t->screenText();
  t->type("3");
  t->key("Enter");
  ASSERT_TRUE(t->waitGone("[ M&M Mods ]"));
  t->key("Tab");
  t->key("^E");
  t->type("80");  // Perception 0 at "3 Medium": 80, a partial success
  t->key("Tab");
  const std::string partial = "Msg : Some info, unaware missed something. Wait 1 hr";
  ASSERT_TRUE(t->waitFor(partial)) << t->screenText();
  t->waitQuiet();
  // The 52-character message keeps its first 42, up to "something.", which with two frame cells
  // before and one after fill the 45 columns.
  EXPECT_EQ(t->text(top + 2, 10, 45), "╚═" + partial.substr(0, 42) + "╝") << t->screenText();
  EXPECT_EQ(t->row(top - 1), prompt + " " + partial);

  // Going back to the roll and leaving it again works out a second result in the same open form,
  // which is what puts the wiping to the test.
  t->key("Up");  // back to Roll
  t->key("^E");
  t->type("20");  // a failure
  t->key("Tab");
  const std::string failure = "Msg : Nothing to be gathered, wait 1 day";
  ASSERT_TRUE(t->waitFor(failure)) << t->screenText();
  t->waitQuiet();
  // The new message has 40 characters, two fewer than the frame can hold, so two cells of the old
  // text must turn back into frame line.
  EXPECT_EQ(t->text(top + 2, 10, 45), "╚═" + failure + "══╝") << t->screenText();
  // The walk line must be the bare prompt again: this message fits the frame, so it is not
  // repeated above, and nothing of the longer one may remain.
  EXPECT_EQ(t->row(top - 1), prompt);
  t->key("Enter");
  EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
}
