#include "files/record_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

Combatant everyFieldSet() {
  Combatant c;
  std::memset(&c, 0, sizeof c);
  std::strcpy(c.name, "Aragorn");
  c.level = 5;
  std::strcpy(c.armor, "Ch");
  std::strcpy(c.meleeWeapon, "1E");
  std::strcpy(c.missileWeapon, "Ms");
  std::strcpy(c.thrownWeapon, "Th");
  std::strcpy(c.meleeCrit, "Ss");
  std::strcpy(c.missileCrit, "P");
  std::strcpy(c.thrownCrit, "");
  c.padding = static_cast<char>(0xAB);
  int16_t n = 100;  // distinct values for every numeric field
  for (int16_t* f :
       {&c.meleeInit,     &c.missileInit, &c.thrownInit,    &c.meleeOb,     &c.missileOb,
        &c.thrownOb,      &c.curOb,       &c.addOb,         &c.baseDb,      &c.shieldDb,
        &c.roundShieldDb, &c.curDb,       &c.maxHits,       &c.curHits,     &c.bleeding,
        &c.stunned,       &c.maxMm,       &c.curMm,         &c.actPen,      &c.attackersThisRound,
        &c.roundHits,     &c.roundActPen, &c.roundBleeding, &c.roundStun,   &c.xpPoints,
        &c.charges,       &c.curInit,     &c.initSet,       &c.perception,  &c.tracking,
        &c.useItems,      &c.readRunes,   &c.pickLocks,     &c.disarmTraps, &c.influence})
    *f = n++;
  c.curHits = -12;
  c.xpEvents[0] = 35;   // critical B against slot 3
  c.xpEvents[1] = 170;  // kill of slot 10
  std::strcpy(c.targets, "AB0");
  std::strcpy(c.action, "5A");
  c.size = 'M';
  return c;
}

}  // namespace

TEST(RecordText, CombatantBlockListsEveryFieldInRecordOrder) {
  EXPECT_EQ(combatantText(everyFieldSet(), 0),
            "slot 0 (0)\n"
            "  name: Aragorn\n"
            "  level: 5\n"
            "  armor: Ch\n"
            "  meleeWeapon: 1E\n"
            "  missileWeapon: Ms\n"
            "  thrownWeapon: Th\n"
            "  meleeCrit: Ss\n"
            "  missileCrit: P\n"
            "  thrownCrit:\n"
            "  padding: 171\n"
            "  meleeInit: 100\n"
            "  missileInit: 101\n"
            "  thrownInit: 102\n"
            "  meleeOb: 103\n"
            "  missileOb: 104\n"
            "  thrownOb: 105\n"
            "  curOb: 106\n"
            "  addOb: 107\n"
            "  baseDb: 108\n"
            "  shieldDb: 109\n"
            "  roundShieldDb: 110\n"
            "  curDb: 111\n"
            "  maxHits: 112\n"
            "  curHits: -12\n"
            "  bleeding: 114\n"
            "  stunned: 115\n"
            "  maxMm: 116\n"
            "  curMm: 117\n"
            "  actPen: 118\n"
            "  attackersThisRound: 119\n"
            "  roundHits: 120\n"
            "  roundActPen: 121\n"
            "  roundBleeding: 122\n"
            "  roundStun: 123\n"
            "  xpPoints: 124\n"
            "  charges: 125\n"
            "  curInit: 126\n"
            "  initSet: 127\n"
            "  perception: 128\n"
            "  tracking: 129\n"
            "  useItems: 130\n"
            "  readRunes: 131\n"
            "  pickLocks: 132\n"
            "  disarmTraps: 133\n"
            "  influence: 134\n"
            "  xpEvents: 35 170\n"
            "  targets: AB0\n"
            "  action: 5A\n"
            "  size: M\n");
}

TEST(RecordText, UnterminatedAndUnprintableTextStaysInsideItsField) {
  Combatant c = everyFieldSet();
  std::memset(c.name, 'N', sizeof c.name);  // 22 bytes, no terminator
  c.name[3] = '\\';
  c.name[4] = '\n';
  c.name[5] = static_cast<char>(0xE9);
  std::memset(c.xpEvents, 7, sizeof c.xpEvents);  // 75 bytes, no terminator
  std::memset(c.targets, 'T', sizeof c.targets);
  std::memset(c.action, 'X', sizeof c.action);  // runs straight into size
  c.size = 0;
  std::string text = combatantText(c, 29);
  EXPECT_EQ(text.rfind("slot 29 (T)\n", 0), 0u);
  EXPECT_NE(text.find("  name: NNN\\\\\\x0A\\xE9NNNNNNNNNNNNNNNN\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  targets: TTTTTTTTT\n"), std::string::npos);
  EXPECT_NE(text.find("  action: XXX\n"), std::string::npos);
  EXPECT_NE(text.find("  size:\n"), std::string::npos);
  std::string events = "  xpEvents:";
  for (int i = 0; i < 75; ++i) events += " 7";
  EXPECT_NE(text.find(events + "\n"), std::string::npos);
}

TEST(RecordText, FilesAreChosenBySizeAndEmptySlotsNotedBriefly) {
  EXPECT_EQ(recordKindForSize(2040), RecordFileKind::Party);
  EXPECT_EQ(recordKindForSize(4080), RecordFileKind::Monster);
  EXPECT_EQ(recordKindForSize(646), RecordFileKind::Extras);
  for (size_t size : {0u, 1u, 204u, 645u, 647u, 2041u, 4081u})
    EXPECT_FALSE(recordKindForSize(size)) << size;

  Roster roster;
  clearRoster(roster);
  roster[2] = everyFieldSet();
  roster[1].maxHits = 30;  // stale values of an empty slot are not shown
  roster[29] = everyFieldSet();
  std::strcpy(roster[29].name, "Orc");

  std::string party = recordFileText(partyImage(roster), RecordFileKind::Party);
  EXPECT_EQ(
      party.rfind("kind: party\nslot 0 (0) empty\nslot 1 (1) empty\nslot 2 (2)\n  name: Aragorn\n",
                  0),
      0u);
  EXPECT_NE(party.find("  size: M\nslot 3 (3) empty\n"), std::string::npos);
  EXPECT_NE(party.find("slot 9 (9) empty\n"), std::string::npos);
  EXPECT_EQ(party.find("slot 10"), std::string::npos);

  std::string monsters = recordFileText(monsterImage(roster), RecordFileKind::Monster);
  EXPECT_EQ(monsters.rfind("kind: monster\nslot 10 (A) empty\n", 0), 0u);
  EXPECT_NE(monsters.find("slot 29 (T)\n  name: Orc\n"), std::string::npos);
  EXPECT_EQ(monsters.find("(U)"), std::string::npos);

  // A buffer of the wrong size prints nothing rather than reading past it.
  EXPECT_EQ(recordFileText(std::vector<uint8_t>(100, 1), RecordFileKind::Party), "");
}

TEST(RecordText, ExtrasShowRoundTriggersAndModifiersIncludingTheSpareRecords) {
  CombatState state;
  clearExtras(state);
  state.roundNumber = -3;
  std::strcpy(state.triggers[0].description, "Reinforcements");
  state.triggers[0].roundsLeft = 2;
  std::memset(state.triggers[8].description, 'z', 32);  // no terminator
  state.triggers[8].roundsLeft = -1;
  std::strcpy(state.modifiers[0].types, "AD");
  std::strcpy(state.modifiers[0].ids, "01A");
  state.modifiers[0].bonus = -10;
  state.modifiers[0].rounds = 3;
  state.modifiers[12].bonus = 99;

  std::string text = recordFileText(extrasImage(state), RecordFileKind::Extras);
  EXPECT_EQ(text.rfind("kind: extras\nroundNumber: -3\n"
                       "trigger 0\n  description: Reinforcements\n  roundsLeft: 2\n"
                       "trigger 1\n  description:\n  roundsLeft: 0\n",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("trigger 8\n  description: " + std::string(32, 'z') + "\n  roundsLeft: -1\n"),
            std::string::npos);
  EXPECT_NE(text.find("modifier 0\n  types: AD\n  ids: 01A\n  bonus: -10\n  rounds: 3\n"),
            std::string::npos);
  EXPECT_NE(text.find("modifier 12\n  types:\n  ids:\n  bonus: 99\n  rounds: 0\n"),
            std::string::npos);
  EXPECT_EQ(text.find("modifier 13"), std::string::npos);
}
