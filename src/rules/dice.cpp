#include "rules/dice.h"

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

void seedRandom(RandomState& state, std::time_t now) {
  std::tm t{};
  gmtime_r(&now, &t);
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
