/*
 * Checks which files a combat save writes and when a state counts as blank. The save tests fill a
 * roster and combat state with marker bytes, save them in a temporary directory and compare the
 * files with images of the same memory. Two sets of names go with two policies for a file that
 * won't open: the quick save stops there, the rescue goes on. InTempDir has to come before the
 * first save, because the file names are relative.
 */
#include "files/quick_save.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Copies by length, so a zero byte inside an image doesn't cut the string short.
std::string text(std::span<const uint8_t> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

struct Fight {
  Roster roster{};
  CombatState state;
  Fight() {
    // Different fill bytes tell roster, triggers and modifiers apart, and none is zero, so an
    // image left unwritten would show.
    std::memset(&roster, 'r', sizeof roster);
    std::memset(state.triggers.data(), 't', sizeof state.triggers);
    std::memset(state.modifiers.data(), 'm', sizeof state.modifiers);
    state.roundNumber = 7;
  }
};

// The rescue writes the quick save's very bytes under its own names and
// leaves the quick-save files alone.
TEST(StateFiles, RescueNamesGetTheQuickSaveImagesAndTheQuickSaveIsNotTouched) {
  InTempDir here;
  const Fight fight;
  ASSERT_TRUE(
      saveState(kQuickSaveNames, fight.roster, fight.state, AfterUnopened::Stop).allSaved());
  // With this text in place, a rescue that wrote the quick save's party file would change it and
  // fail the last check.
  writeAll("0party.pty", "deliberate");
  const StateSave rescue = saveState(kRescueNames, fight.roster, fight.state, AfterUnopened::GoOn);
  EXPECT_TRUE(rescue.allSaved());
  EXPECT_EQ(readAll("0rescue.pty"), text(partyImage(fight.roster)));
  EXPECT_EQ(readAll("0rescue.mon"), text(monsterImage(fight.roster)));
  EXPECT_EQ(readAll("0rescue.xta"), text(extrasImage(fight.state)));
  EXPECT_EQ(readAll("0rescue.mon"), readAll("0monst.mon"));
  EXPECT_EQ(readAll("0rescue.xta"), readAll("0extra.xta"));
  EXPECT_EQ(readAll("0party.pty"), "deliberate");
}

// A file that cannot be created (a directory stands under its name) stops
// the quick save; the rescue goes on to save what it can.
TEST(StateFiles, AFileThatCannotBeCreatedStopsTheQuickSaveOnlyTheRescueGoesOn) {
  InTempDir here;
  const Fight fight;
  fs::create_directory("0monst.mon");
  fs::create_directory("0rescue.mon");
  const StateSave quick =
      saveState(kQuickSaveNames, fight.roster, fight.state, AfterUnopened::Stop);
  // The party file was saved and the blocked monster file counts as tried. Under Stop the extras
  // file is then never created.
  EXPECT_EQ(quick.tried, 2);
  EXPECT_TRUE(quick.files[0].saved);
  EXPECT_FALSE(quick.files[1].opened);
  EXPECT_FALSE(quick.allSaved());
  EXPECT_FALSE(fs::exists("0extra.xta"));

  const StateSave rescue = saveState(kRescueNames, fight.roster, fight.state, AfterUnopened::GoOn);
  EXPECT_EQ(rescue.tried, 3);
  EXPECT_TRUE(rescue.files[0].saved);
  EXPECT_FALSE(rescue.files[1].saved);
  EXPECT_TRUE(rescue.files[2].saved);
  EXPECT_EQ(readAll("0rescue.xta"), text(extrasImage(fight.state)));
}

TEST(StateFiles, OnlyWhatAResetLeavesIsABlankState) {
  Roster roster{};
  CombatState state;
  clearExtras(state);
  EXPECT_TRUE(isBlankState(roster, state));
  struct Change {
    const char* what;
    void (*apply)(Roster&, CombatState&);
  };
  const Change changes[] = {
      {"a party member", [](Roster& r, CombatState&) { r[0].name[0] = 'A'; }},
      {"a byte of monster T", [](Roster& r, CombatState&) { r[29].size = 'L'; }},
      {"round 2", [](Roster&, CombatState& s) { s.roundNumber = 2; }},
      {"a trigger", [](Roster&, CombatState& s) { s.triggers[8].roundsLeft = 1; }},
      {"a modifier", [](Roster&, CombatState& s) { s.modifiers[0].types[0] = 'A'; }},
  };
  for (const Change& c : changes) {
    // Fresh copies keep the changes apart, so each must end the blank state on its own.
    Roster r = roster;
    CombatState s = state;
    c.apply(r, s);
    EXPECT_FALSE(isBlankState(r, s)) << c.what;
  }
  // Slot 30 and the round's working values are in no file.
  roster[30].name[0] = 'U';
  state.logRow = 5;
  EXPECT_TRUE(isBlankState(roster, state));
}

}  // namespace
