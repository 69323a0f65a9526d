#include "model/battle_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "model/format_text.h"

std::string battleLogName() {
  const char* name = std::getenv("SKRMLOG");
  return name ? name : "logfile.out";
}

void openBattleLog(BattleLog& log, SystemConfig& config) {
  openBattleLog(log, config, battleLogName());
}

void openBattleLog(BattleLog& log, SystemConfig& config, const std::string& name) {
  if (log.file) return;
  log.name = name;
  log.file = std::fopen(log.name.c_str(), "a");
  if (!log.file) {
    config.logging = 0;
    return;
  }
  // A record beside a device or a pipe would land beside it in /dev, or
  // nowhere the game master looks.
  if (appendedLength(log.file) >= 0) openFightRecord(log.record, log.name);
}

BattleLogMark markBattleLog(BattleLog& log) {
  BattleLogMark mark;
  mark.bytes = log.file ? appendedLength(log.file) : -1;
  if (mark.bytes >= 0) mark.record = recordPosition(log.record);
  return mark;
}

void cutBattleLogBack(BattleLog& log, const BattleLogMark& mark) {
  if (mark.bytes < 0 || !log.file || appendedLength(log.file) < mark.bytes) return;
  // Appending writes go to the end, wherever that now is.
  if (ftruncate(fileno(log.file), static_cast<off_t>(mark.bytes)) != 0 && log.firstError == 0)
    log.firstError = errno;
  // The record as far as the log: its first line of this start goes too,
  // and the resumed fight goes on in the stretch it stood in.
  if (mark.record >= 0 && recordPosition(log.record) >= mark.record)
    cutRecordBack(log.record, mark.record);
}

void closeBattleLog(BattleLog& log) {
  closeFightRecord(log.record);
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

std::string logText(std::string_view text) { return escapedBytes(text); }

std::string logCritLetter(char letter) {
  return letter == 0 ? "-" : logText(std::string_view(&letter, 1));
}

bool recording(const BattleLog& log, const SystemConfig& config) {
  return config.logging == 1 && log.file && log.record.file;
}

std::string takeLogFailureNotice(BattleLog& log) {
  if (log.firstError != 0 && !log.failureTold) {
    log.failureTold = true;
    return "Battle log: cannot write " + log.name + ": " + std::strerror(log.firstError);
  }
  FightRecord& record = log.record;
  if (record.firstError != 0 && !record.failureTold) {
    record.failureTold = true;
    return "Fight record: cannot write " + record.name + ": " + std::strerror(record.firstError);
  }
  return "";
}
