/*
 * Works on the trigger and modifier tables of the combat state without drawing anything. A live
 * modifier reaches a combatant in two ways: modifierSum adds it whenever a figure is worked out
 * afresh, and applyNewModifiers adds it once to the current figures when it is switched on. For
 * the second way the caller takes modifierRounds before the edit, so that records already live are
 * not added again. The countdowns return what ran out as copied text, which the announcement
 * functions turn into runs for the screen.
 */
#include "round/timed_effects.h"

#include <algorithm>
#include <cstring>

#include "model/format_text.h"

namespace {

constexpr size_t kMaxTypeLetters = 4;

void emptyModifier(Modifier& m) { std::memset(&m, 0, sizeof m); }

// The sum is limited as an int before it is narrowed, so hits of 45 + 10 with a maximum of 50 give
// 50. There is no lower limit.
int16_t capped(int value, int16_t maximum) {
  return static_cast<int16_t>(std::min(value, static_cast<int>(maximum)));
}

// Stops at the first zero byte or at the field's size, so a field filled to its last byte needs no
// terminator.
bool holds(const char* text, size_t size, char c) {
  for (size_t i = 0; i < size && text[i] != 0; ++i)
    if (text[i] == c) return true;
  return false;
}

}  // namespace

int16_t modifierSum(const CombatState& state, char letter, int slot) {
  if (!isRosterSlot(slot)) return 0;
  const char id = idFromSlot(slot);
  int16_t sum = 0;
  for (int i = 0; i < kUsedModifiers; ++i) {
    const Modifier& m = state.modifiers[static_cast<size_t>(i)];
    // Records with zero or negative rounds are idle and add nothing, whatever their other fields
    // hold.
    if (m.rounds <= 0) continue;
    if (!holds(m.types, sizeof m.types, letter)) continue;
    if (!holds(m.ids, sizeof m.ids, id)) continue;
    sum = static_cast<int16_t>(sum + m.bonus);
  }
  return sum;
}

bool modifierTypesValid(const Modifier& m) {
  const size_t n = std::min(fieldLength(m.types), kMaxTypeLetters);
  for (size_t i = 0; i < n; ++i)
    if (std::strchr("ADMRH", m.types[i]) == nullptr) return false;
  return true;
}

// Negative rounds also count as switched on here, unlike in switchedOn, which asks for more than
// 0.
bool modifierIdsMissing(const Modifier& m) { return m.rounds != 0 && m.ids[0] == 0; }

ModifierRounds modifierRounds(const CombatState& state) {
  ModifierRounds rounds{};
  for (int i = 0; i < kModifierCount; ++i)
    rounds[static_cast<size_t>(i)] = state.modifiers[static_cast<size_t>(i)].rounds;
  return rounds;
}

// Going from 0 to 3 rounds counts, but lengthening a live modifier from 3 to 5 does not.
bool switchedOn(const CombatState& state, const ModifierRounds& before, size_t i) {
  return before[i] <= 0 && state.modifiers[i].rounds > 0;
}

int applyNewModifiers(Roster& roster, CombatState& state, const SystemConfig& config,
                      const ModifierRounds& before) {
  int applied = 0;
  for (size_t i = 0; i < static_cast<size_t>(kUsedModifiers); ++i) {
    // Only records switched on in this edit take effect now: one that was
    // already live has been counted into the figures before.
    if (!switchedOn(state, before, i)) continue;
    const Modifier m = state.modifiers[i];
    ++applied;
    const size_t letters = std::min(fieldLength(m.types), kMaxTypeLetters);
    const size_t ids = fieldLength(m.ids);
    for (size_t t = 0; t < letters; ++t) {
      for (size_t k = 0; k < ids; ++k) {
        if (!isSlotId(m.ids[k])) continue;
        const int slot = slotFromId(m.ids[k]);
        Combatant& c = roster[slot];
        switch (m.types[t]) {
          case 'A':
            c.curOb = static_cast<int16_t>(c.curOb + m.bonus);
            break;
          case 'D':
            c.curDb = static_cast<int16_t>(c.curDb + m.bonus);
            break;
          case 'H':
            c.curHits = capped(c.curHits + m.bonus, c.maxHits);
            break;
          case 'M':
            c.curMm = static_cast<int16_t>(c.curMm + m.bonus);
            if (config.useInitiatives == 1) {
              // The key must be raised before the move, because moveInRoundOrder takes the new
              // place from curInit.
              c.curInit = static_cast<int16_t>(c.curInit + m.bonus);
              moveInRoundOrder(roster, state, slot);
            }
            break;
          default:  // resistance rolls read the modifier when they are made
            break;
        }
      }
    }
  }
  return applied;
}

// The walk goes from high positions to low ones, so being ahead means standing higher. `ceiling`
// limits only the search for a hole above; the caller must keep `pos` itself at or below it.
bool insertInRoundOrder(CombatState& state, int pos, int16_t slot, int ceiling) {
  auto& order = state.roundOrder;
  if (pos < 0 || pos >= kOrderPositions) return false;
  ceiling = std::min(ceiling, kOrderPositions - 1);
  auto at = [&order](int p) -> int16_t& { return order[static_cast<size_t>(p)]; };
  if (at(pos) == -1) {
    at(pos) = slot;
    return true;
  }
  // The run between `pos` and the nearest hole below it moves down one
  // place, so the newcomer resolves just before the entry it displaced.
  for (int free = pos - 1; free >= 0; --free) {
    if (at(free) != -1) continue;
    // Copying starts at the hole, so no entry is overwritten before it has moved. With 48 free and
    // 49 and 50 taken, inserting at 50 moves 49 to 48 and 50 to 49.
    for (int p = free; p < pos; ++p) at(p) = at(p + 1);
    at(pos) = slot;
    return true;
  }
  // No hole below: open one above instead, still ahead of that entry.
  for (int free = pos + 1; free <= ceiling; ++free) {
    if (at(free) != -1) continue;
    // Here copying runs from the top down. With 52 the nearest hole above 50, the entry at 51 goes
    // to 52 and the newcomer takes 51.
    for (int p = free; p > pos + 1; --p) at(p) = at(p - 1);
    at(pos + 1) = slot;
    return true;
  }
  return false;
}

void moveInRoundOrder(Roster& roster, CombatState& state, int slot) {
  const int cursor = state.orderCursor;
  if (cursor < 0) return;
  Combatant& c = roster[slot];
  auto& order = state.roundOrder;

  const int top = std::min(cursor, kOrderPositions - 1);
  int removedAt = -1;
  for (int p = top; p >= 0; --p) {
    if (order[static_cast<size_t>(p)] == slot) {
      // Taking the entry out first keeps the slot from standing in the order twice, and its old
      // place can serve as the hole for the insertion.
      order[static_cast<size_t>(p)] = -1;
      removedAt = p;
      break;
    }
  }

  int target;
  // With the cursor at 70, a key of 80 is cut to 70 and aims at 69, while a key of 60 aims at 60.
  // A negative key aims at 0.
  if (c.curInit > cursor) {
    c.curInit = static_cast<int16_t>(cursor);
    target = cursor - 1;
  } else {
    target = std::max<int>(c.curInit, 0);
  }
  // The position at the cursor is being resolved and those above it are
  // done; a key that lands on the cursor itself therefore acts next.
  const int ceiling = std::min(cursor - 1, kOrderPositions - 1);
  // At cursor 0 this gives -1: no position is left to resolve, so nothing is inserted.
  target = std::min(target, ceiling);

  const bool placed =
      target >= 0 && insertInRoundOrder(state, target, static_cast<int16_t>(slot), ceiling);
  // A failed insertion changes nothing in the order, so the old place is still free to take the
  // entry back.
  if (!placed && removedAt >= 0) order[static_cast<size_t>(removedAt)] = static_cast<int16_t>(slot);
}

std::vector<std::string> countDownTriggerTable(CombatState& state) {
  std::vector<std::string> fired;
  for (size_t i = 0; i < static_cast<size_t>(kUsedTriggers); ++i) {
    Trigger& t = state.triggers[i];
    // A trigger at 0 or below is idle. One set to 1 falls due at this round end.
    if (t.roundsLeft <= 0) continue;
    --t.roundsLeft;
    if (t.roundsLeft != 0) continue;
    // The text is copied out before the description is wiped; the rounds are already 0.
    fired.push_back(fieldText(t.description, sizeof t.description));
    std::memset(t.description, 0, sizeof t.description);
  }
  return fired;
}

std::vector<ExpiredModifier> countDownModifierTable(CombatState& state) {
  std::vector<ExpiredModifier> expired;
  auto& mods = state.modifiers;
  for (size_t i = 0; i < static_cast<size_t>(kUsedModifiers); ++i) {
    if (mods[i].rounds < 1) {
      // Close up one place: record 11 takes the always-empty record 12.
      mods[i] = mods[i + 1];
      // Emptying the source keeps the moved record from being counted twice. If 0 is empty, record
      // 1 moves there and is counted, then record 2 moves into place 1, and so on up the table.
      emptyModifier(mods[i + 1]);
    }
    Modifier& m = mods[i];
    // The record moved in may be empty too, when two empty places lie side by side.
    if (m.rounds < 1) continue;
    --m.rounds;
    if (m.rounds != 0) continue;
    expired.push_back(
        {fieldText(m.ids, sizeof m.ids), fieldText(m.types, sizeof m.types), m.bonus});
    emptyModifier(m);
  }
  return expired;
}

std::vector<TextRun> triggerAnnouncements(const std::vector<std::string>& fired) {
  std::vector<TextRun> runs;
  if (fired.empty()) return runs;
  runs.push_back({"\t\t\t\t", false});
  runs.push_back({"--< TRIGGERS - COMPLETED >--", true});
  runs.push_back({"\n\n", false});
  // Texts from a file may hold control bytes: each shows as one mark, so
  // that none moves the cursor or breaks the announcement's rows.
  for (const std::string& d : fired) runs.push_back({shownText(d) + "\n", false});
  return runs;
}

std::vector<TextRun> modifierAnnouncements(const std::vector<ExpiredModifier>& expired) {
  std::vector<TextRun> runs;
  // Without expired modifiers there is no heading either, so the caller can append the result
  // unconditionally.
  if (expired.empty()) return runs;
  runs.push_back({"\n\n\t\t\t\t", false});
  runs.push_back({"--< MODIFIERS - COMPLETED >--", true});
  runs.push_back({"\n\n", false});
  for (const ExpiredModifier& e : expired) {
    runs.push_back({formatText("%s -> %s (%d)\n", shownText(e.ids).c_str(),
                               shownText(e.types).c_str(), e.bonus),
                    false});
  }
  return runs;
}
