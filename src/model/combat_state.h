// The one set of global combat data beside the roster: round number,
// triggers, modifiers, the round order and the values through which the
// walk-through, the result forms and the action form hand data to one another.
// The trigger and modifier tables and the round number are the extras file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct Trigger {
  char description[32];  // NUL-terminated; the editor takes 30 characters
  int16_t roundsLeft;    // 0 or less = inactive
};
static_assert(sizeof(Trigger) == 34);
static_assert(offsetof(Trigger, roundsLeft) == 32);

struct Modifier {
  char types[5];  // up to 4 of "A", "D", "M", "R", "H"
  char ids[17];   // combatant IDs; the editor takes 14
  int16_t bonus;
  int16_t rounds;  // live while above 0
};
static_assert(sizeof(Modifier) == 26);
static_assert(offsetof(Modifier, ids) == 5);
static_assert(offsetof(Modifier, bonus) == 22);
static_assert(offsetof(Modifier, rounds) == 24);

constexpr int kTriggerCount = 9;  // records 0-7 are used, 8 rides along in files
constexpr int kUsedTriggers = 8;
constexpr int kModifierCount = 13;  // records 0-11 are live entries, 12 stays empty
constexpr int kUsedModifiers = 12;
constexpr int kOrderPositions = 130;
constexpr int kExtrasImageSize = 646;

// The three generator components of the dice.
struct RandomState {
  int16_t s1 = 0;
  int16_t s2 = 0;
  int16_t s3 = 0;
};

// What a result form holds from its hits on: what the attack or its
// critical does to the defender, and the critical's roll and letter.
struct ResultValues {
  int16_t hits = 0;
  int16_t activityPenalty = 0;
  int16_t bleeding = 0;
  int16_t stun = 0;
  int16_t critRoll = 0;
  char critLetter[2] = {0, 0};
};

// Values of the attack result forms (the maneuver forms use ManeuverForm):
// the primary's as the result's own, the attack's hits among them, then
// the attack total and a secondary critical's values.
struct AttackResult : ResultValues {
  int16_t attackTotal = 0;
  ResultValues secondary;
  int16_t secondaryActive = 0;
};

struct ManeuverForm {
  char smAction[2] = {0, 0};  // P T I U R D L, NUL = none
  int16_t mods = 0;
  int16_t roll = 0;
  int16_t walls = 0;
  int16_t times = 0;
  char effects[10] = {};
  int16_t spare = 0;
};

struct CombatState {
  int16_t roundNumber = 1;
  std::array<Trigger, kTriggerCount> triggers{};
  std::array<Modifier, kModifierCount> modifiers{};

  // Positions 0-129 hold a slot or -1; the walk resolves 129 first.
  std::array<int16_t, kOrderPositions> roundOrder{};
  int16_t orderMarker = -1;  // -1 nothing placed, 1 someone placed
  int16_t orderCursor = -1;

  int16_t logRow = 0;  // walk-through output row; 0 = no walk on screen
  int16_t actorSlot = 0;
  int16_t targetSlot = 0;
  int16_t baseRR = 0;
  AttackResult attack;
  ManeuverForm maneuver;

  std::array<char, 10> actionRowIds{};  // the row IDs the action form shows

  RandomState random;
};

// Zero both tables and set the round number to 1.
void clearExtras(CombatState& state);
// All 130 positions and the marker to -1.
void clearRoundOrder(CombatState& state);

// The extras file: round number, trigger table, modifier table.
void writeExtrasImage(const CombatState& state, std::span<uint8_t, kExtrasImageSize> out);
std::array<uint8_t, kExtrasImageSize> extrasImage(const CombatState& state);
// Byte blocks of the extras image, in file order: for loads that must keep
// what was read when a block comes up short, and for saves that report
// each block.
std::span<uint8_t> roundNumberBytes(CombatState& state);
std::span<uint8_t> triggerTableBytes(CombatState& state);
std::span<uint8_t> modifierTableBytes(CombatState& state);
std::span<const uint8_t> roundNumberBytes(const CombatState& state);
std::span<const uint8_t> triggerTableBytes(const CombatState& state);
std::span<const uint8_t> modifierTableBytes(const CombatState& state);
