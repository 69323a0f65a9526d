#include "round/sequence.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "round/walkthrough.h"

namespace {

struct World {
  Roster roster{};
  CombatState state;
  SystemConfig config;
  World() { clearRoster(roster); }

  Combatant& add(int slot, const char* action, const char* targets) {
    Combatant& c = roster[slot];
    std::snprintf(c.name, sizeof c.name, "C%d", slot);
    std::strncpy(c.action, action, sizeof c.action - 1);
    std::strncpy(c.targets, targets, sizeof c.targets - 1);
    c.maxHits = c.curHits = 50;
    return c;
  }

  // Slots in the order the walk meets them: position 129 first.
  std::vector<int> walkOrder() const {
    std::vector<int> out;
    for (int p = kOrderPositions - 1; p >= 0; --p)
      if (state.roundOrder[static_cast<size_t>(p)] != -1)
        out.push_back(state.roundOrder[static_cast<size_t>(p)]);
    return out;
  }
  int positionOf(int slot) const {
    for (int p = 0; p < kOrderPositions; ++p)
      if (state.roundOrder[static_cast<size_t>(p)] == slot) return p;
    return -1;
  }
};

TEST(RoundSequencePhase, HigherManeuverKeyActsFirstAndEqualPositionsGoInSlotOrder) {
  struct Case {
    int mmLow, mmHigh;  // maxMm of slot 0 and of slot 10
    std::vector<int> expected;
  };
  const Case cases[] = {
      {40, 80, {10, 0}},  // keys 20 and 40: 40 first
      {80, 40, {0, 10}},
      {0, 100, {0, 10}},  // keys 0 and 50 share position 65: lower slot first
      {100, 0, {0, 10}},
  };
  for (const Case& k : cases) {
    World w;
    w.add(0, "5A", "A").maxMm = static_cast<int16_t>(k.mmLow);
    w.add(10, "5A", "0").maxMm = static_cast<int16_t>(k.mmHigh);
    EXPECT_TRUE(buildSequence(w.roster, w.state, w.config, 5));
    EXPECT_EQ(w.walkOrder(), k.expected) << k.mmLow << " " << k.mmHigh;
    EXPECT_EQ(w.state.orderMarker, 1);
  }
}

TEST(RoundSequencePhase, KeyPositionsAndWhoIsLeftOut) {
  EXPECT_EQ(phasePosition(0), 65);
  EXPECT_EQ(phasePosition(49), 114);
  EXPECT_EQ(phasePosition(-49), 16);
  EXPECT_EQ(phasePosition(50), 65);

  World w;
  w.add(0, "5A", "");              // no targets: never resolved
  w.add(1, "2A", "A");             // another phase
  w.add(2, "5A", "A").maxMm = 21;  // key 10 -> 75
  w.roster[3] = w.roster[2];
  w.roster[3].name[0] = 0;  // empty slot with stale data
  EXPECT_TRUE(buildSequence(w.roster, w.state, w.config, 5));
  EXPECT_EQ(w.walkOrder(), std::vector<int>{2});
  EXPECT_EQ(w.positionOf(2), 75);

  EXPECT_FALSE(buildSequence(w.roster, w.state, w.config, 7));
  EXPECT_EQ(w.state.orderMarker, -1);
  EXPECT_TRUE(w.walkOrder().empty());
}

TEST(RoundSequencePhase, ElevenAtOnePositionUseTheTenPlacesThenPushByManeuver) {
  World w;
  for (int slot = 0; slot < 10; ++slot) w.add(slot, "5A", "A").curMm = 10;
  // The eleventh finds the ten places taken and the eleventh place free.
  w.add(10, "5A", "0").curMm = 10;
  // A twelfth with a better curMm goes ahead of the eleventh; a thirteenth
  // with a worse one than the twelfth goes right after the twelfth.
  w.add(11, "5A", "0").curMm = 50;
  w.add(12, "5A", "0").curMm = 0;
  buildSequence(w.roster, w.state, w.config, 5);
  EXPECT_EQ(w.walkOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 10}));
  EXPECT_EQ(w.positionOf(0), 65);
  EXPECT_EQ(w.positionOf(9), 56);
  EXPECT_EQ(w.positionOf(11), 55);
  EXPECT_EQ(w.positionOf(12), 54);
  EXPECT_EQ(w.positionOf(10), 53);
}

TEST(RoundSequencePhase, GoingAfterTheTenthOccupantShiftsTheEntriesBelowEvenIntoAFreePlace) {
  // Slot 0 sorts on 53; slots 1-12 all on 65. Slot 12 finds 65..56 and 55
  // taken and goes after 55's occupant: the entries 1..54 move down one, so
  // slot 0 leaves 53 for 52 and slot 13, sorting on 53, finds it free.
  World w;
  w.add(0, "5A", "A").maxMm = -24;  // key -12 -> 53
  for (int slot = 1; slot <= 12; ++slot) w.add(slot, "5A", "A");
  w.add(13, "5A", "A").maxMm = -24;
  buildSequence(w.roster, w.state, w.config, 5);
  EXPECT_EQ(w.walkOrder(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0}));
  EXPECT_EQ(w.positionOf(12), 54);
  EXPECT_EQ(w.positionOf(13), 53);
  EXPECT_EQ(w.positionOf(0), 52);
}

TEST(RoundSequencePhase, CrowdedLowPositionsNeverLoseAnEntry) {
  // Keys of -49 put everyone on position 16: after the ten places the
  // pushes reach position 0, where the plain shift would drop an entry.
  World w;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    Combatant& c = w.add(slot, "5A", "0");
    c.maxMm = -98;
    c.curMm = static_cast<int16_t>(slot);  // each newcomer better than the last
  }
  buildSequence(w.roster, w.state, w.config, 5);
  std::vector<int> order = w.walkOrder();
  ASSERT_EQ(order.size(), 31u);
  // The first ten take 16..7 in slot order; each later one goes ahead of
  // the one at position 6, so they follow in reverse slot order.
  std::vector<int> expected;
  for (int s = 0; s < 10; ++s) expected.push_back(s);
  expected.push_back(30);
  for (int s = 29; s >= 10; --s) expected.push_back(s);
  EXPECT_EQ(order, expected);
}

TEST(RoundSequenceInitiative, KeysPositionsAndTies) {
  EXPECT_EQ(initiativePosition(7), 30);
  EXPECT_EQ(initiativePosition(130), 100);
  EXPECT_EQ(initiativePosition(23), 28);
  EXPECT_EQ(initiativePosition(104), 104);
  EXPECT_EQ(initiativePosition(50), 50);

  World w;
  w.config.useInitiatives = 1;
  for (int slot : {0, 10}) {
    Combatant& c = w.add(slot, "5A", slot == 0 ? "A" : "0");
    c.level = 3;
    c.curMm = 10;
    c.curInit = 4;
  }
  w.add(1, "5A", "A").curInit = 0;  // initiative never worked out
  w.add(2, "5A", "").curInit = 30;  // waiting, no targets
  EXPECT_TRUE(buildSequence(w.roster, w.state, w.config, 0));
  EXPECT_EQ(w.walkOrder(), (std::vector<int>{0, 10}));
  EXPECT_EQ(w.roster[0].curInit, 92);
  EXPECT_EQ(w.roster[10].curInit, 92);
  EXPECT_EQ(w.roster[2].curInit, 30);
}

TEST(RoundSequenceInitiative, LowerInitiativeAndHigherLevelActEarlier) {
  World w;
  w.config.useInitiatives = 1;
  w.add(0, "5A", "A").curInit = 40;  // key 55
  w.add(1, "5A", "A").curInit = 10;  // key 70
  Combatant& c = w.add(10, "5A", "0");
  c.curInit = 40;
  c.level = 10;  // key 85
  buildSequence(w.roster, w.state, w.config, 0);
  EXPECT_EQ(w.walkOrder(), (std::vector<int>{10, 1, 0}));
}

TEST(RoundSequenceInitiative, CrowdedEndsKeepEveryone) {
  World w;
  w.config.useInitiatives = 1;
  // Key 11 sorts on position 26: 31 combatants there push entries past
  // position 0.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    Combatant& c = w.add(slot, "5A", "0");
    c.curInit = 100;
    c.curMm = -14;
  }
  buildSequence(w.roster, w.state, w.config, 0);
  std::vector<int> order = w.walkOrder();
  ASSERT_EQ(order.size(), 31u);
  // Equal positions go in slot order.
  for (int i = 0; i < kSlotCount; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
}

TEST(RoundPrepare, CountsWeaponAttackersAndAimsOpportunityActions) {
  World w;
  w.config.useInitiatives = 1;
  w.add(10, "5A", "").curInit = 40;
  w.add(11, "5A", "").curInit = 60;
  w.add(0, "5A", "AB");
  w.add(1, "1A", "A");  // spells are not attackers
  w.add(2, "5P", "A");  // nor parries
  w.add(3, "O2", "AB").curInit = 5;
  w.add(4, "O6", "A").curInit = 7;  // a move does not aim
  w.add(6, "O5", "").curInit = 0;   // waiting: stays out of the order
  w.roster[5] = w.roster[0];
  w.roster[5].name[0] = 0;  // stale empty slot
  prepareRound(w.roster, w.state, w.config);
  EXPECT_EQ(w.roster[10].attackersThisRound, 2);
  EXPECT_EQ(w.roster[11].attackersThisRound, 2);
  EXPECT_EQ(w.roster[3].curInit, 39);
  EXPECT_EQ(w.roster[4].curInit, 7);
  EXPECT_EQ(w.roster[6].curInit, 0);

  // Without initiatives the opportunity action keeps its figure.
  World p;
  p.add(10, "5A", "").curInit = 40;
  p.add(3, "O2", "A").curInit = 5;
  prepareRound(p.roster, p.state, p.config);
  EXPECT_EQ(p.roster[3].curInit, 5);
}

// An aimed opportunity act of any weapon counts as an attacker of each of
// its targets, so their DB shows split, and with initiatives it goes one
// ahead of its quickest target; a spell, a move or a parry does neither.
TEST(RoundPrepare, AimedOpportunityActsCountAsAttackersOfEachTarget) {
  struct Case {
    const char* action;
    bool attacks;
  } cases[] = {{"O5", true},  {"O2", true},  {"O3", true},  {"OA", true},
               {"O1", false}, {"O6", false}, {"5P", false}, {"1A", false}};
  for (const Case& c : cases) {
    World w;
    w.config.useInitiatives = 1;
    Combatant& orc = w.add(10, "5A", "0");
    orc.curInit = 40;
    orc.baseDb = orc.curDb = 20;
    w.add(11, "5A", "0").curInit = 25;
    w.add(0, "5A", "A");  // a second attacker of A
    w.add(1, c.action, "AB").curInit = 7;
    prepareRound(w.roster, w.state, w.config);
    EXPECT_EQ(w.roster[10].attackersThisRound, c.attacks ? 2 : 1) << c.action;
    EXPECT_EQ(w.roster[11].attackersThisRound, c.attacks ? 1 : 0) << c.action;
    const bool aims = c.attacks && c.action[0] == 'O';
    EXPECT_EQ(w.roster[1].curInit, aims ? 24 : 7) << c.action;
    // A's DB as the hero's attack shows it: split only with two attackers.
    const AttackFigures f = attackFigures(w.roster, w.state, 0, 10, 1);
    EXPECT_EQ(f.dbText, c.attacks ? "20+0+0" : "20") << c.action;
  }
}

TEST(RoundPrepare, NoActionStartsFromThePlainFigures) {
  World w;
  Combatant& c = w.add(0, "", "");
  c.meleeOb = 50;
  c.baseDb = 20;
  c.shieldDb = 15;
  w.state.modifiers[0] = Modifier{"AD", "0", 10, 2};
  prepareRound(w.roster, w.state, w.config);
  EXPECT_EQ(c.curOb, 60);
  EXPECT_EQ(c.curDb, 20);
  EXPECT_EQ(c.roundShieldDb, 15);
}

TEST(RoundEndUpdate, BleedingStunAndDeath) {
  World w;
  Combatant& bleeder = w.add(0, "5A", "A");
  bleeder.maxHits = 40;
  bleeder.curHits = 10;
  bleeder.bleeding = 3;
  bleeder.roundBleeding = 2;
  bleeder.roundHits = 4;
  bleeder.addOb = 5;
  updateCombatantAtRoundEnd(w.roster, w.state, w.config, 0);
  EXPECT_EQ(bleeder.curHits, 7);
  EXPECT_EQ(bleeder.bleeding, 5);
  EXPECT_EQ(bleeder.roundBleeding, 0);
  EXPECT_EQ(bleeder.roundHits, 0);
  EXPECT_EQ(bleeder.addOb, 0);

  Combatant& waking = w.add(1, "9", "1");
  waking.meleeOb = 60;
  waking.stunned = 1;
  updateCombatantAtRoundEnd(w.roster, w.state, w.config, 1);
  EXPECT_EQ(waking.stunned, 0);
  EXPECT_STREQ(waking.action, "5A");
  EXPECT_EQ(waking.curOb, 60);  // recomputed without the halving

  Combatant& dazed = w.add(2, "5A", "A");
  dazed.meleeOb = 60;
  dazed.baseDb = 10;
  dazed.stunned = 2;
  updateCombatantAtRoundEnd(w.roster, w.state, w.config, 2);
  EXPECT_EQ(dazed.stunned, 1);
  EXPECT_STREQ(dazed.action, "9");
  EXPECT_EQ(dazed.curOb, 30);
  EXPECT_EQ(dazed.curDb, 40);  // DB + halved OB, no shield

  Combatant& dying = w.add(3, "5A", "A");
  dying.curHits = 2;
  dying.bleeding = 2;
  updateCombatantAtRoundEnd(w.roster, w.state, w.config, 3);
  EXPECT_EQ(dying.curHits, 0);
  EXPECT_STREQ(dying.action, "IN");

  // Healing modifiers count before the cap; the cap is maxHits.
  Combatant& healed = w.add(4, "5A", "A");
  healed.curHits = 45;
  w.state.modifiers[0] = Modifier{"H", "4", 10, 1};
  updateCombatantAtRoundEnd(w.roster, w.state, w.config, 4);
  EXPECT_EQ(healed.curHits, 50);
}

TEST(RoundEndUpdate, BleedingCountsBeforeTheNewFiguresAndTheStunAfterThem) {
  World w;
  w.config.useInitiatives = 1;
  w.state.modifiers[0] = Modifier{"M", "0", 5, 2};
  Combatant& c = w.add(0, "5P", "A");
  c.maxHits = 40;
  c.curHits = 22;  // above half until the bleeding comes off
  c.bleeding = 3;
  c.roundBleeding = 2;  // counts from the next round end only
  c.meleeOb = 60;
  std::memcpy(c.meleeWeapon, "1s", 3);
  c.meleeInit = 20;  // a fixed initiative
  c.baseDb = 5;
  c.shieldDb = 10;
  c.roundShieldDb = 99;  // last round's
  c.addOb = 7;
  c.maxMm = 30;
  c.actPen = 10;
  c.stunned = 2;
  updateCombatantAtRoundEnd(w.roster, w.state, w.config, 0);
  EXPECT_EQ(c.curHits, 19);
  EXPECT_EQ(c.bleeding, 5);
  EXPECT_EQ(c.curMm, 25);
  EXPECT_EQ(c.addOb, 0);
  // (60 - 10 - 20 below half) halved while the stun still counted.
  EXPECT_EQ(c.curOb, 15);
  EXPECT_EQ(c.roundShieldDb, 10);
  EXPECT_EQ(c.curInit, 35);  // 20 + 15, below half after the bleeding
  EXPECT_EQ(c.stunned, 1);
  EXPECT_STREQ(c.action, "9");
  EXPECT_EQ(c.curDb, 5 + 15 + 10);
}

TEST(RoundEndUpdate, NextInitiativeRanges) {
  World w;
  w.config.useInitiatives = 1;
  w.state.random = RandomState{12345, 6789, 1011};
  Combatant& mover = w.add(10, "6", "A");
  Combatant& hurt = w.add(0, "6", "0");
  hurt.maxHits = 40;
  hurt.curHits = 19;
  Combatant& fixed = w.add(1, "5A", "A");
  fixed.meleeOb = 50;
  fixed.meleeInit = 20;  // above 10: a fixed initiative, not rolled
  Combatant& idle = w.add(2, "0", "");
  for (int round = 0; round < 40; ++round) {
    mover.initSet = 1;
    updateCombatantAtRoundEnd(w.roster, w.state, w.config, 10);
    updateCombatantAtRoundEnd(w.roster, w.state, w.config, 0);
    updateCombatantAtRoundEnd(w.roster, w.state, w.config, 1);
    updateCombatantAtRoundEnd(w.roster, w.state, w.config, 2);
    EXPECT_GE(mover.curInit, 1);
    EXPECT_LE(mover.curInit, 50);
    EXPECT_EQ(mover.initSet, 0);
    EXPECT_GE(hurt.curInit, 16);
    EXPECT_LE(hurt.curInit, 65);
    EXPECT_EQ(fixed.curInit, 20);
    EXPECT_EQ(idle.curInit, 0);
    hurt.curHits = 19;
  }
  w.config.useInitiatives = 0;
  updateCombatantAtRoundEnd(w.roster, w.state, w.config, 10);
  EXPECT_EQ(mover.curInit, 0);
}

// The 15 of a hurt combatant's next initiative comes only below half
// hits: at exactly half (integer halving) it does not.
TEST(RoundEndUpdate, NextInitiativeGainsFifteenOnlyBelowHalfHits) {
  struct Case {
    int16_t maxHits, curHits;
    int16_t init;
  } cases[] = {{40, 19, 35}, {40, 20, 20}, {40, 21, 20}, {41, 20, 20}, {41, 19, 35}};
  for (const Case& c : cases) {
    World w;
    w.config.useInitiatives = 1;
    Combatant& f = w.add(0, "5A", "A");
    f.meleeOb = 50;
    f.meleeInit = 20;  // a fixed initiative, not rolled
    f.maxHits = c.maxHits;
    f.curHits = c.curHits;
    updateCombatantAtRoundEnd(w.roster, w.state, w.config, 0);
    EXPECT_EQ(f.curInit, c.init) << c.curHits << " of " << c.maxHits;
  }
}

// A weapon Init typed negative asks the die for a bound below 1: the next
// initiative is still 1, and the combatant is ordered, not left out.
TEST(RoundEndUpdate, NegativeWeaponInitStillGivesAPlaceInTheOrder) {
  World w;
  w.config.useInitiatives = 1;
  w.state.random = RandomState{12345, 6789, 1011};
  Combatant& odd = w.add(10, "5A", "0");
  odd.meleeOb = 40;
  odd.meleeInit = -3;
  w.add(0, "5A", "A").curInit = 5;
  updateCombatantAtRoundEnd(w.roster, w.state, w.config, 10);
  EXPECT_EQ(odd.curInit, 1);
  buildSequence(w.roster, w.state, w.config, 0);
  EXPECT_EQ(w.walkOrder().size(), 2u);
  EXPECT_NE(w.positionOf(10), -1);
}

TEST(RoundPhaseTitles, Headings) {
  EXPECT_STREQ(phaseTitles[1], "--< Spells >--");
  EXPECT_STREQ(phaseTitles[5], "--< Attack >--");
  EXPECT_STREQ(phaseTitles[8], "");
  EXPECT_STREQ(phaseTitles[9], "--< Special >--");
}

TEST(RoundSequenceInitiative, WhoIsLeftOutForWantOfAnInitiative) {
  World w;
  w.config.useInitiatives = 1;
  w.add(0, "5A", "A");              // no initiative: left out
  w.add(1, "5A", "A").curInit = 1;  // in the order
  w.add(2, "0", "A");               // does nothing
  w.add(3, "IN", "A");              // inactive
  w.add(4, "5A", "");               // no targets: never resolved anyway
  w.add(5, "5A", "A").curHits = 0;  // dead
  w.add(10, "O5", "1");             // one below its target's 1: 0
  w.add(11, "O5", "");              // waiting for its moment
  w.add(12, "6", "C").curInit = 0;  // left out
  w.roster[13] = w.roster[0];
  w.roster[13].name[0] = 0;  // a stale record of an empty slot
  prepareRound(w.roster, w.state, w.config);
  const std::vector<int> leftOut = leftOutOfInitiative(w.roster);
  EXPECT_EQ(leftOut, (std::vector<int>{0, 10, 12}));
  buildSequence(w.roster, w.state, w.config, 0);
  EXPECT_EQ(w.walkOrder(), (std::vector<int>{1})) << "exactly those the order leaves out";
  EXPECT_EQ(leftOutLine(w.roster, leftOut), "No initiative, left out: C0, C10, C12");
  EXPECT_EQ(leftOutLine(w.roster, {1}), "No initiative, left out: C1");
}

}  // namespace
