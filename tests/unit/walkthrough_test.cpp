#include "round/walkthrough.h"

#include <gtest/gtest.h>

#include <cstring>

#include "rules/dice.h"

namespace {

struct Scene {
  Roster roster{};
  CombatState state;
  Scene() { clearRoster(roster); }
  Combatant& add(int slot, const char* name, const char* action, const char* targets) {
    Combatant& c = roster[slot];
    std::strncpy(c.name, name, sizeof c.name - 1);
    std::strncpy(c.action, action, sizeof c.action - 1);
    std::strncpy(c.targets, targets, sizeof c.targets - 1);
    std::memcpy(c.armor, "Ch", 3);
    std::memcpy(c.meleeWeapon, "bs", 3);
    c.maxHits = c.curHits = 50;
    return c;
  }
};

TEST(WalkActionKind, ByQualifierThenPhaseOrFirstCharacter) {
  using K = ActionKind;
  struct Case {
    const char* action;
    bool initiative;
    int phase;
    ActionKind kind;
  };
  const Case cases[] = {
      {"52", false, 5, K::Missile},  // a missile held for the attack phase
      {"O5", true, 0, K::Melee},
      {"O6", true, 0, K::Move},
      {"11", false, 1, K::Spell},
      {"5S", false, 5, K::Melee},  // a spell held for the attack phase is a melee
      {"1S", false, 1, K::Spell},
      {"OF", true, 0, K::Spell},  // "O" with a spell letter
      {"5A", true, 0, K::Melee},
      {"2P", false, 2, K::Missile},
      {"7", true, 0, K::StaticManeuver},
      {"9", false, 9, K::Special},
      {"5P", true, 0, K::Melee},
      {"OA", true, 0, K::Spell},
      {"32", false, 3, K::Missile},
      {"4", false, 4, K::Maneuver},
      {"6", true, 0, K::Move},
      {"3A", true, 0, K::Thrown},
      // Phase 8 and digits of no phase leave only the aftermath.
      {"8", false, 8, K::Aftermath},
      {"8", true, 0, K::Aftermath},
      {"0", true, 0, K::Aftermath},
      {"#", true, 0, K::Aftermath},
  };
  for (const Case& c : cases)
    EXPECT_EQ(actionKind(c.action, c.initiative, c.phase), c.kind) << c.action << " " << c.phase;
}

TEST(WalkActsInPhase, OnlyWhileTheActionStillBelongsToThePhase) {
  struct Case {
    const char* action;
    bool initiative;
    int phase;
    bool acts;
  };
  const Case cases[] = {
      {"5A", false, 5, true},  {"9", false, 5, false},   // stunned earlier in the phase
      {"2A", false, 5, false},                           // edited to another phase
      {"0", false, 5, false},  {"IN", false, 5, false},  // edited to none / inactive
      {"", false, 5, false},   {"O5", false, 5, true},
      {"O", false, 2, true},                            // started opportunity actions
      {"9", true, 0, true},    {"5A", true, 3, true},   // one order: no phases
      {"0", true, 0, false},   {"IN", true, 0, false},  // set to none / inactive meanwhile
      {"", true, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(actsInPhase(c.action, c.initiative, c.phase), c.acts) << c.action;
}

TEST(WalkBaseResistance, TargetAndCasterLevels) {
  struct Case {
    int target, caster, mods, rr;
  };
  const Case cases[] = {
      {3, 5, 0, 60},                                    // 40 + 20
      {1, 1, 0, 50},   {0, 0, 0, 50},   {8, 7, 0, 47},  // 21 + 26
      {12, 12, 0, 50},                                  // 11 + 39
      {16, 15, 0, 46},                                  // 1 + 45
      {20, 16, 0, 46}, {20, 40, 0, 46},                 // caster part stays at 45
      {3, 5, 15, 45},
  };
  for (const Case& c : cases)
    EXPECT_EQ(baseResistance(c.target, c.caster, static_cast<int16_t>(c.mods)), c.rr)
        << c.target << "/" << c.caster;
}

TEST(WalkExperience, AwardsAndEventBytes) {
  EXPECT_EQ(levelAward(6, 4), 100);
  EXPECT_EQ(levelAward(6, 8), 120);
  EXPECT_EQ(levelAward(6, 6), 100);
  EXPECT_EQ(difficultyAward(3), 5);
  EXPECT_EQ(difficultyAward(4), 30);
  EXPECT_EQ(difficultyAward(2), 0);
  EXPECT_EQ(critEvent('C', 11), 75);
  EXPECT_EQ(killEvent(11), 171);
}

TEST(WalkExperience, TypedAwardsGoToPartyMembersOnly) {
  using K = ActionKind;
  struct Case {
    int slot;
    ActionKind kind;
    int16_t typed;
    int16_t expectedXp;
  } cases[] = {
      {0, K::Spell, 8, 1120},     // spell above the caster's level 6: 100 + 20
      {0, K::Maneuver, 4, 1100},  // M&M by level
      {9, K::Move, 4, 1030},      // move, static maneuver and special by difficulty
      {9, K::StaticManeuver, 3, 1005}, {9, K::Special, 4, 1030},
      {0, K::Spell, 0, 1000},                                    // nothing typed
      {0, K::Special, -2, 1000},       {10, K::Spell, 8, 1000},  // monsters earn none
      {30, K::Special, 4, 1000},
  };
  for (const Case& c : cases) {
    Roster roster{};
    roster[c.slot].level = 6;
    roster[c.slot].xpPoints = 1000;
    creditTypedAward(roster, c.slot, c.kind, c.typed);
    EXPECT_EQ(roster[c.slot].xpPoints, c.expectedXp)
        << c.slot << " kind " << static_cast<int>(c.kind);
  }
}

TEST(WalkSpecial, NotAgainstAStunnedOrFallenTargetButAlwaysOnItself) {
  struct Case {
    int16_t stunned, curHits;
    bool onOther, onSelf;
  } cases[] = {
      {0, 10, true, true},  {1, 10, false, true}, {0, 0, false, true},
      {0, -3, false, true}, {-1, 1, true, true},
  };
  for (const Case& c : cases) {
    Roster roster{};
    roster[3].stunned = roster[12].stunned = c.stunned;
    roster[3].curHits = roster[12].curHits = c.curHits;
    EXPECT_EQ(specialGoesAhead(roster, 3, 12), c.onOther) << c.stunned << "/" << c.curHits;
    EXPECT_EQ(specialGoesAhead(roster, 12, 12), c.onSelf) << c.stunned << "/" << c.curHits;
  }
}

TEST(WalkAttackFigures, SplitObParryAndDbText) {
  Scene s;
  Combatant& orc = s.add(10, "Orc", "5A", "01");
  orc.meleeOb = orc.curOb = 60;
  Combatant& hero = s.add(0, "Hero", "5A", "A");
  hero.baseDb = hero.curDb = 30;
  hero.meleeOb = hero.curOb = 50;
  hero.attackersThisRound = 1;
  s.state.random = RandomState{12345, 6789, 1011};
  RandomState dice = s.state.random;
  const int roll = rollOpenEnded(dice);

  AttackFigures f = attackFigures(s.roster, s.state, 10, 0, 2);
  EXPECT_EQ(f.ob, 30);
  EXPECT_EQ(f.roll, roll);
  EXPECT_EQ(f.adjustment, roll);
  EXPECT_EQ(f.dbText, "30");
  EXPECT_EQ(s.state.random.s1, dice.s1);  // one open-ended roll, no more

  // Parrying with 40 out of 80 adds 40 for a sole attacker.
  Combatant& parrier = s.add(1, "Guard", "5P", "A");
  parrier.meleeOb = 80;
  parrier.curOb = 40;
  parrier.baseDb = parrier.curDb = 20;
  parrier.attackersThisRound = 1;
  f = attackFigures(s.roster, s.state, 0, 1, 1);
  EXPECT_EQ(f.ob, 50);  // a party attacker does not roll
  EXPECT_EQ(f.parry, 40);
  EXPECT_EQ(f.dbText, "60");
  EXPECT_EQ(f.adjustment, 50 - 60);

  // Two attackers: the DB is shown split and only the plain DB counts.
  Combatant& shielded = s.add(2, "Knight", "5P", "A");
  std::memcpy(shielded.meleeWeapon, "1s", 3);
  shielded.meleeOb = 30;
  shielded.curOb = 15;
  shielded.baseDb = shielded.curDb = 30;
  shielded.shieldDb = 10;
  shielded.attackersThisRound = 2;
  f = attackFigures(s.roster, s.state, 0, 2, 1);
  EXPECT_EQ(f.dbText, "30+10+15");
  EXPECT_EQ(f.db, 30);
  EXPECT_EQ(f.adjustment, 20);

  // The DB is taken before currentOb refreshes it; the text shows the
  // refreshed figure.
  Combatant& stale = s.add(3, "Scout", "5A", "A");
  stale.baseDb = 10;
  stale.curDb = 25;
  stale.attackersThisRound = 1;
  f = attackFigures(s.roster, s.state, 0, 3, 1);
  EXPECT_EQ(f.dbText, "10");
  EXPECT_EQ(f.db, 25);
  EXPECT_EQ(stale.curDb, 10);

  // A target hit below half hits since its OB was worked out has a lower
  // current OB than the one it holds: that is no parry and no DB lost.
  Combatant& wounded = s.add(4, "Wounded", "5A", "A");
  wounded.meleeOb = wounded.curOb = 50;
  wounded.baseDb = wounded.curDb = 20;
  wounded.maxHits = 40;
  wounded.curHits = 10;
  wounded.attackersThisRound = 1;
  f = attackFigures(s.roster, s.state, 0, 4, 1);
  EXPECT_EQ(f.parry, 0);
  EXPECT_EQ(f.dbText, "20");
  EXPECT_EQ(f.db, 20);
}

// currentOb puts a target doing nothing back on its melee OB: the parry is
// measured against the OB it held before that, so an "A" bonus it already
// holds is no parry.
TEST(WalkAttackFigures, ATargetDoingNothingGainsNoParryFromItsOwnBonus) {
  for (const char* action : {"0", "IN"}) {
    Scene s;
    s.add(10, "Orc", "5A", "0");
    Combatant& blessed = s.add(0, "Blessed", action, "");
    blessed.meleeOb = 50;
    blessed.curOb = 60;  // 50 and the +10 of the modifier
    blessed.attackersThisRound = 1;
    s.state.modifiers[0] = Modifier{"A", "0", 10, 3};
    const AttackFigures f = attackFigures(s.roster, s.state, 10, 0, 1);
    EXPECT_EQ(f.parry, 0) << action;
    EXPECT_EQ(f.dbText, "0") << action;
    EXPECT_EQ(f.adjustment, f.roll) << action;
  }
}

// The one-round +OB of the action form joins the OB before it is split
// over the targets, truncating toward zero, and so reaches the line's OB
// and Roll Adj.
TEST(WalkAttackFigures, OneRoundBonusIsSplitWithTheObOverTheTargets) {
  struct Case {
    int16_t curOb, addOb;
    int n;
    int16_t ob;
  } cases[] = {{60, 20, 2, 40}, {55, 10, 2, 32}, {40, 15, 1, 55}, {10, -25, 2, -7}};
  for (const Case& c : cases) {
    Scene s;
    Combatant& hero = s.add(0, "Hero", "5A", "AB");
    hero.meleeOb = hero.curOb = c.curOb;
    hero.addOb = c.addOb;
    Combatant& orc = s.add(10, "Orc", "5A", "0");
    orc.baseDb = orc.curDb = 25;
    orc.attackersThisRound = 1;
    const AttackFigures f = attackFigures(s.roster, s.state, 0, 10, c.n);
    EXPECT_EQ(f.ob, c.ob) << c.curOb << "+" << c.addOb << " over " << c.n;
    EXPECT_EQ(f.adjustment, c.ob - 25) << c.curOb << "+" << c.addOb;
    EXPECT_EQ(meleeLine(s.roster, 0, 10, f),
              " Hero(OB " + std::to_string(c.ob) +
                  "/bs) -> (A) Orc(DB 25/Ch)   Roll Adj : " + std::to_string(c.ob - 25));
  }
}

TEST(WalkApplyResult, SubtractsAndKeepsExperience) {
  Scene s;
  Combatant& hero = s.add(0, "Hero", "5A", "B");
  Combatant& goblin = s.add(11, "Goblin", "5A", "0");
  goblin.curOb = 40;
  AttackResult r;
  r.hits = 12;
  r.activityPenalty = 10;
  r.bleeding = 2;
  r.stun = 1;
  r.critLetter[0] = 'C';
  applyAttackResult(s.roster, r, 0, 11);
  EXPECT_EQ(goblin.curHits, 38);
  EXPECT_EQ(goblin.actPen, 10);
  EXPECT_EQ(goblin.curOb, 30);
  EXPECT_EQ(goblin.stunned, 1);
  EXPECT_EQ(goblin.bleeding, 0);  // bleeding counts from the round end
  EXPECT_EQ(goblin.roundBleeding, 2);
  EXPECT_EQ(goblin.roundHits, 12);
  EXPECT_EQ(goblin.xpPoints, 14);
  EXPECT_EQ(hero.xpEvents[0], 75);
  EXPECT_EQ(hero.xpEvents[1], 0);

  // A party defender gains 100 per severity step; a monster attacker
  // records no event.
  AttackResult e;
  e.hits = -5;  // healing
  e.critLetter[0] = 'E';
  applyAttackResult(s.roster, e, 11, 0);
  EXPECT_EQ(hero.curHits, 55);
  EXPECT_EQ(hero.xpPoints, 500 - 5);
  EXPECT_EQ(goblin.xpEvents[0], 0);

  // Letters outside A-E are no critical.
  AttackResult t;
  t.critLetter[0] = 'T';
  applyAttackResult(s.roster, t, 0, 11);
  EXPECT_EQ(hero.xpEvents[1], 0);
}

TEST(WalkAftermath, DeathAndStun) {
  Scene s;
  Combatant& hero = s.add(0, "Hero", "5A", "B");
  Combatant& goblin = s.add(11, "Goblin", "5A", "0");
  goblin.curHits = 1;
  EXPECT_EQ(settleDeath(s.roster, 0, 11, 5), Fall::Standing);
  goblin.curHits = 0;
  EXPECT_EQ(settleDeath(s.roster, 0, 11, 5), Fall::Killed);
  EXPECT_STREQ(goblin.action, "IN");
  EXPECT_EQ(hero.xpEvents[0], 171);
  // Monsters' kills are recorded too.
  hero.curHits = -3;
  EXPECT_EQ(settleDeath(s.roster, 11, 0, 1), Fall::Killed);
  EXPECT_EQ(goblin.xpEvents[0], killEvent(0));

  Scene t;
  Combatant& orc = t.add(10, "Orc", "5A", "0");
  orc.meleeOb = 60;
  orc.curOb = 60;
  orc.baseDb = orc.curDb = 20;
  settleStun(t.roster, t.state, 10);  // not stunned: nothing
  EXPECT_STREQ(orc.action, "5A");
  orc.stunned = 2;
  settleStun(t.roster, t.state, 10);
  EXPECT_STREQ(orc.action, "9");
  EXPECT_EQ(orc.curOb, 30);

  Combatant& parrier = t.add(11, "Troll", "5P", "0");
  std::memcpy(parrier.meleeWeapon, "1s", 3);
  parrier.meleeOb = 40;
  parrier.baseDb = 10;
  parrier.shieldDb = 25;
  parrier.stunned = 1;
  settleStun(t.roster, t.state, 11);
  EXPECT_STREQ(parrier.action, "5P");
  EXPECT_EQ(parrier.curOb, 20);
  EXPECT_EQ(parrier.curDb, 35);

  // A blow that kills and stuns leaves the target inactive, not special.
  Combatant& victim = t.add(12, "Wolf", "5A", "0");
  victim.curHits = -4;
  victim.stunned = 2;
  EXPECT_EQ(settleDeath(t.roster, 10, 12, 6), Fall::Killed);
  settleStun(t.roster, t.state, 12);
  EXPECT_STREQ(victim.action, "IN");

  Combatant& mover = t.add(12, "Imp", "4", "C");
  mover.stunned = 1;
  settleStun(t.roster, t.state, 12);
  EXPECT_STREQ(mover.action, "4");
}

// Death is fewer than 1 hit: a stunning blow that leaves exactly 0 kills,
// and the target stays inactive instead of taking the stunned "9".
TEST(WalkAftermath, AStunningBlowToZeroHitsKills) {
  struct Case {
    int16_t curHits;
    bool dead;
    const char* action;
  } cases[] = {{1, false, "9"}, {0, true, "IN"}, {-1, true, "IN"}};
  for (const Case& c : cases) {
    Scene s;
    s.add(0, "Hero", "5A", "A");
    Combatant& orc = s.add(10, "Orc", "5A", "0");
    orc.meleeOb = orc.curOb = 40;
    AttackResult blow;
    blow.hits = static_cast<int16_t>(50 - c.curHits);
    blow.stun = 2;
    applyAttackResult(s.roster, blow, 0, 10);
    EXPECT_EQ(settleDeath(s.roster, 0, 10, 50) == Fall::Killed, c.dead) << c.curHits;
    settleStun(s.roster, s.state, 10);
    EXPECT_STREQ(orc.action, c.action) << c.curHits;
  }
}

// A kill is the fall this action caused: from 1 hit or more to below 1.
// A target down before it is made inactive all the same, but is no one's
// kill, however far the blow takes it.
TEST(WalkAftermath, OnlyTheBlowThatBringsATargetDownIsAKill) {
  struct Case {
    int16_t before, after;
    Fall fall;
  } cases[] = {
      {1, 0, Fall::Killed},        {20, -7, Fall::Killed},     {0, -5, Fall::AlreadyDown},
      {-3, -3, Fall::AlreadyDown}, {-2, 0, Fall::AlreadyDown}, {0, 4, Fall::Standing},
      {5, 1, Fall::Standing},
  };
  for (const Case& c : cases) {
    Scene s;
    Combatant& hero = s.add(0, "Hero", "5A", "1");
    Combatant& corpse = s.add(1, "Corpse", "5A", "0");
    corpse.curHits = c.after;
    EXPECT_EQ(settleDeath(s.roster, 0, 1, c.before), c.fall) << c.before << " -> " << c.after;
    EXPECT_EQ(hero.xpEvents[0], c.fall == Fall::Killed ? killEvent(1) : 0) << c.before;
    EXPECT_STREQ(corpse.action, c.fall == Fall::Standing ? "5A" : "IN") << c.before;
  }
}

TEST(WalkLines, FormatsWithTagsAndBoundedNames) {
  Scene s;
  Combatant& orc = s.add(10, "Orc", "5A", "01");
  orc.charges = 2;
  s.add(0, "Hero", "5A", "A");
  AttackFigures f;
  f.ob = 30;
  f.dbText = "30+10+15";
  f.adjustment = 42;
  EXPECT_EQ(meleeLine(s.roster, 10, 0, f),
            "(A) Orc(OB 30/bs) ->  Hero(DB 30+10+15/Ch)   Roll Adj : 42");
  EXPECT_EQ(missileLine(s.roster, 0, 10, f),
            " Hero(OB 30) -> (A) Orc(DB 30+10+15/Ch). Chrg # 0.  Roll Adj : 42");
  EXPECT_EQ(thrownLine(s.roster, 0, 10, f),
            " Hero(OB 30) -> (A) Orc(DB 30+10+15/Ch)   Roll Adj : 42");
  EXPECT_EQ(spellFirstLine(s.roster, 10, 0, 60),
            "(A) Orc ->  Hero(Ch). Chrg # 2. Base RR : 60. Spell lvl:");
  EXPECT_EQ(spellLaterLine(s.roster, 10, 0, 55), "(A) Orc ->  Hero(Ch). Base RR : 55.");
  EXPECT_EQ(spellChargeLine(s.roster, 0), " Hero Charges their Spell");
  EXPECT_EQ(missileLoadLine(s.roster, 10), "(A) Orc Loads their Missile");
  EXPECT_EQ(deadComradeLine(s.roster, 0, 10), " Hero -> (A) Orc DEAD");
  EXPECT_EQ(deadTargetLine(s.roster, 10, 0), "(A) Orc(bs) ->  Hero(Ch) DEAD");
  EXPECT_EQ(deathLine(s.roster, 10), "Orc is DEAD");

  s.roster[0].actPen = 15;
  s.state.modifiers[0] = Modifier{"M", "0", 10, 3};
  EXPECT_EQ(maneuverPrompt(s.roster, s.state, 0), " Hero @25  Difficulty Lvl :");
  EXPECT_EQ(specialPrompt(s.roster, s.state, 0), " Hero (Stunned) @25  Difficulty Lvl :");

  // A name that fills its 22 bytes has no terminator.
  std::memset(s.roster[10].name, 'X', sizeof s.roster[10].name);
  EXPECT_EQ(deathLine(s.roster, 10), std::string(22, 'X') + " is DEAD");
}

TEST(WalkTypedNumbers, UnreadableIsZero) {
  EXPECT_EQ(parseTypedNumber("4"), 4);
  EXPECT_EQ(parseTypedNumber("  -3x"), -3);
  EXPECT_EQ(parseTypedNumber("abc"), 0);
  EXPECT_EQ(parseTypedNumber(""), 0);
  EXPECT_EQ(parseTypedNumber("99999999999"), 32767);
}

TEST(WalkTargets, IdsToSlots) {
  EXPECT_EQ(walkTargetSlot('0'), 0);
  EXPECT_EQ(walkTargetSlot('9'), 9);
  EXPECT_EQ(walkTargetSlot('A'), 10);
  EXPECT_EQ(walkTargetSlot('U'), 30);
  // Lower case, letters past U, blanks and the punctuation between "9" and
  // "A" name no combatant.
  for (char id : {'a', 'V', ' ', ':', ';', '?', '@'}) EXPECT_EQ(walkTargetSlot(id), -1) << id;
}

}  // namespace
