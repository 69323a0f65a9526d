// The loaded rules tables as data: up to 30 files from "tab_*.dat", each a
// bare run of fixed-size rows, and the three row layouts they hold. The
// loading and lookups that act on them live with the rules.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct TableFile {
  char code[3] = {0, 0, 0};  // the two characters after "tab_"; NUL = empty entry
  std::vector<uint8_t> data;
};

constexpr int kTableSetSize = 30;

struct TableSet {
  std::array<TableFile, kTableSetSize> entries;
};

struct AttackRow {
  uint8_t low;
  uint8_t high;
  int8_t plateHits;
  char plateCrit;
  int8_t chainHits;
  char chainCrit;
  int8_t rigidHits;
  char rigidCrit;
  int8_t softHits;
  char softCrit;
  int8_t noneHits;
  char noneCrit;
};
static_assert(sizeof(AttackRow) == 12);

struct CriticalRow {
  uint8_t low;
  uint8_t high;
  uint8_t hits;  // 255 = the defender's maxHits
  uint8_t activityPenalty;
  uint8_t bleeding;
  uint8_t stun;
  char message[46];
};
static_assert(sizeof(CriticalRow) == 52);

struct ManeuverRow {
  int16_t low;
  int16_t high;
  uint8_t percent[9];  // difficulty index 0..8; 0 = fumble
  uint8_t unused;
};
static_assert(sizeof(ManeuverRow) == 14);
static_assert(offsetof(ManeuverRow, percent) == 4);

constexpr int kMaxAttackRows = 25;
constexpr int kMaxCriticalRows = 19;
constexpr int kMaxManeuverRows = 23;
constexpr size_t kMaxTableFileSize = 65535;
