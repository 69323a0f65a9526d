/*
 * Turns typed text into a 16-bit round number and a round number into title text.
 */
#include "round/round_number.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

std::optional<int16_t> parseRoundNumber(const char* line) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(line, &end, 10);
  if (end == line || errno == ERANGE) return std::nullopt;
  // 40000 fits a long and raises no ERANGE, so the narrower range is tested separately.
  if (value < INT16_MIN || value > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(value);
}

void formatRoundMenuTitle(char* out, int size, int roundNumber) {
  std::snprintf(out, static_cast<size_t>(size), "[ Round Menu  RND : %d ]", roundNumber);
}
