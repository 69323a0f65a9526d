/*
 * Keeps the record's stream from open to close; without one, writing does nothing and the position
 * reads -1. Opening ends an unfinished last line, then appends a header, and both go through
 * writeRecordLine like every later line. A position taken before a step can be handed to
 * cutRecordBack to drop the lines written since.
 */
#include "model/fight_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <nlohmann/json.hpp>

std::string fightRecordName(const std::string& logName) { return logName + ".jsonl"; }

std::string recordHeaderLine(const std::string& logName, long long unixTime) {
  const std::time_t t = static_cast<std::time_t>(unixTime);
  std::tm parts{};
  gmtime_r(&t, &parts);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &parts);
  nlohmann::ordered_json line;
  line["type"] = "record";
  line["version"] = kFightRecordVersion;
  line["program"] = "skirmora";
  line["programVersion"] = SKIRMORA_VERSION;
  // File names are bytes; one that is no UTF-8 is not worth failing over.
  line["log"] = logName;
  line["opened"] = when;
  // Indent -1 keeps the object on one line, and the replace handler puts U+FFFD for invalid bytes
  // where the default would throw.
  return line.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

// True when the file's last byte ends a line (or the file is empty).
bool endsWithNewline(std::FILE* file) {
  struct stat st {};
  if (fstat(fileno(file), &st) != 0 || st.st_size == 0) return true;
  char last = '\n';
  // A failed read counts as a finished line, so no newline is added on a guess.
  return pread(fileno(file), &last, 1, st.st_size - 1) != 1 || last == '\n';
}

}  // namespace

bool openFightRecord(FightRecord& record, const std::string& logName) {
  if (record.file) return true;
  record.name = fightRecordName(logName);
  // The plus gives the read access that the last-byte check needs; writes still go to the end.
  record.file = std::fopen(record.name.c_str(), "a+");
  if (!record.file) return false;
  if (!endsWithNewline(record.file)) writeRecordLine(record, "");
  writeRecordLine(record, recordHeaderLine(logName, static_cast<long long>(std::time(nullptr))));
  return true;
}

void closeFightRecord(FightRecord& record) {
  if (!record.file) return;
  std::fclose(record.file);
  record.file = nullptr;
}

void writeRecordLine(FightRecord& record, const std::string& json) {
  if (!record.file) return;
  // Cleared so that a stale code from an earlier call is not kept as this write's error.
  errno = 0;
  const bool written = std::fwrite(json.data(), 1, json.size(), record.file) == json.size() &&
                       std::fputc('\n', record.file) != EOF && std::fflush(record.file) == 0;
  if (written) return;
  if (record.firstError == 0) record.firstError = errno != 0 ? errno : EIO;
  std::clearerr(record.file);
}

int64_t appendedLength(std::FILE* file) {
  struct stat st {};
  // Flushed first, since st_size does not count bytes still in the stream's buffer.
  if (std::fflush(file) != 0 || fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

int64_t recordPosition(FightRecord& record) {
  return record.file ? appendedLength(record.file) : -1;
}

bool cutRecordBack(FightRecord& record, int64_t position) {
  if (!record.file || position < 0 || std::fflush(record.file) != 0) return false;
  // Appending puts every later line at the new end by itself.
  return ftruncate(fileno(record.file), static_cast<off_t>(position)) == 0;
}
