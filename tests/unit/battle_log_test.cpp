#include "model/battle_log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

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

// A log that cannot be written (a full disk) tells of its first failure
// once, with the file's name and the reason; nothing else changes.
TEST(BattleLog, FirstFailedWriteIsToldOnceAndLoggingStaysOn) {
  setenv("SKRMLOG", "/dev/full", 1);
  SystemConfig config;
  config.logging = 1;
  BattleLog log;
  openBattleLog(log, config);
  ASSERT_NE(log.file, nullptr);
  EXPECT_EQ(takeLogFailureNotice(log), "");
  logLine(log, config, "\n   Start RND %d\n", 1);
  logLine(log, config, "Killed: %s by %s\n", "Orc", "Aldo");
  EXPECT_EQ(takeLogFailureNotice(log),
            "Battle log: cannot write /dev/full: No space left on device");
  EXPECT_EQ(takeLogFailureNotice(log), "");
  logLine(log, config, "Trigger: %s\n", "again");
  EXPECT_EQ(takeLogFailureNotice(log), "");
  EXPECT_EQ(config.logging, 1);
  closeBattleLog(log);
  unsetenv("SKRMLOG");
}

// After a failed write the log goes on trying: once there is room again
// (here a file size limit raised in a child), the next lines arrive.
TEST(BattleLog, WritesGoOnAfterAFailure) {
  TempDir dir;
  const std::string name = dir / "battle.log";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    setenv("SKRMLOG", name.c_str(), 1);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t hard = limit.rlim_max;
    limit.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &limit);
    SystemConfig config;
    config.logging = 1;
    BattleLog log;
    openBattleLog(log, config);
    logLine(log, config, "Trigger: %s\n", "too long for the limit");
    const bool failed = !takeLogFailureNotice(log).empty();
    limit.rlim_cur = hard;
    setrlimit(RLIMIT_FSIZE, &limit);
    logLine(log, config, "Killed: %s by %s\n", "Orc", "Aldo");
    closeBattleLog(log);
    _exit(failed ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string text = readAll(name);
  EXPECT_NE(text.find("Killed: Orc by Aldo\n"), std::string::npos) << text;
}

}  // namespace

namespace {

// The log is text: whatever bytes a name holds, `cat` of it can neither
// move the cursor nor retitle or clear the terminal.
TEST(BattleLog, NamesAreWrittenAsTextAndNoCriticalAsADash) {
  const std::pair<std::string, std::string> cases[] = {
      {"Aragorn", "Aragorn"},
      {"Orc \x1b]2;pwned\x07\x1b[2J", "Orc \\x1B]2;pwned\\x07\\x1B[2J"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\there\n", "tab\\x09here\\x0A"},
      {"\x7f\x80\xff", "\\x7F\\x80\\xFF"},
      {"back\\slash ~", "back\\slash ~"},
  };
  for (const auto& [name, logged] : cases) EXPECT_EQ(logText(name), logged);
  EXPECT_EQ(logCritLetter(0), "-");
  EXPECT_EQ(logCritLetter('C'), "C");
  EXPECT_EQ(logCritLetter('\x1b'), "\\x1B");
}

// The record stands beside a log that is a file; a log on a device gets
// none (it would land in /dev), and the log goes on all the same.
TEST(BattleLog, TheRecordOpensAndClosesWithALogThatIsAFile) {
  TempDir dir;
  setenv("SKRMLOG", (dir / "battle.log").c_str(), 1);
  SystemConfig config;
  config.logging = 1;
  BattleLog log;
  openBattleLog(log, config);
  ASSERT_NE(log.record.file, nullptr);
  EXPECT_EQ(log.record.name, dir / "battle.log.jsonl");
  recordEvent(log, config, [] { return std::string("{\"type\":\"undo\",\"round\":1}"); });
  config.logging = 2;
  recordEvent(log, config, [] { return std::string("{\"type\":\"never\"}"); });
  closeBattleLog(log);
  EXPECT_EQ(log.record.file, nullptr);
  const std::string text = readAll(dir / "battle.log.jsonl");
  EXPECT_EQ(text.find("{\"type\":\"record\",\"version\":1,"), 0u) << text;
  EXPECT_NE(text.find("\n{\"type\":\"undo\",\"round\":1}\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("never"), std::string::npos) << text;

  setenv("SKRMLOG", "/dev/null", 1);
  config.logging = 1;
  openBattleLog(log, config);
  EXPECT_NE(log.file, nullptr);
  EXPECT_EQ(log.record.file, nullptr);
  EXPECT_FALSE(recording(log, config));
  closeBattleLog(log);
  unsetenv("SKRMLOG");
}

// A record that cannot be written says so once, after the log's own
// failure if the log failed too.
TEST(BattleLog, AFailedRecordWriteIsToldOnce) {
  SystemConfig config;
  config.logging = 1;
  BattleLog log;
  log.file = std::fopen("/dev/null", "a");
  log.name = "/dev/null";
  log.record.file = std::fopen("/dev/full", "a");
  log.record.name = "/dev/full";
  ASSERT_NE(log.record.file, nullptr);
  recordEvent(log, config, [] { return std::string(10000, 'x'); });
  EXPECT_EQ(takeLogFailureNotice(log),
            "Fight record: cannot write /dev/full: No space left on device");
  EXPECT_EQ(takeLogFailureNotice(log), "");
  closeBattleLog(log);
}

}  // namespace
