#include "round/fight_events.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "files/table_text.h"
#include "round/sequence.h"

namespace {

using Json = nlohmann::json;

struct Scene {
  Roster roster{};
  CombatState state;
  SystemConfig config;
  Scene() {
    clearRoster(roster);
    clearRoundOrder(state);
  }
  Combatant& add(int slot, const char* name, const char* action, const char* targets) {
    Combatant& c = roster[slot];
    std::strncpy(c.name, name, sizeof c.name - 1);
    std::strncpy(c.action, action, sizeof c.action - 1);
    std::strncpy(c.targets, targets, sizeof c.targets - 1);
    std::memcpy(c.armor, "No", 3);
    c.maxHits = c.curHits = 50;
    return c;
  }
};

// Every line is one JSON object, ASCII only, with its type first.
Json parsed(const std::string& line, const char* type) {
  EXPECT_EQ(line.find('\n'), std::string::npos);
  for (const unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << line;
  EXPECT_EQ(line.rfind(std::string("{\"type\":\"") + type + "\"", 0), 0u) << line;
  return Json::parse(line);
}

TEST(FightEvents, NamesKeepEveryByteAndStayValidJson) {
  Scene s;
  s.add(0, "Bj\xc3\xb6rn", "5A", "A");       // UTF-8 stays as it is
  s.add(10, "Orc \x1b]2;x\x07", "5A", "0");  // control bytes become \u escapes
  s.add(11, "Ren\xe9", "0", "");             // any other byte is read as Latin-1
  const Json j = parsed(events::death(s.roster, 1, 10, 0), "death");
  EXPECT_EQ(j["target"]["name"], "Bj\xc3\xb6rn");
  EXPECT_EQ(j["by"]["name"], "Orc \x1b]2;x\x07");
  EXPECT_EQ(j["by"]["id"], "A");
  EXPECT_EQ(j["by"]["slot"], 10);
  EXPECT_NE(events::death(s.roster, 1, 10, 0).find("Orc \\u001b]2;x\\u0007"), std::string::npos);
  EXPECT_EQ(parsed(events::death(s.roster, 1, 0, 11), "death")["target"]["name"], "Ren\xc3\xa9");
}

// In phase mode the walk builds each phase's order as it comes to it; the
// record has them all at the round's start, worked out on copies.
TEST(FightEvents, RoundStartListsEveryPhaseInWalkOrderAndChangesNothing) {
  Scene s;
  s.add(0, "Archer", "2A", "A").maxMm = 10;
  s.add(1, "Mage", "1S", "A");
  s.add(2, "Swift", "2A", "A").maxMm = 40;
  s.add(10, "Orc", "5A", "0");
  s.add(11, "Idle", "0", "");
  const Roster rosterBefore = s.roster;
  const std::array<int16_t, kOrderPositions> orderBefore = s.state.roundOrder;
  const std::vector<events::OrderEntry> order = events::roundOrder(s.roster, s.state, s.config);
  EXPECT_EQ(std::memcmp(&rosterBefore, &s.roster, sizeof rosterBefore), 0);
  EXPECT_EQ(s.state.roundOrder, orderBefore);
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 2}, {0, 2}, {10, 5}};
  ASSERT_EQ(order.size(), expected.size());
  for (size_t i = 0; i < order.size(); ++i)
    EXPECT_EQ(std::make_pair(order[i].slot, order[i].phase), expected[i]) << i;

  const Json j = parsed(events::roundStart(s.roster, s.state, s.config, order, {}), "round_start");
  EXPECT_EQ(j["mode"], "phase");
  EXPECT_EQ(j["order"][1]["name"], "Swift");
  EXPECT_EQ(j["order"][1]["phase"], 2);
  EXPECT_EQ(j["combatants"].size(), 5u);
  EXPECT_EQ(j["combatants"][4]["hits"], 50);

  // Initiative mode reads the order built for the round, with its keys.
  s.config.useInitiatives = 1;
  s.roster[10].curInit = 5;
  s.roster[0].curInit = 9;
  buildSequence(s.roster, s.state, s.config, 0);
  const std::vector<events::OrderEntry> byKey = events::roundOrder(s.roster, s.state, s.config);
  ASSERT_EQ(byKey.size(), 2u);
  const Json k = parsed(events::roundStart(s.roster, s.state, s.config, byKey, {1}), "round_start");
  EXPECT_EQ(k["mode"], "initiative");
  EXPECT_EQ(k["order"][0]["initiative"], s.roster[byKey[0].slot].curInit);
  EXPECT_EQ(k["leftOut"][0]["name"], "Mage");
}

TEST(FightEvents, RoundEndGivesEachStatusAndTheBleedingLost) {
  Scene s;
  s.add(0, "Hale", "5A", "A");
  s.add(1, "Dazed", "9", "A").stunned = 2;
  s.add(2, "Out", "IN", "");
  s.add(10, "Corpse", "IN", "").curHits = -3;
  Roster before = s.roster;
  before[0].bleeding = 3;
  s.roster[0].curHits = 47;
  const Json j = parsed(events::roundEnd(before, s.roster, 4), "round_end");
  EXPECT_EQ(j["round"], 4);
  const char* statuses[] = {"acting", "stunned", "down", "dead"};
  ASSERT_EQ(j["combatants"].size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(j["combatants"][i]["status"], statuses[i]) << i;
  EXPECT_EQ(j["combatants"][0]["bled"], 3);
  EXPECT_EQ(j["combatants"][0]["hits"], 47);
  EXPECT_EQ(j["combatants"][1]["stunned"], 2);
}

TEST(FightEvents, CleanNamesWhoMovedWhereAndWhoWent) {
  Scene s;
  s.add(10, "Orc", "IN", "").curHits = -1;
  s.add(11, "Orc", "5A", "0");
  s.add(12, "Warg", "IN", "").curHits = -5;
  s.add(13, "Troll", "5A", "0");
  Roster after = s.roster;
  const SlotMoves moves = cleanMonsterRecords(after);
  const Json j = parsed(events::clean(s.roster, after, moves), "clean");
  ASSERT_EQ(j["moved"].size(), 2u);
  EXPECT_EQ(j["moved"][0]["from"]["id"], "B");
  EXPECT_EQ(j["moved"][0]["to"]["id"], "A");
  EXPECT_EQ(j["moved"][1]["from"]["name"], "Troll");
  EXPECT_EQ(j["moved"][1]["to"]["id"], "B");
  ASSERT_EQ(j["removed"].size(), 2u);
  EXPECT_EQ(j["removed"][0]["id"], "A");
  EXPECT_EQ(j["removed"][1]["name"], "Warg");
}

std::vector<uint8_t> fixture(const std::string& name) {
  std::ifstream in(std::string(SKIRMORA_SOURCE_DIR) + "/tests/fixtures/tables/" + name + ".txt");
  std::stringstream text;
  text << in.rdbuf();
  return buildTableFromText(text.str(), name).bytes;
}

// A table attack as the record keeps it: the line's parts, the row the
// total found, each critical look-up with the secondary marked, and the
// result that was applied.
TEST(FightEvents, ATableAttackNamesItsPartsRowsAndBothCriticals) {
  Scene s;
  Combatant& knight = s.add(0, "Knight", "5A", "A");
  std::memcpy(knight.meleeWeapon, "1E", 3);
  std::memcpy(knight.meleeCrit, "PS", 3);
  knight.curOb = 90;
  s.add(10, "Orc", "5A", "0").curDb = 10;
  s.roster[10].attackersThisRound = 1;
  TableSet tables;
  const char* codes[] = {"1E", "CP", "CS"};
  for (size_t i = 0; i < 3; ++i) {
    std::memcpy(tables.entries[i].code, codes[i], 2);
    tables.entries[i].data = fixture(codes[i]);
  }
  const AttackFigures f = attackFigures(s.roster, s.state, 0, 10, 1);
  events::ActionRecord rec;
  rec.round = 2;
  rec.phase = 5;
  rec.actor = 0;
  rec.target = 10;
  rec.what = "melee";
  rec.hasAttack = true;
  rec.attack = events::attackParts(s.roster, s.state, 0, 10, 1, f);
  rec.tables = true;

  AttackResult& r = s.state.attack;
  r.attackTotal = static_cast<int16_t>(f.adjustment + 50);  // 130: No armour, 14E
  rec.lookups.attack =
      resolveAttackTotal(r, s.state.baseRR, knight, 0, s.roster[10], 10, tables, s.state.random);
  r.critRoll = 70;
  rec.lookups.criticals.push_back(resolveCritRoll(r, knight, s.roster[10], s.config, tables));
  r.secondary.critRoll = 50;
  rec.lookups.criticals.push_back(resolveCritRoll(r, knight, s.roster[10], s.config, tables));
  combineSecondary(r);
  rec.hasResult = true;
  rec.result = r;

  const Json j = parsed(events::action(s.roster, rec), "action");
  EXPECT_EQ(j["what"], "melee");
  EXPECT_EQ(j["phase"], 5);
  EXPECT_EQ(j["code"], "5A");
  EXPECT_EQ(j["attack"]["ob"], 90);
  EXPECT_EQ(j["attack"]["db"], 10);
  EXPECT_EQ(j["attack"]["adjustment"], 80);
  EXPECT_TRUE(j["attack"]["roll"].is_null()) << "a party member rolls for himself";
  EXPECT_EQ(j["lookup"]["typedTotal"], 130);
  EXPECT_EQ(j["lookup"]["table"], "1E");
  EXPECT_EQ(j["lookup"]["row"], Json::array({121, 150}));
  EXPECT_EQ(j["lookup"]["rowHits"], 14);
  EXPECT_EQ(j["lookup"]["rowCrit"], "E");
  ASSERT_EQ(j["criticals"].size(), 2u);
  EXPECT_EQ(j["criticals"][0]["pass"], "primary");
  EXPECT_EQ(j["criticals"][0]["table"], "CP");
  EXPECT_EQ(j["criticals"][0]["adjustedRoll"], 90);  // E adds 20
  EXPECT_EQ(j["criticals"][0]["hits"], 16);
  EXPECT_EQ(j["criticals"][0]["message"], "Puncture 81-100: grievous wound.");
  EXPECT_EQ(j["criticals"][1]["pass"], "secondary");
  EXPECT_EQ(j["criticals"][1]["table"], "CS");
  EXPECT_EQ(j["criticals"][1]["severity"], "E");
  EXPECT_EQ(j["result"]["hits"], 14 + 16 + 3);
  EXPECT_EQ(j["result"]["critLetter"], "E");
  EXPECT_EQ(j["result"]["secondary"]["critLetter"], "E");
  EXPECT_EQ(j["result"]["stun"], 2);
}

TEST(FightEvents, ExperienceGivesEveryAwardAndAFoldThePointsAfter) {
  Scene s;
  Combatant& hero = s.add(0, "Hero", "5A", "A");
  hero.level = 3;
  s.add(10, "Orc", "IN", "").level = 5;
  const uint8_t events[] = {static_cast<uint8_t>(critEvent('B', 10)), killEvent(10)};
  std::memcpy(hero.xpEvents, events, sizeof events);
  const CalculatorReport report = calculateExperience(s.roster, 1.0);
  Roster after = s.roster;
  foldExperience(after);
  const Json j = parsed(events::experience(s.roster, "fold", 1.0, report, &after), "experience");
  EXPECT_EQ(j["how"], "fold");
  EXPECT_EQ(j["members"][0]["member"]["name"], "Hero");
  EXPECT_EQ(j["members"][0]["items"][0]["value"], 50);
  EXPECT_EQ(j["members"][0]["items"][1]["kill"], true);
  EXPECT_EQ(j["members"][0]["items"][1]["opponent"]["name"], "Orc");
  EXPECT_EQ(j["kills"][0]["points"], 250);
  EXPECT_EQ(j["members"][0]["xpPoints"], 300);
  EXPECT_EQ(j["grandTotal"], 300);
}

}  // namespace
