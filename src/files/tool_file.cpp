/*
 * Reads an input file whole under a size bound, checks an output path against the input, and saves
 * bytes through saveFile. Failures come back as text, with the system's reason added when opening,
 * reading or saving fails.
 */
#include "files/tool_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ostream>

#include "files/output_file.h"
#include "files/roster_files.h"

bool readToolFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes,
                  std::string& error, size_t* fullSize) {
  const OrdinaryFile opened = openOrdinaryFile(path);
  if (opened.outcome == OrdinaryFile::Outcome::CannotOpen) {
    error = path + ": cannot open: " + std::strerror(opened.error);
    return false;
  }
  if (opened.outcome == OrdinaryFile::Outcome::NotOrdinary) {
    error = path + ": not an ordinary file";
    return false;
  }
  const int fd = opened.fd;
  // Without `fullSize` one extra byte is asked for: at a limit of 100, getting 101 proves the file
  // too large. With it the buffer ends at the limit, so the size test below cannot fail.
  bytes.assign(fullSize ? limit : limit + 1, 0);
  int readError = 0;
  const size_t got = readAllFrom(fd, bytes, readError);
  ::close(fd);
  if (readError != 0) {
    error = path + ": cannot read: " + std::strerror(readError);
    return false;
  }
  // The larger value keeps the reported length from falling below what was actually read.
  if (fullSize) *fullSize = std::max(got, opened.size);
  if (got > limit) {
    error = path + ": larger than " + std::to_string(limit) + " bytes";
    return false;
  }
  // Drops the zero filling past the last byte read.
  bytes.resize(got);
  return true;
}

bool outputAllowed(const std::string& out, const std::string& input, std::ostream& err) {
  const OutputCheck check = checkOutput(out, {input});
  if (!check.ok) err << "skirmora-data: " << check.reason << "\n";
  return check.ok;
}

bool writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error) {
  const SaveOutcome outcome = saveFile(path, {bytes});
  if (outcome.saved) return true;
  error = path + (outcome.opened ? ": cannot write: " : ": cannot create: ") +
          std::strerror(outcome.error);
  return false;
}
