/*
 * Checks how applySystemConfig brings the log, the tables and the initiative fields into line with
 * changed settings. The fixture gives each test a temporary directory of its own, with SKRMLOG
 * naming a log in it. Settings, log and tables live on between the calls of one test, so each step
 * starts from what the last one left. The optional result tells an attempt to load tables, with
 * its count, from no attempt at all.
 */
#include "shell/config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "rules/tables.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

class ConfigLog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    oldCwd_ = fs::current_path();
    // Tables are looked for in the current directory, so a test decides what is found by what it
    // writes into dir_.
    fs::current_path(dir_.path());
    setenv("SKRMLOG", (dir_ / "battle.log").c_str(), 1);
  }
  void TearDown() override {
    closeBattleLog(log);
    unsetenv("SKRMLOG");
    // dir_ is destroyed after this returns, so the process has to leave it first.
    fs::current_path(oldCwd_);
  }
  TempDir dir_;
  fs::path oldCwd_;
  SystemConfig config;
  BattleLog log;
  TableSet tables;
};

TEST_F(ConfigLog, ClosingTheFormFollowsTheLoggingFlag) {
  config.logging = 1;
  applySystemConfig(config, log, tables);
  ASSERT_NE(log.file, nullptr);
  config.logging = 7;  // neither 0 nor 1: the log stays as it was
  applySystemConfig(config, log, tables);
  EXPECT_NE(log.file, nullptr);
  config.logging = 0;
  applySystemConfig(config, log, tables);
  EXPECT_EQ(log.file, nullptr);

  // No folder "missing" exists, so the log cannot be opened and the flag falls back to 0 to match.
  setenv("SKRMLOG", (dir_ / "missing/x.log").c_str(), 1);
  config.logging = 1;
  applySystemConfig(config, log, tables);
  EXPECT_EQ(log.file, nullptr);
  EXPECT_EQ(config.logging, 0);
}

TEST_F(ConfigLog, TablesAreLoadedOnlyWhenAskedForAndNotYetLoaded) {
  writeAll(dir_ / "tab_bs.dat", std::string(24, '\x01'));
  writeAll(dir_ / "tab_cs.dat", std::string(52, '\x01'));
  config.toHitTables = 0;
  EXPECT_EQ(applySystemConfig(config, log, tables), std::nullopt);
  EXPECT_FALSE(tablesLoaded(tables));
  config.toHitTables = 1;
  EXPECT_EQ(applySystemConfig(config, log, tables), 2) << "loaded now: how many";
  ASSERT_TRUE(tablesLoaded(tables));
  EXPECT_EQ(tableCount(tables), 2);
  // Already loaded: a new file is not picked up by switching again.
  writeAll(dir_ / "tab_aa.dat", std::string(24, '\x01'));
  EXPECT_EQ(applySystemConfig(config, log, tables), std::nullopt);
  EXPECT_FALSE(findTable(tables, "aa").has_value());
  EXPECT_TRUE(findTable(tables, "bs").has_value());
  releaseTables(tables);
  EXPECT_EQ(tableCount(tables), 0);
}

TEST_F(ConfigLog, InitiativesOpenTheirFieldsForTheRestOfTheRun) {
  applySystemConfig(config, log, tables);
  EXPECT_FALSE(config.initiativeFieldsOpen);
  config.useInitiatives = 2;  // only 1 is on
  applySystemConfig(config, log, tables);
  EXPECT_FALSE(config.initiativeFieldsOpen);
  config.useInitiatives = 1;
  applySystemConfig(config, log, tables);
  EXPECT_TRUE(config.initiativeFieldsOpen);
  config.useInitiatives = 0;
  applySystemConfig(config, log, tables);
  EXPECT_TRUE(config.initiativeFieldsOpen) << "switched off again, the fields stay open";
}

TEST_F(ConfigLog, TablesAskedForWhereThereAreNoneLoadNoneAndSaySo) {
  config.toHitTables = 1;
  EXPECT_EQ(applySystemConfig(config, log, tables), 0);
  // A load that found nothing leaves the tables not loaded, so the second call gives 0 again
  // rather than nullopt.
  EXPECT_EQ(applySystemConfig(config, log, tables), 0) << "tried again at the next close";
}

}  // namespace
