// The round number: as the game master types it at "Rnd #", and as the
// Round Menu's title shows it.
#pragma once

#include <cstdint>
#include <optional>

// The number at the start of `line` (leading blanks skipped, text after
// the digits ignored), or nothing when the line does not start with one
// or the number does not fit a round number: a huge number must not wrap
// into a different round.
std::optional<int16_t> parseRoundNumber(const char* line);

// The Round Menu title for a round number: "[ Round Menu  RND : %d ]".
void formatRoundMenuTitle(char* out, int size, int roundNumber);
