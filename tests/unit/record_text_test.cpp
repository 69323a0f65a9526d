/*
 * Checks the text form of the record files in both directions. The printing tests fill records by
 * hand, take their image and look for exact lines. The build tests send text through
 * buildRecordFileFromText and look at the RecordBuild: a full image when ok, otherwise no bytes
 * and messages with file name and line. Random images tie the two halves together, since printing
 * and then building must return the same bytes. Expected line numbers follow from the newlines in
 * the input, so adding a line to a test text shifts them.
 */
#include "files/record_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Gives the fields values that can be recognised in the printed text, so one that is left out or
// printed in the wrong place shows up. thrownCrit stays empty to show how an empty text prints.
Combatant everyFieldSet() {
  Combatant c;
  // strcpy writes nothing beyond the terminator, so the bytes behind it must be zeroed first; the
  // printer would show stale ones.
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
  // Above 127, so the expected 171 shows that the byte is printed as unsigned.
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
  // Replaces the 113 set by the loop, which is why the expected text goes from 112 to -12 and on
  // to 114.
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
  // The zeros after the second event aren't printed, and an empty text leaves the bare field name
  // and colon.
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
  // The backslash is doubled, and the newline and 0xE9 become \x0A and \xE9, so the name stays on
  // one line. Three N's stand before these bytes, which leaves 22 - 6 = 16 behind them.
  c.name[3] = '\\';
  c.name[4] = '\n';
  c.name[5] = static_cast<char>(0xE9);
  std::memset(c.xpEvents, 7, sizeof c.xpEvents);  // 75 bytes, no terminator
  std::memset(c.targets, 'T', sizeof c.targets);
  std::memset(c.action, 'X', sizeof c.action);  // runs straight into size
  c.size = 0;
  std::string text = combatantText(c, 29);
  // rfind with position 0 can match at the start alone, so this tests what the text begins with.
  EXPECT_EQ(text.rfind("slot 29 (T)\n", 0), 0u);
  EXPECT_NE(text.find("  name: NNN\\\\\\x0A\\xE9NNNNNNNNNNNNNNNN\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  targets: TTTTTTTTT\n"), std::string::npos);
  EXPECT_NE(text.find("  action: XXX\n"), std::string::npos);
  EXPECT_NE(text.find("  size:\n"), std::string::npos);
  std::string events = "  xpEvents:";
  // With no zero to end the list, the field's 75 bytes are printed and nothing of targets, which
  // comes next in the record.
  for (int i = 0; i < 75; ++i) events += " 7";
  EXPECT_NE(text.find(events + "\n"), std::string::npos);
}

TEST(RecordText, FilesAreChosenBySizeAndEmptySlotsNotedAsEmpty) {
  // 2040 is 10 records of 204 bytes and 4080 is 20. 646 is 2 bytes for the round, 9 triggers of 34
  // and 13 modifiers of 26.
  EXPECT_EQ(recordKindForSize(2040), RecordFileKind::Party);
  EXPECT_EQ(recordKindForSize(4080), RecordFileKind::Monster);
  EXPECT_EQ(recordKindForSize(646), RecordFileKind::Extras);
  for (size_t size : {0u, 1u, 204u, 645u, 647u, 2041u, 4081u})
    EXPECT_FALSE(recordKindForSize(size)) << size;

  Roster roster;
  clearRoster(roster);
  roster[2] = everyFieldSet();
  roster[1].maxHits = 30;  // a stale value of an empty slot is a byte of the file
  roster[29] = everyFieldSet();
  std::strcpy(roster[29].name, "Orc");

  std::string party = recordFileText(partyImage(roster), RecordFileKind::Party);
  // Slot 0 is zero throughout, so its heading stands alone. Slot 1 is empty too but has a value in
  // maxHits, so its fields are listed under the heading.
  EXPECT_EQ(party.rfind("kind: party\nslot 0 (0) empty\nslot 1 (1) empty\n  name:\n", 0), 0u)
      << party;
  EXPECT_NE(party.find("  maxHits: 30\n"), std::string::npos);
  EXPECT_NE(party.find("\nslot 2 (2)\n  name: Aragorn\n"), std::string::npos);
  EXPECT_NE(party.find("  size: M\nslot 3 (3) empty\n"), std::string::npos);
  EXPECT_NE(party.find("slot 9 (9) empty\n"), std::string::npos);
  EXPECT_EQ(party.find("slot 10"), std::string::npos);

  std::string monsters = recordFileText(monsterImage(roster), RecordFileKind::Monster);
  EXPECT_EQ(monsters.rfind("kind: monster\nslot 10 (A) empty\n", 0), 0u);
  // The bytes strcpy left after the terminator are kept too.
  EXPECT_NE(monsters.find("slot 29 (T)\n  name: Orc\\x00orn\n"), std::string::npos) << monsters;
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
  // Fills the whole 32-byte description; printing must stop there and not run on into roundsLeft.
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

namespace {

// The generator is passed by reference, so successive calls give different images. A byte not
// forced to zero can still be zero by chance.
std::vector<uint8_t> randomImage(size_t size, std::mt19937& rng, int zeroPercent) {
  std::vector<uint8_t> bytes(size);
  std::uniform_int_distribution<int> byte(0, 255), percent(0, 99);
  for (uint8_t& b : bytes) b = percent(rng) < zeroPercent ? 0 : static_cast<uint8_t>(byte(rng));
  return bytes;
}

RecordBuild build(std::string_view text, std::optional<RecordFileKind> kind = std::nullopt) {
  return buildRecordFileFromText(text, kind, "t.txt");
}

// Searches for part of a message, so a test can quote just the start of a long one. It says
// nothing about further errors; tests that care check the size of the list as well.
bool hasError(const RecordBuild& b, const std::string& text) {
  for (const std::string& e : b.errors)
    if (e.find(text) != std::string::npos) return true;
  return false;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace

// Random images of every kind, from all-noise to mostly zeros (stale
// bytes after terminators, empty slots with figures left in them): the
// text carries every byte, and reads back to the same text.
TEST(RecordTextBuild, ShowThenBuildGivesTheSameBytesForAnyImage) {
  std::mt19937 rng(2024);
  for (RecordFileKind kind :
       {RecordFileKind::Party, RecordFileKind::Monster, RecordFileKind::Extras}) {
    for (int zeroPercent : {0, 50, 90, 100}) {
      for (int round = 0; round < 25; ++round) {
        const std::vector<uint8_t> image = randomImage(recordFileSize(kind), rng, zeroPercent);
        const std::string text = recordFileText(image, kind);
        // No kind is passed here, so the text's own "kind:" line has to carry it.
        const RecordBuild rebuilt = build(text);
        ASSERT_TRUE(rebuilt.ok) << joined(rebuilt.errors) << text;
        EXPECT_EQ(rebuilt.kind, kind);
        ASSERT_EQ(rebuilt.bytes, image) << text;
        EXPECT_EQ(recordFileText(rebuilt.bytes, kind), text);
        EXPECT_TRUE(build(text, kind).ok);
      }
    }
  }
}

TEST(RecordTextBuild, AShortTextLeavesEveryOtherByteZero) {
  const RecordBuild b = build(
      "# a comment, then a blank line\r\n"
      "\n"
      "kind: monster\n"
      "slot A\n"
      "  name: Orc \\x5C\\\\ chief\n"
      "  LEVEL:   4  \n"
      "  xpEvents: 1 0 255\n"
      "\tmeleeWeapon: 1E\n"
      "slot 29 (T) empty\n"
      "  maxHits: -32768\n");
  ASSERT_TRUE(b.ok) << joined(b.errors);
  ASSERT_EQ(b.bytes.size(), 4080u);
  Roster roster;
  clearRoster(roster);
  // monsterImage gives a view of the roster's own memory, slots 10 to 29, so copying into it fills
  // those slots. The size check above keeps the copy inside them.
  std::memcpy(monsterImage(roster).data(), b.bytes.data(), b.bytes.size());
  EXPECT_STREQ(roster[10].name, "Orc \\\\ chief");
  EXPECT_EQ(roster[10].level, 4);
  EXPECT_STREQ(roster[10].meleeWeapon, "1E");
  EXPECT_EQ(roster[10].xpEvents[0], 1);
  // A zero followed by another event is a value, not the end of the list.
  EXPECT_EQ(roster[10].xpEvents[1], 0);
  EXPECT_EQ(roster[10].xpEvents[2], 255);
  EXPECT_TRUE(isEmpty(roster, 29));
  EXPECT_EQ(roster[29].maxHits, -32768);
  Combatant zero{};
  std::memset(&zero, 0, sizeof zero);
  for (int slot = 11; slot < 29; ++slot)
    EXPECT_EQ(std::memcmp(&roster[slot], &zero, sizeof zero), 0) << slot;

  // The kind of the output decides when the text does not say it.
  const RecordBuild extras =
      build("roundNumber: 3\ntrigger 8\n  roundsLeft: 2\n", RecordFileKind::Extras);
  ASSERT_TRUE(extras.ok) << joined(extras.errors);
  // The round is a two-byte number at the start of the file with its low byte first, so 3 is in
  // byte 0.
  EXPECT_EQ(extras.bytes[0], 3);
  // Trigger 8 comes after the round's 2 bytes and 8 triggers of 34; its roundsLeft follows 32
  // bytes of description: 2 + 272 + 32 = 306.
  EXPECT_EQ(extras.bytes[2 + 8 * 34 + 32], 2);
}

// Every field at its limit builds; one past it is named with its line.
TEST(RecordTextBuild, FieldsAtTheirLimitsBuildAndPastThemAreRefused) {
  struct Case {
    const char* field;
    std::string atLimit, pastLimit, message;
  };
  // Text limits count stored bytes, not typed characters: \x00\x01\xFF is 12 characters but just
  // fills the 3 bytes of meleeCrit. Numbers are tried at the ends of a signed 16-bit field, -32768
  // and 32767, and of an unsigned byte, 0 and 255.
  const std::vector<Case> slotCases = {
      {"name", std::string(22, 'n'), std::string(23, 'n'), "name: 23 bytes, at most 22 fit"},
      {"armor", "Chx", "Chxx", "armor: 4 bytes, at most 3 fit"},
      {"meleeCrit", "\\x00\\x01\\xFF", "SSSS", "meleeCrit: 4 bytes, at most 3 fit"},
      {"targets", "ABCDEFGHI", "ABCDEFGHIJ", "targets: 10 bytes, at most 9 fit"},
      {"size", "H", "HH", "size: 2 bytes, at most 1 fit"},
      {"padding", "255", "256", "padding: 256 is out of range 0..255"},
      {"padding", "0", "-1", "padding: -1 is out of range 0..255"},
      {"level", "32767", "32768", "level: 32768 is out of range -32768..32767"},
      {"curHits", "-32768", "-32769", "curHits: -32769 is out of range -32768..32767"},
      {"influence", "-0", "1e3", "influence: '1e3' is not a number"},
      {"xpEvents", "255", "256", "xpEvents: '256' is not an event byte 0..255"},
      {"xpEvents", "3 0", "3 -1", "xpEvents: '-1' is not an event byte 0..255"},
  };
  std::string allEvents, tooManyEvents;
  // Each "7 " leaves a space behind the last number, which must not count as a 76th entry. One
  // more 7 then goes past the limit.
  for (int i = 0; i < 75; ++i) allEvents += "7 ";
  tooManyEvents = allEvents + "7";
  std::vector<Case> cases = slotCases;
  cases.push_back({"xpEvents", allEvents, tooManyEvents, "xpEvents: 76 numbers, at most 75 fit"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // In the name case the added line is a second name for the same slot, which is refused as a
    // duplicate. That is why name is let off in the check below and a full name is built
    // separately after the loop.
    const RecordBuild ok = build("kind: party\nslot 9\n  " + std::string(c.field) + ": " +
                                 c.atLimit + "\n  name: x\n");
    EXPECT_TRUE(ok.ok || std::string(c.field) == "name") << joined(ok.errors);
    const RecordBuild bad =
        build("kind: party\nslot 9\n  " + std::string(c.field) + ": " + c.pastLimit + "\n");
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.bytes.empty());
    EXPECT_TRUE(hasError(bad, "t.txt:3: " + c.message)) << joined(bad.errors);
  }
  const RecordBuild fullName = build("kind: party\nslot 0\n  name: " + std::string(22, 'n') + "\n");
  ASSERT_TRUE(fullName.ok);
  // Byte 22 is the first byte of level. It is still zero, so a full name is stored without a
  // terminator and without touching the next field.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(fullName.bytes.data()), 23),
            std::string(22, 'n') + '\0');

  const RecordBuild extras = build(
      "kind: extras\n"
      "trigger 8\n  description: " +
      std::string(32, 'd') +
      "\n"
      "modifier 12\n  ids: " +
      std::string(17, 'A') +
      "\n  types: ABCDE\n"
      "trigger 9\n"
      "modifier 13\n"
      "trigger 0\n  description: " +
      std::string(33, 'd') + "\n");
  EXPECT_TRUE(
      hasError(extras, "t.txt:7: trigger 9 is out of range: an extras file holds triggers 0-8"))
      << joined(extras.errors);
  EXPECT_TRUE(hasError(extras, "t.txt:8: modifier 13 is out of range")) << joined(extras.errors);
  EXPECT_TRUE(hasError(extras, "t.txt:10: description: 33 bytes, at most 32 fit"));
  EXPECT_EQ(extras.errors.size(), 3u) << joined(extras.errors);
}

TEST(RecordTextBuild, EveryBadLineIsNamedAndNothingIsBuilt) {
  const RecordBuild b = build(
      "kind: monster\n"          // 1
      "name: before any slot\n"  // 2
      "slot 10 (B)\n"            // 3
      "slot 9\n"                 // 4
      "slot 30 (U)\n"            // 5
      "slot 11\n"                // 6
      "  name: Orc\n"            // 7
      "  name: Orc again\n"      // 8
      "  hits: 5\n"              // 9
      "  level\n"                // 10
      "  action: \\q\n"          // 11
      "slot B\n"                 // 12
      "trigger 0\n"              // 13
      "kind: party\n"            // 14
      "slot 12 empty\n"          // 15
      "  name: Gob\n"            // 16
      "slot 13 extra\n"          // 17
      "slot\n"                   // 18
      "slot ?\n"                 // 19
      "roundNumber: 1\n");       // 20
  EXPECT_FALSE(b.ok);
  EXPECT_TRUE(b.bytes.empty());
  for (const char* message : {
           "t.txt:2: 'name' stands before any heading such as \"slot 10\"",
           "t.txt:3: slot 10 has the ID (A), not '(B)'",
           "t.txt:4: slot 9 is out of range: a monster file holds slots 10-29 (A-T; monster U is "
           "never stored)",
           "t.txt:5: slot 30 is out of range",
           "t.txt:8: name: given twice in slot 11 (first on line 7)",
           "t.txt:9: unknown field 'hits' in slot 11",
           "t.txt:10: expected \"field: value\" or a heading such as \"slot 10\", not 'level'",
           "t.txt:11: action: unknown escape; use \\\\ or \\xNN",
           "t.txt:12: slot B is given twice (first on line 6)",
           "t.txt:13: a monster file has no trigger blocks",
           "t.txt:14: kind: only the first line may say the kind",
           "t.txt:16: name: slot 12 is marked empty, so its name must be left out",
           "t.txt:17: slot 13: unexpected 'extra' after the heading",
           "t.txt:18: slot: the number is missing",
           "t.txt:19: slot: '?' is not a number or an ID",
           "t.txt:20: unknown field 'roundNumber' in this slot",
       })
    EXPECT_TRUE(hasError(b, message)) << message << "\n" << joined(b.errors);
  EXPECT_EQ(b.errors.size(), 16u) << joined(b.errors);

  EXPECT_TRUE(hasError(build("kind: monster\n", RecordFileKind::Party),
                       "t.txt:1: kind: the text is a monster file, the output a party file"));
  EXPECT_TRUE(hasError(build("slot 0\n"), "t.txt:1: the first line must say the kind"));
  EXPECT_TRUE(hasError(build("kind: npc\n"), "t.txt:1: kind: 'npc' is not party"));
  EXPECT_TRUE(hasError(build("# only a comment\n\n", RecordFileKind::Party),
                       "t.txt:2: the text is empty: nothing to build"));
  EXPECT_TRUE(build("kind: party\n").ok);
}

// Whatever bytes arrive, the parser answers with a file of the right size
// or with one-line messages, at most a hundred and one of them.
TEST(RecordTextBuild, HostileTextIsAnsweredNeverTrusted) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 255);
  // States what must hold for any input: a full image for its kind, or no bytes and at least one
  // error. Messages can quote the input, so their length and characters are limited too.
  auto check = [](const RecordBuild& b, const char* what) {
    if (b.ok) {
      EXPECT_EQ(b.bytes.size(), recordFileSize(b.kind)) << what;
    } else {
      EXPECT_TRUE(b.bytes.empty()) << what;
      EXPECT_FALSE(b.errors.empty()) << what;
    }
    EXPECT_LE(b.errors.size(), 101u) << what;
    for (const std::string& e : b.errors) {
      EXPECT_LE(e.size(), 400u) << what;
      for (unsigned char c : e) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << what;
    }
  };
  for (int i = 0; i < 300; ++i) {
    // Lengths run from 0 to 255 * 8 = 2040 bytes, so an empty text can come up as well.
    std::string noise(static_cast<size_t>(byte(rng)) * 8, '\0');
    for (char& c : noise) c = static_cast<char>(byte(rng));
    check(build(noise), "noise");
    // The valid start takes the noise past the check of the first line and into the reading of
    // fields.
    check(build("kind: party\nslot 0\n" + noise), "noise in a slot");
    check(build(noise, RecordFileKind::Extras), "noise as extras");
  }
  // One mebibyte serves as value, field name and bare line in turn; the limit of 400 bytes in
  // check means that a message can't quote it whole.
  const std::string huge(1 << 20, 'x');
  check(build("kind: party\nslot 0\n  name: " + huge + "\n"), "huge value");
  check(build("kind: party\nslot 0\n  " + huge + ": 1\n"), "huge name");
  check(build(huge), "huge line");
  std::string manyBad = "kind: party\n";
  // Each round adds an unknown field and, from the second on, a repeated slot, so there are far
  // more faults than the list may hold. It has to stop at exactly 101.
  for (int i = 0; i < 500; ++i) manyBad += "slot 0\n  bad: \xFF\n";
  const RecordBuild many = build(manyBad);
  check(many, "many bad lines");
  EXPECT_EQ(many.errors.size(), 101u);
  check(build(std::string("kind: party\nslot 0\n  name: a\0b\n", 28)), "a NUL in the text");
}
