// Party and monster file images for the end-to-end tests, built from the
// program's own record layout.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "model/combatant.h"

struct CombatantFields {
  std::string name;
  int16_t curHits = 10;
  int16_t maxHits = 10;
  std::string armor = "No";
  std::string meleeWeapon = "";
  std::string action = "";
};

// A record with the given fields; everything else zero. Text is cut to
// what its field holds with a terminator.
Combatant makeCombatant(const CombatantFields& fields);

// A combatant of 50 hits, no armour, a broadsword and an OB of 50, holding
// an action, its targets and an initiative: the stock fighter of the
// action and opportunity tests.
Combatant stockFighter(const char* name, const char* action, const char* targets, int init);

// The raw 204 bytes of a record.
std::string recordBytes(const Combatant& c);

// A 2040-byte party file: members in slots 0, 1, ...; the rest empty.
std::string partyFile(const std::vector<Combatant>& members);
// A 4080-byte monster file: monsters in slots 10, 11, ...; the rest empty.
std::string monsterFile(const std::vector<Combatant>& monsters);

// Records at the slots they name, for a file image of `count` records that
// starts at `firstSlot` (a party file: 0, 10; a monster file: 10, 20).
using SlotRecords = std::initializer_list<std::pair<int, Combatant>>;
std::string slotImage(int firstSlot, int count, SlotRecords slots);

// `size` bytes from a fixed-seed generator: the same for every run.
std::string randomBytes(size_t size, uint32_t seed);
