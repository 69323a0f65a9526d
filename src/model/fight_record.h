// The fight record: the battle log's companion in JSON Lines, one event of
// the fight a line, each an object whose "type" comes first. It is opened
// and closed with the log and written while the log is, appended to and
// flushed line by line like it. The lines are built by the subjects that
// know what happened (round/fight_events.h); this file only keeps the
// file, its first line and its position.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The record's format version, in its first line; a reader that meets a
// higher one warns that it may miss what it does not know.
constexpr int kFightRecordVersion = 1;

struct FightRecord {
  std::FILE* file = nullptr;
  std::string name;
  int firstError = 0;  // errno of the first write that failed; 0 while none has
  bool failureTold = false;
};

// The length of an appended file once what is buffered is written: -1 for
// a file that is no ordinary file (a pipe, a FIFO, a terminal) or cannot
// be looked at. What the log and the record are marked and cut back by.
int64_t appendedLength(std::FILE* file);

// The record beside the log `logName`: the same name with ".jsonl" added.
std::string fightRecordName(const std::string& logName);

// The first line of every stretch the program appends: the format version,
// the program and its version, the log it stands beside and when it was
// opened (UTC), as one JSON object.
std::string recordHeaderLine(const std::string& logName, long long unixTime);

// Opens the record beside `logName` for appending and writes its first
// line. A record whose last line was cut short (the program killed in the
// middle of it) gets the end of that line first, so that only the cut
// line is lost. False when the file cannot be opened; the log goes on
// without it.
bool openFightRecord(FightRecord& record, const std::string& logName);
void closeFightRecord(FightRecord& record);

// Appends one line (`json` without its newline) and flushes it. A failed
// write is kept as the first failure and the next line is tried all the
// same.
void writeRecordLine(FightRecord& record, const std::string& json);

// Where the next line will go, and a cut back to such a place: what a
// step that is taken back wrote is taken out again. -1 / false when the
// record is not open or the file refuses.
int64_t recordPosition(FightRecord& record);
bool cutRecordBack(FightRecord& record, int64_t position);
