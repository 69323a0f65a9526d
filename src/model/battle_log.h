// The optional battle log: a text file opened for appending, written one
// line per notable event of a round, only while logging is 1. Beside it
// goes the fight record (model/fight_record.h), opened and closed with it.
#pragma once

#include <cstdint>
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

// Where the log and its fight record stood at a moment of the fight, so
// that a fight resumed from that moment can cut both back to it and no
// line is doubled.
// A log that is no ordinary file (a pipe, a FIFO, a terminal) cannot be
// cut: its mark is -1.
struct BattleLogMark {
  int64_t bytes = -1;   // the log's length then
  int64_t record = -1;  // the fight record's, -1 when it was not open
};

// The log's file name: $SKRMLOG, else "logfile.out".
std::string battleLogName();
// Opens for appending; on failure sets config.logging to 0 and says nothing.
// A log that is an ordinary file gets its fight record beside it; one that
// cannot be opened leaves the log without it.
void openBattleLog(BattleLog& log, SystemConfig& config);
// The same under a name of the caller's: the log of a resumed fight.
void openBattleLog(BattleLog& log, SystemConfig& config, const std::string& name);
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
// Every line written so far is in the file; its length now.
BattleLogMark markBattleLog(BattleLog& log);
// Cuts the open log back to `mark`, dropping what was written after it.
// Nothing is cut when the mark is -1, when the log is no ordinary file or
// is shorter than the mark (it is not the file the mark was taken of).
void cutBattleLogBack(BattleLog& log, const BattleLogMark& mark);

// "Battle log: cannot write <name>: <reason>" for the first failed write,
// once in the run, and likewise "Fight record: ..." for the record (the
// log's first); empty before any write has failed and after the line was
// taken.
std::string takeLogFailureNotice(BattleLog& log);
