// The sample campaign of examples/: every text builds cleanly and says it
// is invented, the tables cover everything the sample fight can ask for,
// and the first round's actions are as the action form leaves them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "files/record_text.h"
#include "files/table_text.h"
#include "model/combat_state.h"
#include "round/action.h"
#include "rules/tables.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string kExamples = std::string(SKIRMORA_SOURCE_DIR) + "/examples";

// Does not descend into subdirectories, so a listing of examples/ leaves out the texts in
// examples/tables. The order of the paths is unspecified.
std::vector<std::string> textsIn(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".txt") out.push_back(e.path().string());
  return out;
}

// Builds both roster texts in memory and lays them into one cleared roster. The checks are EXPECT
// because ASSERT needs a function that returns void; a text that fails to build is therefore
// reported and skipped, and its slots stay cleared.
Roster sampleRoster() {
  Roster roster;
  clearRoster(roster);
  for (const char* name : {"sample.pty.txt", "sample.mon.txt"}) {
    const RecordBuild b = buildRecordFileFromText(readAll(kExamples + "/" + name), {}, name);
    EXPECT_TRUE(b.ok) << name;
    if (!b.ok) continue;
    // The kind found by the build, not the file name, decides which part of the roster is filled.
    auto image = b.kind == RecordFileKind::Party ? std::span<uint8_t>(partyImage(roster))
                                                 : std::span<uint8_t>(monsterImage(roster));
    std::memcpy(image.data(), b.bytes.data(), image.size());
  }
  return roster;
}

}  // namespace

TEST(SampleCampaign, EveryTextBuildsWithoutAWordAndSaysItIsInvented) {
  const std::vector<std::string> tables = textsIn(kExamples + "/tables");
  // Without a minimum count, an empty directory would pass the loop below unchecked.
  EXPECT_GE(tables.size(), 18u);
  for (const std::string& path : tables) {
    SCOPED_TRACE(path);
    const std::string text = readAll(path);
    const TableBuild b = buildTableFromText(text, path);
    EXPECT_TRUE(b.ok);
    EXPECT_TRUE(b.errors.empty());
    EXPECT_TRUE(b.warnings.empty());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with this heading.
    EXPECT_EQ(text.rfind("# Skirmora sample table", 0), 0u);
    EXPECT_NE(text.find("invented example"), std::string::npos);
    EXPECT_NE(text.find("not taken from, any published"), std::string::npos);
  }
  const std::vector<std::string> rosters = textsIn(kExamples);
  EXPECT_EQ(rosters.size(), 3u);
  for (const std::string& path : rosters) {
    SCOPED_TRACE(path);
    const std::string text = readAll(path);
    const RecordBuild b = buildRecordFileFromText(text, {}, path);
    EXPECT_TRUE(b.ok);
    EXPECT_TRUE(b.errors.empty());
    EXPECT_EQ(text.rfind("# Skirmora sample", 0), 0u);
    // What the build made is what show prints: it builds to the same bytes.
    const RecordBuild again = buildRecordFileFromText(recordFileText(b.bytes, b.kind), {}, path);
    EXPECT_EQ(again.bytes, b.bytes);
  }
}

// Every table a sample combatant's weapons, criticals (primary and
// secondary) and spells can ask for is among the built tables.
TEST(SampleCampaign, TheTablesCoverEverythingTheSampleFightAsksFor) {
  TableSet set{};
  // Reads the built tables from the build directory, not the texts in the source tree, so they
  // must have been built before this test runs.
  loadTables(set, std::string(SKIRMORA_BUILD_DIR) + "/examples");
  std::set<std::string> wanted = {"MS", "1A", "1B", "1O", "MM", "CH", "CO", "CE", "CI"};
  const Roster roster = sampleRoster();
  int named = 0;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const Combatant& c = roster[slot];
    if (isEmpty(roster, slot)) continue;
    ++named;
    for (const char* weapon : {c.meleeWeapon, c.missileWeapon, c.thrownWeapon})
      if (weapon[0] != 0) wanted.insert(fieldText(weapon, 3));
    // Each letter asks for a table of its own, and an empty second place ends the loop: "sk" would
    // ask for CS and CK, "k" for CK alone.
    for (const char* crit : {c.meleeCrit, c.missileCrit, c.thrownCrit})
      for (size_t i = 0; i < 2 && crit[i] != 0; ++i)
        wanted.insert(std::string("C") + static_cast<char>(std::toupper(crit[i])));
  }
  // Guards the coverage check: with a roster that failed to build, only the fixed codes would be
  // looked up.
  EXPECT_EQ(named, 11);
  for (const std::string& code : wanted) EXPECT_TRUE(findTable(set, code)) << code;
  releaseTables(set);
}

TEST(SampleCampaign, TheFirstRoundsActionsAreAsTheActionFormLeavesThem) {
  const Roster roster = sampleRoster();
  CombatState state;
  clearExtras(state);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (isEmpty(roster, slot)) continue;
    SCOPED_TRACE(slot);
    // Works on a fresh copy for each slot, so the figures stored in the text stay untouched for
    // the comparison and no slot sees another's refresh.
    Roster refreshed = roster;
    refreshRowFigures(refreshed, state, slot);
    EXPECT_EQ(refreshed[slot].curOb, roster[slot].curOb);
    EXPECT_EQ(refreshed[slot].curDb, roster[slot].curDb);
    EXPECT_EQ(refreshed[slot].curMm, roster[slot].curMm);
    EXPECT_EQ(refreshed[slot].roundShieldDb, roster[slot].roundShieldDb);
    EXPECT_EQ(checkTargetList(refreshed, slot), TargetVerdict::Accept);
    EXPECT_EQ(refreshed[slot].curHits, refreshed[slot].maxHits);
  }
}
