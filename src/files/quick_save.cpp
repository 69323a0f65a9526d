/*
 * Writes the fight as three images through saveFile, noting each outcome, and tells whether there
 * is anything in it to save.
 */
#include "files/quick_save.h"

#include <algorithm>

// Untried entries count as failures, so a save that stopped early is not taken for a complete one.
bool StateSave::allSaved() const {
  return tried == static_cast<int>(files.size()) &&
         std::all_of(files.begin(), files.end(), [](const SaveOutcome& o) { return o.saved; });
}

bool isBlankState(const Roster& roster, const CombatState& state) {
  auto zero = [](std::span<const uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
  };
  CombatState reset;
  clearExtras(reset);
  return zero(partyImage(roster)) && zero(monsterImage(roster)) &&
         extrasImage(state) == extrasImage(reset);
}

StateSave saveState(const StateFileNames& names, const Roster& roster, const CombatState& state,
                    AfterUnopened after, const std::string& dir) {
  StateSave save;
  auto write = [&](const char* name, std::initializer_list<std::span<const uint8_t>> blocks) {
    // Looking at the previous file is enough: a skipped write leaves tried alone, so after a first
    // failure the third call meets the same unopened entry and returns too.
    if (save.tried > 0 && after == AfterUnopened::Stop &&
        !save.files[static_cast<size_t>(save.tried - 1)].opened)
      return;
    save.files[static_cast<size_t>(save.tried++)] =
        saveFile(dir.empty() ? name : dir + "/" + name, blocks);
  };
  write(names.party, {partyImage(roster)});
  write(names.monsters, {monsterImage(roster)});
  write(names.extras,
        {roundNumberBytes(state), triggerTableBytes(state), modifierTableBytes(state)});
  return save;
}
