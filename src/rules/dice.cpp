#include "rules/dice.h"

#include <climits>

namespace {

// One Schrage step: s = m * (s mod q) - r * (s / q), kept in 16 bits.
int16_t step(int16_t s, int16_t m, int16_t q, int16_t r, int16_t modulus) {
  int16_t k = static_cast<int16_t>(s / q);
  int16_t v = static_cast<int16_t>(m * static_cast<int16_t>(s - q * k) - r * k);
  if (v < 0) v = static_cast<int16_t>(v + modulus);
  return v;
}

int scaled(RandomState& state, int n) {
  double u = nextRandom(state);
  int v = static_cast<int>(u * 32767.99);
  return v % n + 1;
}

}  // namespace

std::tm utcFields(std::time_t now) {
  // Days and seconds of the day, rounded toward minus infinity.
  const long long secondsPerDay = 86400;
  long long days = static_cast<long long>(now) / secondsPerDay;
  long long second = static_cast<long long>(now) % secondsPerDay;
  if (second < 0) {
    second += secondsPerDay;
    --days;
  }
  // The proleptic Gregorian date of a day count (days from 1970-01-01),
  // counted in 400-year eras of 146097 days that start on 1 March.
  const long long shifted = days + 719468;
  const long long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const long long dayOfEra = shifted - era * 146097;
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
  const long long month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  std::tm t{};
  // Where gmtime_r would fail, the year not fitting: every field 0, as the
  // seeds have always been for such a time.
  if (year - 1900 > INT_MAX || year - 1900 < INT_MIN) return t;
  t.tm_year = static_cast<int>(year - 1900);
  t.tm_mon = static_cast<int>(month - 1);
  t.tm_mday = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  t.tm_hour = static_cast<int>(second / 3600);
  t.tm_min = static_cast<int>(second / 60 % 60);
  t.tm_sec = static_cast<int>(second % 60);
  return t;
}

void seedRandom(RandomState& state, std::time_t now) {
  const std::tm t = utcFields(now);
  state.s1 = static_cast<int16_t>(100 * t.tm_min + 1000 * t.tm_sec + t.tm_mday);
  state.s2 = static_cast<int16_t>(1000 * t.tm_min + 100 * t.tm_sec + t.tm_year);
  state.s3 = static_cast<int16_t>(100 * t.tm_hour + 1000 * t.tm_sec + t.tm_mon);
}

void seedRandom(RandomState& state) { seedRandom(state, std::time(nullptr)); }

int16_t nextRandomZ(RandomState& state) {
  state.s1 = step(state.s1, 157, 206, 21, 32363);
  state.s2 = step(state.s2, 146, 217, 45, 31727);
  state.s3 = step(state.s3, 142, 222, 133, 31657);
  int16_t z = static_cast<int16_t>(state.s1 - state.s2);
  if (z > 706) z = static_cast<int16_t>(z - 32362);
  z = static_cast<int16_t>(z + state.s3);
  if (z < 1) z = static_cast<int16_t>(z + 32362);
  return z;
}

double nextRandom(RandomState& state) { return nextRandomZ(state) * 3.0899e-5; }

int rollPercent(RandomState& state) { return scaled(state, 100); }

int rollDie(RandomState& state, int n) { return n < 1 ? 1 : scaled(state, n); }

int rollOpenEnded(RandomState& state) {
  int roll = rollPercent(state);
  int total = roll;
  while (roll >= 96) {
    roll = rollPercent(state);
    total += roll;
  }
  return total;
}
