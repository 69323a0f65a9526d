// The program's own dice: three 16-bit multiplicative congruential
// generators combined (L'Ecuyer 1988, Schrage's method), seeded from the
// clock. Rolls are reproducible from the seeds alone.
#pragma once

#include <cstdint>
#include <ctime>

#include "model/combat_state.h"

// The calendar fields of `now` in UTC, as gmtime_r gives them (year,
// month, day, hour, minute, second; all 0 when the year does not fit an
// int). Worked out here: gmtime_r reads the time-zone files on its first
// call, for a zone it never uses, and that read came before the first frame.
std::tm utcFields(std::time_t now);

// Seeds from the calendar time broken down as UTC.
void seedRandom(RandomState& state, std::time_t now);
void seedRandom(RandomState& state);  // from the current clock

// The combined value z (1..32362) of one step; nextRandom scales it.
int16_t nextRandomZ(RandomState& state);
double nextRandom(RandomState& state);  // 0 < u < 1

int rollPercent(RandomState& state);     // 1..100
int rollDie(RandomState& state, int n);  // 1..n
int rollOpenEnded(RandomState& state);   // 96-100 rolls again and adds
