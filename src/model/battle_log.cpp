#include "model/battle_log.h"

#include <cstdarg>
#include <cstdlib>

std::string battleLogName() {
  const char* name = std::getenv("SKRMLOG");
  return name ? name : "logfile.out";
}

void openBattleLog(BattleLog& log, SystemConfig& config) {
  if (log.file) return;
  log.file = std::fopen(battleLogName().c_str(), "a");
  if (!log.file) config.logging = 0;
}

void closeBattleLog(BattleLog& log) {
  if (!log.file) return;
  std::fclose(log.file);
  log.file = nullptr;
}

void logLine(BattleLog& log, const SystemConfig& config, const char* format, ...) {
  if (config.logging != 1 || !log.file) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(log.file, format, args);
  va_end(args);
  std::fflush(log.file);
}
