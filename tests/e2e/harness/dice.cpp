/*
 * Seeds a generator from a fixed UTC day at the given time.
 */
#include "harness/dice.h"

#include <ctime>

RandomState seededAt(int hour, int minute, int second) {
  // Zeroed fields leave tm_mon at 0, January.
  std::tm t{};
  t.tm_year = 126;  // 2026-01-01
  t.tm_mday = 1;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  RandomState r;
  seedRandom(r, timegm(&t));
  return r;
}
