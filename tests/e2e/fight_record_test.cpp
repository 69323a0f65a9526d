// The fight record beside the battle log, from two fights played by keys
// with attack tables, one in each mode: a spell with a secondary critical,
// a weapon's secondary critical, a maneuver looked up in the form, an
// opportunity action, a stun, a kill, a trigger falling due and Undo RND.
// The record is read back event by event and held against what the screen
// showed; "skirmora-data report" of it against a ledger kept by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fight_steps.h"
#include "harness/fixtures.h"
#include "harness/table_fixtures.h"

namespace {

using namespace fight;
using Json = nlohmann::json;

#define STEP(x) ASSERT_NO_FATAL_FAILURE(x)

constexpr const char* kResult = " < Attack Result > ";
constexpr const char* kSecondary = " < Secondary Crit Result > ";
// Screen columns of the values of the table form and the secondary form.
constexpr int kAttk = 16, kHits = 35, kCritLetter = 75, kSecRoll = 16, kSecLetter = 65;

void text(char* field, size_t size, const char* value) {
  std::memset(field, 0, size);
  std::strncpy(field, value, size - 1);
}
#define SET(field, value) text(field, sizeof field, value)

// The fight's combatants: the knight's "PS" gives a slash secondary at the
// puncture's severity, the mage's Ice Bolt a cold one two severities
// lower; the orc is the one who falls.
Combatant member(const char* name, int level, const char* armor, int hits) {
  Combatant c{};
  SET(c.name, name);
  c.level = static_cast<int16_t>(level);
  SET(c.armor, armor);
  c.maxHits = c.curHits = static_cast<int16_t>(hits);
  return c;
}

std::string fightParty(bool initiative) {
  Combatant knight = member("Knight", 4, "Ch", 60);
  SET(knight.meleeWeapon, "1E");
  SET(knight.meleeCrit, "PS");
  knight.meleeOb = knight.curOb = 80;
  knight.baseDb = knight.curDb = 20;
  knight.maxMm = knight.curMm = 20;
  knight.meleeInit = 15;
  knight.curInit = 5;
  SET(knight.action, "5A");
  SET(knight.targets, "A");
  Combatant mage = member("Mage", 5, "No", 40);
  mage.curInit = 3;
  SET(mage.action, "1I");
  SET(mage.targets, "A");
  Combatant scout = member("Scout", 2, "SL", 30);
  scout.maxMm = scout.curMm = 10;
  scout.perception = 10;
  scout.curInit = 7;
  SET(scout.action, initiative ? "7" : "4");
  SET(scout.targets, "2");
  Combatant archer = member("Archer", 3, "SL", 40);
  SET(archer.missileWeapon, "Ms");
  SET(archer.missileCrit, "P");
  archer.missileOb = archer.curOb = 60;
  archer.missileInit = 12;
  archer.maxMm = archer.curMm = 40;
  // Held for the attack phase, or waiting for "Opp Acts".
  SET(archer.action, initiative ? "O2" : "52");
  SET(archer.targets, initiative ? "" : "A");
  return partyFile({knight, mage, scout, archer});
}

std::string fightMonsters() {
  Combatant orc = member("Orc", 2, "No", 80);
  SET(orc.meleeWeapon, "1E");
  SET(orc.meleeCrit, "S");
  orc.meleeOb = orc.curOb = 40;
  orc.baseDb = orc.curDb = 10;
  orc.curInit = 5;
  orc.size = 'M';
  SET(orc.action, "5A");
  SET(orc.targets, "0");
  Combatant wolf = member("Wolf", 1, "No", 30);
  SET(wolf.meleeWeapon, "1E");
  SET(wolf.meleeCrit, "S");
  wolf.meleeOb = wolf.curOb = 30;
  wolf.meleeInit = 12;
  wolf.curInit = 1;
  wolf.size = 'M';
  SET(wolf.action, "5A");
  SET(wolf.targets, "1");
  return monsterFile({orc, wolf});
}

std::unique_ptr<Terminal> startFight(bool initiative) {
  LaunchOptions o;
  o.fakeTime = "2026-03-03 09:00:00";
  o.args = {"/t", "/l", "fight.pty", "fight.mon"};
  if (initiative) o.args.insert(o.args.begin(), "/i");
  o.env["SKRMLOG"] = "battle.log";
  o.files["fight.pty"] = fightParty(initiative);
  o.files["fight.mon"] = fightMonsters();
  addTableFixtures(o, {"1E", "CP", "CS", "1O", "CI", "CO", "MM"});
  o.files["tab_Ms.dat"] = tableFixtureBytes("1E");
  return startAtMainMenu(o);
}

std::string valueAt(Terminal& t, const char* title, int col, int width = 3) {
  const int top = t.find(title).first;
  std::string v = top < 0 ? "" : t.text(top + 1, col, width);
  while (!v.empty() && v.back() == ' ') v.pop_back();
  return v;
}

// The Roll Adj at the end of the walk line that starts with `start`.
int rollAdjOf(Terminal& t, const std::string& start) {
  for (int i = 0; i < 100; ++i) {
    for (int r = 0; r < t.rows(); ++r) {
      const std::string row = t.row(r);
      const size_t at = row.find("Roll Adj : ");
      if (row.rfind(start, 0) == 0 && at != std::string::npos)
        return std::stoi(row.substr(at + 11));
    }
    t.waitQuiet(20, 100);
  }
  ADD_FAILURE() << "no line " << start << "\n" << t.screenText();
  return 0;
}

// --- What the screen showed, step by step ------------------------------------

struct Shown {
  std::string what, actor, target;
  int adjustment = 0;                 // Roll Adj of an attack
  int hits = 0;                       // the Hits the form held when it closed
  std::string crit;                   // and its critical letter
  std::vector<std::string> messages;  // the critical messages, primary first
};

// The knight's blow: 130 against no armour is 14E; the puncture critical
// at 70 + 20 for E is 16 hits, the slash secondary at E and 50 + 20 is 3.
void knightsBlow(Terminal& t, std::vector<Shown>& shown, const std::string& db) {
  const std::string line = "  Knight(OB 80/1E) -> (A) Orc(DB " + db + "/No)";
  ASSERT_TRUE(waitForLine(t, line + rollAdj(70))) << t.screenText();
  STEP(fight::enterOver(t, 130));
  EXPECT_EQ(valueAt(t, kResult, kCritLetter, 1), "E");
  STEP(fight::enterOver(t, 70));
  EXPECT_TRUE(fight::formMessage(t, kResult, "Msg : Puncture 81-100: grievous wound."))
      << t.screenText();
  ASSERT_TRUE(t.waitFor(kSecondary)) << t.screenText();
  t.waitQuiet(60, 1000);
  EXPECT_EQ(valueAt(t, kSecondary, kSecLetter, 1), "E");
  STEP(fight::enterOver(t, 50));
  EXPECT_TRUE(fight::formMessage(t, kSecondary, "Msg : Slash 51-80: staggering blow."))
      << t.screenText();
  t.key("End");
  ASSERT_TRUE(t.waitGone(kSecondary)) << t.screenText();
  t.waitQuiet(60, 1000);
  EXPECT_EQ(valueAt(t, kResult, kHits), "33") << t.screenText();
  shown.push_back({"melee",
                   "Knight",
                   "Orc",
                   70,
                   33,
                   "E",
                   {"Puncture 81-100: grievous wound.", "Slash 51-80: staggering blow."}});
  t.key("End");
}

// The mage's Ice Bolt: 100 against no armour is 9C; the ice critical at
// 40 adds 31; the cold secondary, two severities lower (A), starts from
// that roll and finds nothing at 40 - 20.
void magesBolt(Terminal& t, std::vector<Shown>& shown, bool openOpportunity) {
  STEP(answerPrompt(t, "  Mage -> (A) Orc(No). Chrg # 0. Base RR : 65. Spell lvl:", "3"));
  ASSERT_TRUE(t.waitFor(kResult)) << t.screenText();
  if (openOpportunity) {
    // The archer's chance: "Opp Acts" of the Help Menu starts his shot.
    STEP(inRoundHelp(t, "O", "[ Initiate Opportunity Actions ]"));
    t.waitQuiet(60, 1000);
    EXPECT_EQ(t.text(2, 31, 2), "O2") << t.screenText();
    skip(t);
    fill(t, "A");
    t.key("End");
    ASSERT_TRUE(t.waitGone("[ Initiate Opportunity Actions ]")) << t.screenText();
    runItem(t, "E");
    ASSERT_TRUE(t.waitGone("[ Help Menu ]")) << t.screenText();
    t.waitQuiet(60, 1000);
  }
  STEP(fight::enterOver(t, 100));
  EXPECT_EQ(valueAt(t, kResult, kCritLetter, 1), "C");
  STEP(fight::enterOver(t, 40));
  ASSERT_TRUE(t.waitFor(kSecondary)) << t.screenText();
  t.waitQuiet(60, 1000);
  EXPECT_EQ(valueAt(t, kSecondary, kSecLetter, 1), "A");
  EXPECT_EQ(valueAt(t, kSecondary, kSecRoll), "40");
  t.key("Tab");
  EXPECT_TRUE(fight::formMessage(t, kSecondary, "Msg : Other 0-20: no extra effect."))
      << t.screenText();
  t.key("End");
  ASSERT_TRUE(t.waitGone(kSecondary)) << t.screenText();
  t.waitQuiet(60, 1000);
  EXPECT_EQ(valueAt(t, kResult, kHits), "40") << t.screenText();
  shown.push_back({"spell",
                   "Mage",
                   "Orc",
                   0,
                   40,
                   "C",
                   {"Ice 21-50: light blow.", "Other 0-20: no extra effect."}});
  t.key("End");
}

// The archer's shot: 90 in the missile table against no armour is 7C, the
// puncture critical at 10 adds nothing.
void archersShot(Terminal& t, std::vector<Shown>& shown, const std::string& db) {
  ASSERT_TRUE(
      waitForLine(t, "  Archer(OB 60) -> (A) Orc(DB " + db + "/No). Chrg # 0.  Roll Adj : 50"))
      << t.screenText();
  STEP(fight::enterOver(t, 90));
  STEP(fight::enterOver(t, 10));
  EXPECT_TRUE(fight::formMessage(t, kResult, "Msg : Puncture 0-20: no extra effect."))
      << t.screenText();
  EXPECT_EQ(valueAt(t, kResult, kHits), "7");
  shown.push_back({"missile", "Archer", "Orc", 50, 7, "C", {"Puncture 0-20: no extra effect."}});
  t.key("End");
}

// The wolf at the mage: its own roll is in the Roll Adj; the game master
// adds a 30 for 60, 5 hits without a critical.
void wolfsBite(Terminal& t, std::vector<Shown>& shown) {
  const int adj = rollAdjOf(t, " (B) Wolf(OB 30/1E) ->  Mage(DB 0/No)");
  ASSERT_TRUE(t.waitFor(kResult)) << t.screenText();
  EXPECT_EQ(valueAt(t, kResult, kAttk), std::to_string(adj));
  STEP(fight::enterOver(t, 60));
  EXPECT_EQ(valueAt(t, kResult, kHits), "5") << t.screenText();
  shown.push_back({"melee", "Wolf", "Mage", adj, 5, "", {}});
  t.key("End");
}

void triggerFallsDue(Terminal& t) {
  ASSERT_TRUE(t.waitFor("--< TRIGGERS - COMPLETED >--")) << t.screenText();
  EXPECT_TRUE(waitForLine(t, "Horns sound")) << t.screenText();
  ASSERT_TRUE(t.waitFor("Any key to continue")) << t.screenText();
  t.type(" ");
}

// Round 2 is the wolf's alone; it is then taken back.
void roundTwoAndUndo(Terminal& t, std::vector<Shown>& shown, bool initiative) {
  STEP(recordActions(t, "P",
                     {{'0', {"E None"}}, {'1', {"E None"}}, {'2', {"E None"}}, {'3', {"E None"}}},
                     initiative));
  runItem(t, "I");
  STEP(wolfsBite(t, shown));
  ASSERT_TRUE(t.waitFor("[ Round Menu  RND : 3 ]")) << t.screenText();
  t.waitQuiet(60, 1000);
  t.type("U");
  ASSERT_TRUE(t.waitFor("Undo RND 2 (Y/N)")) << t.screenText();
  t.type("Y");
  ASSERT_TRUE(t.waitFor("[ Round Menu  RND : 2 ]")) << t.screenText();
  STEP(leaveMenu(t, "[ Round Menu  RND : 2 ]"));
}

// --- The record read back ------------------------------------------------------

std::vector<Json> readRecord(Terminal& t) {
  std::vector<Json> events;
  const std::string text = t.readFile("battle.log.jsonl");
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    events.push_back(Json::parse(text.substr(at, end - at)));
    at = end + 1;
  }
  return events;
}

std::string nameIn(const Json& e, const char* key) {
  return e.contains(key) && e[key].contains("name") ? e[key]["name"].get<std::string>() : "";
}

// Each event as "type what actor>target", the parts it has.
std::string summary(const Json& e) {
  std::string s = e["type"].get<std::string>();
  if (e.contains("what")) s += " " + e["what"].get<std::string>();
  for (const char* key : {"actor", "by", "killer"})
    if (e.contains(key)) s += " " + nameIn(e, key) + ">";
  for (const char* key : {"target", "victim"})
    if (e.contains(key)) s += (s.back() == '>' ? "" : " >") + nameIn(e, key);
  if (e.contains("round") && e["type"] != "record")
    s += " @" + std::to_string(e["round"].get<int>());
  return s;
}

// The actions of the record against what the screen showed of them.
void expectActionsAsShown(const std::vector<Json>& events, const std::vector<Shown>& shown) {
  size_t next = 0;
  for (const Json& e : events) {
    if (e["type"] != "action" || !e.contains("result")) continue;
    ASSERT_LT(next, shown.size()) << e.dump();
    const Shown& s = shown[next++];
    SCOPED_TRACE(s.actor + " at " + s.target);
    EXPECT_EQ(e["what"], s.what);
    EXPECT_EQ(nameIn(e, "actor"), s.actor);
    EXPECT_EQ(nameIn(e, "target"), s.target);
    if (e.contains("attack")) {
      EXPECT_EQ(e["attack"]["adjustment"], s.adjustment);
    }
    EXPECT_EQ(e["result"]["hits"], s.hits);
    EXPECT_EQ(e["result"]["critLetter"], s.crit.empty() ? Json(nullptr) : Json(s.crit));
    std::vector<std::string> messages;
    for (const Json& c : e.value("criticals", Json::array())) messages.push_back(c["message"]);
    EXPECT_EQ(messages, s.messages);
  }
  EXPECT_EQ(next, shown.size());
}

// The report's figures of one combatant.
struct Ledger {
  int attacks = 0, hitsDealt = 0, hitsTaken = 0, kills = 0, spellsCast = 0;
  std::vector<int> critsDealt = {0, 0, 0, 0, 0}, critsTaken = {0, 0, 0, 0, 0};
  Json experience = nullptr;
};

void expectReport(Terminal& t, const std::map<std::string, Ledger>& ledger,
                  const std::vector<std::string>& acted) {
  const ToolRun r = runSkirmoraData({"report", "--json", "battle.log.jsonl"}, t.dir());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const Json report = Json::parse(r.out);
  ASSERT_EQ(report["rounds"].size(), 1u) << r.out;
  std::vector<std::string> names;
  for (const Json& n : report["rounds"][0]["acted"]) names.push_back(n["name"]);
  EXPECT_EQ(names, acted);
  ASSERT_EQ(report["rounds"][0]["fell"].size(), 1u);
  EXPECT_EQ(report["rounds"][0]["fell"][0]["name"], "Orc");
  ASSERT_EQ(report["undone"].size(), 1u);
  EXPECT_EQ(report["undone"][0]["round"], 2);
  ASSERT_EQ(report["combatants"].size(), ledger.size());
  const char* letters[] = {"A", "B", "C", "D", "E"};
  for (const Json& c : report["combatants"]) {
    const std::string name = c["name"];
    SCOPED_TRACE(name);
    ASSERT_TRUE(ledger.count(name));
    const Ledger& l = ledger.at(name);
    EXPECT_EQ(c["attacks"], l.attacks);
    EXPECT_EQ(c["hitsDealt"], l.hitsDealt);
    EXPECT_EQ(c["hitsTaken"], l.hitsTaken);
    EXPECT_EQ(c["kills"], l.kills);
    EXPECT_EQ(c["spellsCast"], l.spellsCast);
    for (size_t k = 0; k < 5; ++k) {
      EXPECT_EQ(c["criticalsDealt"][letters[k]], l.critsDealt[k]) << letters[k];
      EXPECT_EQ(c["criticalsTaken"][letters[k]], l.critsTaken[k]) << letters[k];
    }
    EXPECT_EQ(c["experience"], l.experience);
  }
}

void quit(Terminal& t) {
  STEP(openMenu(t, "Q", "Are You Sure (Y/N)"));
  t.type("Y");
  EXPECT_EQ(t.waitExit(), 0);
}

// By hand: who dealt what to whom in round 1 (round 2 is taken back).
std::map<std::string, Ledger> roundOneLedger() {
  std::map<std::string, Ledger> l;
  l["Knight"] = {.attacks = 1, .hitsDealt = 33, .kills = 0, .critsDealt = {0, 0, 0, 0, 2}};
  l["Mage"] = {.hitsDealt = 40, .hitsTaken = 5, .spellsCast = 1, .critsDealt = {1, 0, 1, 0, 0}};
  l["Scout"] = {};
  l["Archer"] = {.attacks = 1, .hitsDealt = 7, .critsDealt = {0, 0, 1, 0, 0}};
  l["Orc"] = {.hitsTaken = 80, .critsTaken = {1, 0, 2, 0, 2}};
  l["Wolf"] = {.attacks = 1, .hitsDealt = 5};
  return l;
}

TEST(FightRecord, PhaseModeAsTheScreenShowedIt) {
  auto t = startFight(false);
  STEP(enterTrigger(*t, 1, "Horns sound"));
  STEP(openRoundMenu(*t, 1));
  runItem(*t, "I");
  std::vector<Shown> shown;
  ASSERT_TRUE(t->waitFor("--< Spells >--")) << t->screenText();
  STEP(magesBolt(*t, shown, false));
  // The scout's M&M: medium (0), 50 finds 70 % in the table: no success.
  ASSERT_TRUE(t->waitFor("  Scout @0  Difficulty Lvl :")) << t->screenText();
  ASSERT_TRUE(t->waitFor(" < M&M Result > ")) << t->screenText();
  STEP(pick(*t, "[ M&M Mods ]", "3 Medium"));
  t->waitQuiet(60, 1000);
  skip(*t);
  STEP(fight::enterOver(*t, 50));
  EXPECT_TRUE(fight::formMessage(*t, " < M&M Result > ", "Msg : M&M Result 70 %"))
      << t->screenText();
  t->key("End");
  // The held shot goes first in the attack phase (the better M&M); both
  // count as attackers of the orc, whose DB shows split.
  ASSERT_TRUE(t->waitFor("--< Attack >--")) << t->screenText();
  STEP(archersShot(*t, shown, "10+0+0"));
  STEP(knightsBlow(*t, shown, "10+0+0"));
  STEP(confirmDeath(*t, "Orc"));
  STEP(wolfsBite(*t, shown));
  STEP(triggerFallsDue(*t));
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  STEP(roundTwoAndUndo(*t, shown, false));

  // The calculator's figures go into the record as they stand.
  STEP(openMenu(*t, "C", "EXPERIENCE CALCULATOR"));
  EXPECT_FALSE(waitForLines(*t, {"Knight:    0 + 50:A + K:A = 50", "Mage:    105 + 30:A = 135",
                                 "Archer:    0 + 30:A = 30", "Kill Points:", "Knight:   30",
                                 "Grand Total : 245"})
                   .empty())
      << t->screenText();
  ASSERT_TRUE(t->waitFor("Clear XP (Y/N) :")) << t->screenText();
  t->type("N");
  ASSERT_TRUE(t->waitFor("Press Any Key")) << t->screenText();
  t->type(" ");
  ASSERT_TRUE(t->waitGone("EXPERIENCE CALCULATOR")) << t->screenText();
  STEP(quit(*t));

  const std::vector<Json> events = readRecord(*t);
  std::vector<std::string> got;
  for (const Json& e : events) got.push_back(summary(e));
  EXPECT_EQ(got, (std::vector<std::string>{"record",
                                           "load",
                                           "load",
                                           "round_start @1",
                                           "action spell Mage>Orc @1",
                                           "hits Mage>Orc @1",
                                           "action maneuver Scout>Scout @1",
                                           "action missile Archer>Orc @1",
                                           "hits Archer>Orc @1",
                                           "action melee Knight>Orc @1",
                                           "hits Knight>Orc @1",
                                           "stun Knight>Orc @1",
                                           "death Knight>Orc @1",
                                           "kill Knight>Orc @1",
                                           "action melee Wolf>Mage @1",
                                           "hits Wolf>Mage @1",
                                           "trigger @1",
                                           "round_end @1",
                                           "round_start @2",
                                           "action melee Wolf>Mage @2",
                                           "hits Wolf>Mage @2",
                                           "round_end @2",
                                           "undo @2",
                                           "experience"}));
  STEP(expectActionsAsShown(events, shown));
  EXPECT_EQ(events[3]["mode"], "phase");
  EXPECT_EQ(events[3]["order"][0]["name"], "Mage");
  EXPECT_EQ(events[3]["order"][0]["phase"], 1);
  EXPECT_EQ(events[6]["maneuver"]["rolls"][0]["result"], 70);
  EXPECT_EQ(events[6]["maneuver"]["succeeded"], false);
  EXPECT_EQ(events[4]["spell"]["baseRR"], 65);
  EXPECT_EQ(events[4]["spell"]["spellLevel"], 3);
  EXPECT_EQ(events[4]["lookup"]["table"], "1O");
  EXPECT_EQ(events[4]["criticals"][1]["pass"], "secondary");
  EXPECT_EQ(events[4]["criticals"][1]["table"], "CO");
  EXPECT_EQ(events[9]["lookup"]["row"], Json::array({121, 150}));
  EXPECT_EQ(events[10]["before"], 33);
  EXPECT_EQ(events[10]["after"], 0);
  EXPECT_EQ(events[11]["rounds"], 2);
  EXPECT_EQ(events[16]["description"], "Horns sound");
  EXPECT_EQ(events[17]["combatants"][4]["status"], "dead");
  EXPECT_EQ(events[23]["grandTotal"], 245);

  std::map<std::string, Ledger> ledger = roundOneLedger();
  ledger["Knight"].kills = 1;
  ledger["Knight"].experience = 50 + 30;
  ledger["Mage"].experience = 135;
  ledger["Archer"].experience = 30;
  STEP(expectReport(*t, ledger, {"Mage", "Scout", "Archer", "Knight", "Wolf"}));
}

TEST(FightRecord, InitiativeModeAsTheScreenShowedIt) {
  auto t = startFight(true);
  STEP(enterTrigger(*t, 1, "Horns sound"));
  STEP(openRoundMenu(*t, 1));
  runItem(*t, "I");
  std::vector<Shown> shown;
  // Keys: the knight 104, the mage 88, the scout 87, the orc 78, the wolf
  // 77; the archer waits, outside the order. Only the knight attacks the
  // orc so far: its DB is not split.
  STEP(knightsBlow(*t, shown, "10"));
  STEP(magesBolt(*t, shown, true));
  // The started shot comes right after the mage's turn, and kills.
  STEP(archersShot(*t, shown, "10"));
  STEP(confirmDeath(*t, "Orc"));
  // The scout's perception: 80 + 10 at medium is 90, some information.
  ASSERT_TRUE(t->waitFor("  Scout @0  Difficulty Lvl :")) << t->screenText();
  ASSERT_TRUE(t->waitFor(" < Static M&M Result > ")) << t->screenText();
  STEP(pick(*t, "[ S M Acts ]", "Perception"));
  skip(*t);
  STEP(pick(*t, "[ M&M Mods ]", "3 Medium"));
  skip(*t);
  STEP(fight::enterOver(*t, 80));
  EXPECT_TRUE(fight::formMessage(*t, " < Static M&M Result > ", "Msg : Some info"))
      << t->screenText();
  t->key("End");
  STEP(wolfsBite(*t, shown));
  STEP(triggerFallsDue(*t));
  ASSERT_TRUE(t->waitFor("[ Round Menu  RND : 2 ]")) << t->screenText();
  STEP(roundTwoAndUndo(*t, shown, true));
  STEP(quit(*t));

  const std::vector<Json> events = readRecord(*t);
  std::vector<std::string> got;
  for (const Json& e : events) got.push_back(summary(e));
  EXPECT_EQ(got, (std::vector<std::string>{"record",
                                           "load",
                                           "load",
                                           "round_start @1",
                                           "action melee Knight>Orc @1",
                                           "hits Knight>Orc @1",
                                           "stun Knight>Orc @1",
                                           "opportunity_start @1",
                                           "action spell Mage>Orc @1",
                                           "hits Mage>Orc @1",
                                           "action missile Archer>Orc @1",
                                           "hits Archer>Orc @1",
                                           "death Archer>Orc @1",
                                           "kill Archer>Orc @1",
                                           "action static_maneuver Scout>Scout @1",
                                           "action melee Wolf>Mage @1",
                                           "hits Wolf>Mage @1",
                                           "trigger @1",
                                           "round_end @1",
                                           "round_start @2",
                                           "action melee Wolf>Mage @2",
                                           "hits Wolf>Mage @2",
                                           "round_end @2",
                                           "undo @2"}));
  STEP(expectActionsAsShown(events, shown));
  const Json& start = events[3];
  EXPECT_EQ(start["mode"], "initiative");
  std::vector<std::pair<std::string, int>> order;
  for (const Json& e : start["order"]) order.push_back({e["name"], e["initiative"]});
  EXPECT_EQ(order, (std::vector<std::pair<std::string, int>>{
                       {"Knight", 104}, {"Mage", 88}, {"Scout", 87}, {"Orc", 78}, {"Wolf", 77}}));
  EXPECT_EQ(events[7]["started"][0]["name"], "Archer");
  EXPECT_EQ(events[7]["started"][0]["targets"], "A");
  EXPECT_EQ(events[10]["code"], "O2");
  EXPECT_EQ(events[14]["maneuver"]["skill"], "P");
  EXPECT_EQ(events[14]["maneuver"]["result"], 90);
  EXPECT_EQ(events[14]["maneuver"]["band"], "PS");
  EXPECT_EQ(events[14]["award"], 5);

  std::map<std::string, Ledger> ledger = roundOneLedger();
  ledger["Archer"].kills = 1;
  STEP(expectReport(*t, ledger, {"Knight", "Mage", "Archer", "Scout", "Wolf"}));
}

}  // namespace
