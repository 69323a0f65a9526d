// The optional battle log: a text file opened for appending, written one
// line per notable event of a round, only while logging is 1.
#pragma once

#include <cstdio>
#include <string>

#include "model/system_config.h"

struct BattleLog {
  std::FILE* file = nullptr;
  std::string name;          // the name it was opened under
  int firstError = 0;        // errno of the first write that failed; 0 while none has
  bool failureTold = false;  // the first failure has been taken for the screen
};

// The log's file name: $SKRMLOG, else "logfile.out".
std::string battleLogName();
// Opens for appending; on failure sets config.logging to 0 and says nothing.
void openBattleLog(BattleLog& log, SystemConfig& config);
void closeBattleLog(BattleLog& log);
// Writes a formatted line only when config.logging is 1 and the log is
// open. Every write is flushed so that no line of a fight is lost. A
// write that fails is kept as the log's first failure (when it is one)
// and the next line is tried all the same.
void logLine(BattleLog& log, const SystemConfig& config, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// "Battle log: cannot write <name>: <reason>" for the first failed write,
// once in the run; empty before any write has failed and after the line
// was taken.
std::string takeLogFailureNotice(BattleLog& log);
