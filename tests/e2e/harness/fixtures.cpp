/*
 * Builds combatant records and file images in memory. Each record starts zeroed, takes its text
 * through one truncating helper and is copied out as raw struct bytes, so the images follow the
 * compiler's layout of Combatant. File images are whole records end to end, with zeroed ones in
 * unused slots.
 */
#include "harness/fixtures.h"

#include <cstring>
#include <random>

namespace {

template <size_t N>
void setText(char (&field)[N], const std::string& text) {
  // Zeroing first and copying at most N - 1 bytes keeps a terminator: "sword" in a 4-byte field
  // becomes "swo".
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

std::string fileOf(const std::vector<Combatant>& records, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    Combatant c{};
    // Records past count are dropped, so the length is fixed.
    if (i < records.size()) c = records[i];
    out += recordBytes(c);
  }
  return out;
}

}  // namespace

Combatant makeCombatant(const CombatantFields& fields) {
  Combatant c{};
  setText(c.name, fields.name);
  c.curHits = fields.curHits;
  c.maxHits = fields.maxHits;
  setText(c.armor, fields.armor);
  setText(c.meleeWeapon, fields.meleeWeapon);
  setText(c.action, fields.action);
  return c;
}

Combatant stockFighter(const char* name, const char* action, const char* targets, int init) {
  Combatant c = makeCombatant({.name = name, .curHits = 50, .maxHits = 50, .meleeWeapon = "bs"});
  c.meleeOb = c.curOb = 50;
  c.curInit = static_cast<int16_t>(init);
  setText(c.action, action);
  setText(c.targets, targets);
  return c;
}

std::string recordBytes(const Combatant& c) {
  return std::string(reinterpret_cast<const char*>(&c), sizeof c);
}

std::string partyFile(const std::vector<Combatant>& members) { return fileOf(members, 10); }

std::string monsterFile(const std::vector<Combatant>& monsters) { return fileOf(monsters, 20); }

std::string randomBytes(size_t size, uint32_t seed) {
  std::mt19937 gen(seed);
  std::string out(size, '\0');
  for (char& ch : out) ch = static_cast<char>(gen() & 0xFF);
  return out;
}

std::string slotImage(int firstSlot, int count, SlotRecords slots) {
  std::string bytes(static_cast<size_t>(count) * sizeof(Combatant), '\0');
  // Slots must lie from firstSlot to firstSlot + count - 1; with firstSlot 10, slot 12 lands two
  // records in. A repeated slot keeps the last record.
  for (const auto& [slot, c] : slots)
    std::memcpy(bytes.data() + static_cast<size_t>(slot - firstSlot) * sizeof(Combatant), &c,
                sizeof c);
  return bytes;
}
