#include "files/rescue_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "files/roster_files.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct Fight {
  Roster roster{};
  CombatState state;
  Fight() {
    std::memset(&roster, 'r', sizeof roster);
    state.roundNumber = 5;
  }
};

std::string text(std::span<const uint8_t> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Written at 2026-01-01 10:00:00 local time.
void writeEarlier(const std::string& path, const std::string& bytes) {
  writeAll(path, bytes);
  std::tm t{};
  t.tm_year = 126;
  t.tm_mday = 1;
  t.tm_hour = 10;
  t.tm_isdst = -1;
  const utimbuf times{std::mktime(&t), std::mktime(&t)};
  utime(path.c_str(), &times);
}

// The manual's resume steps: the party file named on the command line is
// the fight's own and is written over; the monsters and extras of the
// earlier rescue were never loaded and are kept with their time.
TEST(RescueFiles, AnEarlierRescueTheFightDidNotComeFromIsSetAsideWithItsTime) {
  InTempDir here;
  writeEarlier("0rescue.pty", "loaded party");
  writeEarlier("0rescue.mon", "round 5 monsters");
  writeEarlier("0rescue.xta", "round 5 extras");
  const Fight fight;
  const RescueOutcome r =
      writeRescue(fight.roster, fight.state, {*identityOf("0rescue.pty")}, "unused");
  ASSERT_TRUE(r.here.complete());
  EXPECT_FALSE(r.elsewhere);
  EXPECT_EQ(r.here.kept, (std::vector<std::string>{"0rescue-20260101-100000.mon",
                                                   "0rescue-20260101-100000.xta"}));
  EXPECT_EQ(readAll("0rescue-20260101-100000.mon"), "round 5 monsters");
  EXPECT_EQ(readAll("0rescue-20260101-100000.xta"), "round 5 extras");
  EXPECT_FALSE(fs::exists("0rescue-20260101-100000.pty"));
  EXPECT_EQ(readAll("0rescue.pty"), text(partyImage(fight.roster)));
  EXPECT_EQ(readAll("0rescue.mon"), text(monsterImage(fight.roster)));
  EXPECT_EQ(readAll("0rescue.xta"), text(extrasImage(fight.state)));
}

// A file the working directory will not take sends all three to the state
// directory, made with its parents; what was saved here stays.
TEST(RescueFiles, WhatTheWorkingDirectoryRefusesGoesWholeIntoTheStateDirectory) {
  InTempDir here;
  fs::create_directory("0rescue.mon");
  const std::string state = here.dir() / "state/skirmora";
  const Fight fight;
  const RescueOutcome r = writeRescue(fight.roster, fight.state, {}, state);
  EXPECT_FALSE(r.here.complete());
  EXPECT_EQ(r.here.firstError(), EISDIR);
  ASSERT_TRUE(r.elsewhere);
  EXPECT_TRUE(r.elsewhere->complete());
  EXPECT_EQ(readAll(state + "/0rescue.pty"), text(partyImage(fight.roster)));
  EXPECT_EQ(readAll(state + "/0rescue.mon"), text(monsterImage(fight.roster)));
  EXPECT_EQ(readAll(state + "/0rescue.xta"), text(extrasImage(fight.state)));
  struct stat st {};
  ASSERT_EQ(stat(state.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "the state directory is the user's alone";
}

TEST(RescueFiles, ABlankStateWritesNothingAndSetsNothingAside) {
  InTempDir here;
  writeAll("0rescue.pty", "earlier");
  Roster roster{};
  CombatState state;
  const RescueOutcome r = writeRescue(roster, state, {}, here.dir() / "state");
  EXPECT_TRUE(r.nothingToSave);
  EXPECT_EQ(readAll("0rescue.pty"), "earlier");
  EXPECT_FALSE(fs::exists(here.dir() / "state"));
}

}  // namespace
