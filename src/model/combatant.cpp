/*
 * Maps ID characters to roster slots, classifies slots, and gives access to records both as raw
 * file images and as bounded text. The image spans alias the roster, so bytes loaded through them
 * become the records without a copy. A slot is empty when its name starts with 0, which is why
 * zeroing a record frees it. Functions that index the roster do no range check.
 */
#include "model/combatant.h"

#include <cstring>

int slotFromId(char id) {
  unsigned char c = static_cast<unsigned char>(id);
  if (c >= '0' && c <= '9') return c - 48;
  // 'A' is 65 and gives 10, 'U' is 85 and gives 30, but 'a' gives 42.
  return c - 55;
}

char idFromSlot(int slot) { return static_cast<char>(slot < 10 ? slot + 48 : slot + 55); }

bool isSlotId(char id) { return (id >= '0' && id <= '9') || (id >= 'A' && id <= 'U'); }

bool isRosterSlot(int slot) { return slot >= 0 && slot < kSlotCount; }
bool isPartySlot(int slot) { return slot >= kFirstPartySlot && slot <= kLastPartySlot; }
bool isMonsterSlot(int slot) { return slot >= kFirstMonsterSlot && slot <= kLastMonsterSlot; }
bool isParty(int slot) { return isPartySlot(slot); }
bool isMonster(int slot) { return isMonsterSlot(slot); }

bool isEmpty(const Roster& roster, int slot) { return roster[slot].name[0] == 0; }

void clearCombatant(Combatant& c) { std::memset(&c, 0, sizeof c); }

void clearRoster(Roster& roster) {
  for (auto& c : roster.slots) clearCombatant(c);
}

std::span<uint8_t, kPartyImageSize> partyImage(Roster& roster) {
  return std::span<uint8_t, kPartyImageSize>(reinterpret_cast<uint8_t*>(&roster.slots[0]),
                                             kPartyImageSize);
}

std::span<uint8_t, kMonsterImageSize> monsterImage(Roster& roster) {
  // Twenty records from slot 10 end at slot 29, so slot 30 is not part of the image.
  return std::span<uint8_t, kMonsterImageSize>(reinterpret_cast<uint8_t*>(&roster.slots[10]),
                                               kMonsterImageSize);
}

std::span<const uint8_t, kPartyImageSize> partyImage(const Roster& roster) {
  return std::span<const uint8_t, kPartyImageSize>(
      reinterpret_cast<const uint8_t*>(&roster.slots[0]), kPartyImageSize);
}

std::span<const uint8_t, kMonsterImageSize> monsterImage(const Roster& roster) {
  return std::span<const uint8_t, kMonsterImageSize>(
      reinterpret_cast<const uint8_t*>(&roster.slots[10]), kMonsterImageSize);
}

// A field filled to its last byte has no NUL, so the size check must come before the read.
size_t fieldLength(const char* text, size_t size) {
  size_t n = 0;
  while (n < size && text[n] != 0) ++n;
  return n;
}

std::string fieldText(const char* text, size_t size) {
  return std::string(text, fieldLength(text, size));
}

std::string shownText(std::string text) {
  for (char& ch : text) {
    const unsigned char b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b >= 0x7f) ch = '?';
  }
  return text;
}

bool appendXpEvent(Combatant& c, uint8_t event) {
  // A 0 byte would act as the list's terminator and could not be told from the end.
  if (event == 0) return false;
  size_t n = fieldLength(reinterpret_cast<const char*>(c.xpEvents), sizeof c.xpEvents);
  // Past this check n is at most 73, so the new terminator lands at index 74 at the latest, the
  // last byte of the array.
  if (n >= static_cast<size_t>(kMaxXpEvents)) return false;
  c.xpEvents[n] = event;
  c.xpEvents[n + 1] = 0;
  return true;
}
