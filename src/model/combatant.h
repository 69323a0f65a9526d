// One party member or monster, and the roster of 31 slots that holds them.
// The record layout is also the party and monster file format, so every
// field sits at a fixed offset (checked below) and integers are stored
// little-endian exactly as they lie in memory.
#pragma once

#include <array>
#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

static_assert(std::endian::native == std::endian::little,
              "roster records are raw little-endian file images");

struct Combatant {
  char name[22];  // first byte 0 = empty slot
  int16_t level;
  char armor[3];  // "No", "SL", "RL", "Ch", "Pl"
  char meleeWeapon[3];
  char missileWeapon[3];
  char thrownWeapon[3];
  char meleeCrit[3];
  char missileCrit[3];
  char thrownCrit[3];
  char padding;  // written as found, never read
  int16_t meleeInit;
  int16_t missileInit;
  int16_t thrownInit;
  int16_t meleeOb;
  int16_t missileOb;
  int16_t thrownOb;
  int16_t curOb;
  int16_t addOb;
  int16_t baseDb;
  int16_t shieldDb;
  int16_t roundShieldDb;
  int16_t curDb;
  int16_t maxHits;
  int16_t curHits;
  int16_t bleeding;
  int16_t stunned;
  int16_t maxMm;
  int16_t curMm;
  int16_t actPen;
  int16_t attackersThisRound;
  int16_t roundHits;
  int16_t roundActPen;
  int16_t roundBleeding;
  int16_t roundStun;
  int16_t xpPoints;
  int16_t charges;
  int16_t curInit;
  int16_t initSet;
  int16_t perception;
  int16_t tracking;
  int16_t useItems;
  int16_t readRunes;
  int16_t pickLocks;
  int16_t disarmTraps;
  int16_t influence;
  uint8_t xpEvents[75];  // NUL-terminated event bytes, at most 74
  char targets[9];
  char action[3];
  char size;  // one letter, no terminator
};

static_assert(sizeof(Combatant) == 204);
static_assert(offsetof(Combatant, name) == 0x00);
static_assert(offsetof(Combatant, level) == 0x16);
static_assert(offsetof(Combatant, armor) == 0x18);
static_assert(offsetof(Combatant, meleeWeapon) == 0x1B);
static_assert(offsetof(Combatant, missileWeapon) == 0x1E);
static_assert(offsetof(Combatant, thrownWeapon) == 0x21);
static_assert(offsetof(Combatant, meleeCrit) == 0x24);
static_assert(offsetof(Combatant, missileCrit) == 0x27);
static_assert(offsetof(Combatant, thrownCrit) == 0x2A);
static_assert(offsetof(Combatant, padding) == 0x2D);
static_assert(offsetof(Combatant, meleeInit) == 0x2E);
static_assert(offsetof(Combatant, missileInit) == 0x30);
static_assert(offsetof(Combatant, thrownInit) == 0x32);
static_assert(offsetof(Combatant, meleeOb) == 0x34);
static_assert(offsetof(Combatant, missileOb) == 0x36);
static_assert(offsetof(Combatant, thrownOb) == 0x38);
static_assert(offsetof(Combatant, curOb) == 0x3A);
static_assert(offsetof(Combatant, addOb) == 0x3C);
static_assert(offsetof(Combatant, baseDb) == 0x3E);
static_assert(offsetof(Combatant, shieldDb) == 0x40);
static_assert(offsetof(Combatant, roundShieldDb) == 0x42);
static_assert(offsetof(Combatant, curDb) == 0x44);
static_assert(offsetof(Combatant, maxHits) == 0x46);
static_assert(offsetof(Combatant, curHits) == 0x48);
static_assert(offsetof(Combatant, bleeding) == 0x4A);
static_assert(offsetof(Combatant, stunned) == 0x4C);
static_assert(offsetof(Combatant, maxMm) == 0x4E);
static_assert(offsetof(Combatant, curMm) == 0x50);
static_assert(offsetof(Combatant, actPen) == 0x52);
static_assert(offsetof(Combatant, attackersThisRound) == 0x54);
static_assert(offsetof(Combatant, roundHits) == 0x56);
static_assert(offsetof(Combatant, roundActPen) == 0x58);
static_assert(offsetof(Combatant, roundBleeding) == 0x5A);
static_assert(offsetof(Combatant, roundStun) == 0x5C);
static_assert(offsetof(Combatant, xpPoints) == 0x5E);
static_assert(offsetof(Combatant, charges) == 0x60);
static_assert(offsetof(Combatant, curInit) == 0x62);
static_assert(offsetof(Combatant, initSet) == 0x64);
static_assert(offsetof(Combatant, perception) == 0x66);
static_assert(offsetof(Combatant, tracking) == 0x68);
static_assert(offsetof(Combatant, useItems) == 0x6A);
static_assert(offsetof(Combatant, readRunes) == 0x6C);
static_assert(offsetof(Combatant, pickLocks) == 0x6E);
static_assert(offsetof(Combatant, disarmTraps) == 0x70);
static_assert(offsetof(Combatant, influence) == 0x72);
static_assert(offsetof(Combatant, xpEvents) == 0x74);
static_assert(offsetof(Combatant, targets) == 0xBF);
static_assert(offsetof(Combatant, action) == 0xC8);
static_assert(offsetof(Combatant, size) == 0xCB);

constexpr int kRecordSize = 204;
constexpr int kSlotCount = 31;
constexpr int kFirstPartySlot = 0;
constexpr int kLastPartySlot = 9;
constexpr int kFirstMonsterSlot = 10;
constexpr int kLastMonsterSlot = 30;
constexpr int kLastMonsterFileSlot = 29;
constexpr int kPartyImageSize = 10 * kRecordSize;    // 2040
constexpr int kMonsterImageSize = 20 * kRecordSize;  // 4080
constexpr int kQuickAddSlot = 31;  // the quick-add template, as the editor numbers it
constexpr int kMaxXpEvents = 74;

// The record open in the combatant editor and the slot it is edited as:
// a roster slot, or kQuickAddSlot for the quick-add template, which is
// edited as a monster.
struct EditedRecord {
  Combatant& record;
  int slot;
  bool asMonster() const { return slot >= kFirstMonsterSlot; }
};

struct Roster {
  std::array<Combatant, kSlotCount> slots;
  Combatant& operator[](int slot) { return slots[static_cast<size_t>(slot)]; }
  const Combatant& operator[](int slot) const { return slots[static_cast<size_t>(slot)]; }
};
static_assert(sizeof(Roster) == 6324);

// A set of roster slots, bit i for slot i.
using SlotSet = std::bitset<kSlotCount>;

// ID character <-> slot. slotFromId does no range check: callers check
// the range they accept (a lower-case letter gives a slot above 30).
int slotFromId(char id);
char idFromSlot(int slot);
// True when `id` names slot 0-30: "0"-"9" and "A"-"U". The punctuation
// between "9" and "A" never names a slot.
bool isSlotId(char id);
bool isPartySlot(int slot);
// True for slots 0-30, the roster's own.
bool isRosterSlot(int slot);
bool isMonsterSlot(int slot);

bool isEmpty(const Roster& roster, int slot);
bool isParty(int slot);
bool isMonster(int slot);
void clearRoster(Roster& roster);
void clearCombatant(Combatant& c);

// Raw byte images of the file runs: slots 0-9 and slots 10-29.
std::span<uint8_t, kPartyImageSize> partyImage(Roster& roster);
std::span<uint8_t, kMonsterImageSize> monsterImage(Roster& roster);
std::span<const uint8_t, kPartyImageSize> partyImage(const Roster& roster);
std::span<const uint8_t, kMonsterImageSize> monsterImage(const Roster& roster);

// Length of a fixed text field: up to the first NUL, at most `size`.
size_t fieldLength(const char* text, size_t size);
template <size_t N>
size_t fieldLength(const char (&text)[N]) {
  return fieldLength(text, N);
}
// A fixed text field as a string, bounded by its size.
std::string fieldText(const char* text, size_t size);
template <size_t N>
std::string fieldText(const char (&text)[N]) {
  return fieldText(text, N);
}
// Text as a screen shows record bytes: every byte outside printable ASCII
// becomes '?', so each takes one screen cell and none moves the cursor.
std::string shownText(std::string text);

// Appends one experience event; an event byte 0 or a full list drops it.
bool appendXpEvent(Combatant& c, uint8_t event);
