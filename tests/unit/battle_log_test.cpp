#include "model/battle_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "temp_dir.h"

namespace {

// Each line reaches the file at once: a crash or a closed terminal loses
// no line of the fight.
TEST(BattleLog, LinesReachTheFileAtOnceAndOnlyWhileLoggingIsOne) {
  TempDir dir;
  setenv("SKRMLOG", (dir / "battle.log").c_str(), 1);
  SystemConfig config;
  BattleLog log;
  std::ofstream(dir / "battle.log") << "before\n";
  config.logging = 1;
  openBattleLog(log, config);
  ASSERT_NE(log.file, nullptr);
  logLine(log, config, "Killed: %s by %s\n", "Orc", "Aldo");
  EXPECT_EQ(readAll(dir / "battle.log"), "before\nKilled: Orc by Aldo\n");
  config.logging = 2;
  logLine(log, config, "Trigger: %s\n", "never");
  EXPECT_EQ(readAll(dir / "battle.log"), "before\nKilled: Orc by Aldo\n");
  closeBattleLog(log);
  unsetenv("SKRMLOG");
}

}  // namespace
