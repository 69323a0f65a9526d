// The optional battle log: a text file opened for appending, written one
// line per notable event of a round, only while logging is 1. Beside it
// goes the fight record (model/fight_record.h), opened and closed with it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "model/fight_record.h"
#include "model/system_config.h"

struct BattleLog {
  std::FILE* file = nullptr;
  std::string name;          // the name it was opened under
  int firstError = 0;        // errno of the first write that failed; 0 while none has
  bool failureTold = false;  // the first failure has been taken for the screen
  FightRecord record;        // open while the log is, when the log is an ordinary file
};

// The log's file name: $SKRMLOG, else "logfile.out".
std::string battleLogName();
// Opens for appending; on failure sets config.logging to 0 and says nothing.
// A log that is an ordinary file gets its fight record beside it; one that
// cannot be opened leaves the log without it.
void openBattleLog(BattleLog& log, SystemConfig& config);
void closeBattleLog(BattleLog& log);
// Writes a formatted line only when config.logging is 1 and the log is
// open. Every write is flushed so that no line of a fight is lost. A
// write that fails is kept as the log's first failure (when it is one)
// and the next line is tried all the same.
void logLine(BattleLog& log, const SystemConfig& config, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// A name or a description as the log writes it: every byte the screen
// would show as '?' (outside printable ASCII) as \xNN, so that the log is
// text and `cat` of it cannot move the cursor or retitle the terminal.
std::string logText(std::string_view text);
// The critical letter of " (%d/%s)": the letter, or "-" for none.
std::string logCritLetter(char letter);
// Whether the fight record takes lines: on the same terms as logLine,
// logging 1 and the record open.
bool recording(const BattleLog& log, const SystemConfig& config);
// Appends the event line that `build` makes to the fight record; the line
// is built only while the record takes it.
template <typename Build>
void recordEvent(BattleLog& log, const SystemConfig& config, Build&& build) {
  if (recording(log, config)) writeRecordLine(log.record, build());
}
// "Battle log: cannot write <name>: <reason>" for the first failed write,
// once in the run, and likewise "Fight record: ..." for the record (the
// log's first); empty before any write has failed and after the line was
// taken.
std::string takeLogFailureNotice(BattleLog& log);
