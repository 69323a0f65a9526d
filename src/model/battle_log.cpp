/*
 * Appends formatted lines to the log file and remembers the first write failure until a caller
 * takes it as a notice. Opening comes first: logLine does nothing without an open file, and a
 * failed open turns logging off in the shared config.
 */
#include "model/battle_log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

std::string battleLogName() {
  const char* name = std::getenv("SKRMLOG");
  return name ? name : "logfile.out";
}

void openBattleLog(BattleLog& log, SystemConfig& config) {
  if (log.file) return;
  log.name = battleLogName();
  log.file = std::fopen(log.name.c_str(), "a");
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
  // Clears any stale errno, so a failure that sets none is recorded as EIO.
  errno = 0;
  const bool written = std::vfprintf(log.file, format, args) >= 0 && std::fflush(log.file) == 0;
  va_end(args);
  if (written) return;
  if (log.firstError == 0) log.firstError = errno != 0 ? errno : EIO;
  // The stream's error mark would otherwise stop every later write.
  std::clearerr(log.file);
}

std::string takeLogFailureNotice(BattleLog& log) {
  // failureTold stays set, so later failures give no second notice.
  if (log.firstError == 0 || log.failureTold) return "";
  log.failureTold = true;
  return "Battle log: cannot write " + log.name + ": " + std::strerror(log.firstError);
}
