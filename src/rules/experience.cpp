/*
 * Turns the events noted in party members' records into experience points. Two paths share the
 * decoding and the value rules: calculateExperience leaves the roster alone and builds a report
 * scaled by a multiplier, which calculatorText prints, while foldExperience writes the points into
 * the roster and empties the event lists. Each first walks the party, summing criticals per victim
 * and noting the killer, and then walks the victims to value the kills. The second walk needs the
 * finished sums, because criticals by any member lower what a kill is worth.
 */
#include "rules/experience.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

#include "model/format_text.h"

namespace {

std::string nameOf(const Combatant& c) { return fieldText(c.name); }

// Holds a sum to 16 bits instead of letting it wrap: 40000 becomes 32767.
int16_t saturate16(long value) {
  if (value > INT16_MAX) return INT16_MAX;
  if (value < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(value);
}

}  // namespace

// Each byte packs the kind in its top three bits and the opponent's slot in the low five: 69 is
// kind 2 against slot 5. A zero byte ends the list, and a full list ends with the array.
std::vector<XpEvent> decodeXpEvents(const Combatant& c) {
  std::vector<XpEvent> events;
  for (uint8_t byte : c.xpEvents) {
    if (byte == 0) break;
    XpEvent e{byte >> 5, byte & 31};
    // A bad entry is skipped without ending the list. Callers index the roster and their per-slot
    // arrays by opponent unchecked, relying on this test.
    if (e.kind > kKillEventKind || e.opponent >= kSlotCount) continue;
    events.push_back(e);
  }
  return events;
}

// Kills and criticals count alike here, since the kind is not looked at.
bool eventsNameAnyOf(const Roster& roster, const SlotSet& slots) {
  for (int slot = kFirstPartySlot; slot <= kLastPartySlot; ++slot) {
    // The lists of unnamed slots are never counted.
    if (!hasExperience(roster[slot])) continue;
    for (const XpEvent& e : decodeXpEvents(roster[slot]))
      if (slots[static_cast<size_t>(e.opponent)]) return true;
  }
  return false;
}

// Kind 0 against level 4 gives 20, kind 2 gives 60.
int criticalValue(int kind, int level) { return (kind + 1) * 5 * level; }

// Levels and critical sums from hostile records can reach any value, so
// the sum is taken wide and held to the int range.
int killValue(int victimLevel, int killerLevel, int criticalPart) {
  const long long difference = static_cast<long long>(victimLevel) - killerLevel;
  // The value climbs by 50 a level above the killer but drops by only 30 a level below. A level 5
  // victim of a level 3 killer starts at 300, and criticals worth 60 leave 240; seven levels below
  // the killer the base is already -10.
  const long long base = difference >= 0 ? 200 + 50 * difference : 200 + 30 * difference;
  const long long value = base - criticalPart;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int truncToInt(double value) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it, as it is
  // for values out of range.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

// Points of zero or less count as experience only when there is at least one event.
bool hasExperience(const Combatant& c) {
  return c.name[0] != 0 && (c.xpEvents[0] != 0 || c.xpPoints > 0);
}

CalculatorReport calculateExperience(const Roster& roster, double m) {
  CalculatorReport report;
  std::array<std::optional<int>, kSlotCount> killer{};
  // Sums in double, turned into int with saturation like every figure
  // here: many large criticals would overflow an int.
  std::array<double, kSlotCount> critValue{};
  int grand = 0;
  for (int slot = kFirstPartySlot; slot <= kLastPartySlot; ++slot) {
    const Combatant& c = roster[slot];
    if (!hasExperience(c)) continue;
    CalculatorLine line{slot, nameOf(c), truncToInt(c.xpPoints * m), {}, 0};
    double sum = 0;
    for (const XpEvent& e : decodeXpEvents(c)) {
      const char id = idFromSlot(e.opponent);
      if (e.kind == kKillEventKind) {
        // One killer is kept per victim, so a later kill event replaces an earlier one, though
        // each still shows as an item on its member's line.
        killer[static_cast<size_t>(e.opponent)] = slot;
        line.items.push_back({true, 0, id});
        continue;
      }
      // Cut to a whole number per event, so that the items shown are the amounts summed: kind 2 at
      // level 3 with m 1.5 is 67.5 and counts as 67.
      const int w = truncToInt((e.kind + 1) * roster[e.opponent].level * m * 5);
      critValue[static_cast<size_t>(e.opponent)] += w;
      sum += w;
      line.items.push_back({false, w, id});
    }
    line.total = truncToInt(c.xpPoints * m + sum);
    grand = truncToInt(c.xpPoints * m + grand + sum);
    report.lines.push_back(std::move(line));
  }
  for (int v = 0; v < kSlotCount; ++v) {
    const auto k = killer[static_cast<size_t>(v)];
    if (!k) continue;
    const int p =
        killValue(roster[v].level, roster[*k].level, truncToInt(critValue[static_cast<size_t>(v)]));
    // A kill worth zero or less gets no line of its own, but its value still enters the grand
    // total.
    if (p > 0) report.kills.push_back({*k, nameOf(roster[*k]), truncToInt(p * m)});
    grand = truncToInt(p * m + grand);
  }
  report.grandTotal = grand;
  return report;
}

// A member's line reads like "Name:    120 + 60:B + K:B = 180". Kills show no number there, as
// their points follow in a list of their own; the text ends with the prompt for the caller to
// answer.
std::string calculatorText(const CalculatorReport& report) {
  std::string out;
  for (const CalculatorLine& line : report.lines) {
    out += '\n';
    out += shownText(line.name);
    out += ':';
    out += formatText("    %d", line.points);
    for (const CalculatorItem& item : line.items) {
      if (item.kill)
        out += formatText(" + K:%c", item.opponentId);
      else
        out += formatText(" + %d:%c", item.value, item.opponentId);
    }
    out += formatText(" = %d ", line.total);
  }
  out += "\n\nKill Points:\n";
  for (const KillLine& kill : report.kills) {
    out += shownText(kill.killerName);
    out += formatText(":   %d\n", kill.points);
  }
  out += formatText("\n\nGrand Total : %d", report.grandTotal);
  out += "\n\nClear XP (Y/N) : ";
  return out;
}

void clearPartyExperience(Roster& roster) {
  for (int slot = kFirstPartySlot; slot <= kLastPartySlot; ++slot) {
    std::memset(roster[slot].xpEvents, 0, sizeof roster[slot].xpEvents);
    roster[slot].xpPoints = 0;
  }
}

// Works without a multiplier and returns the sum of the members' new points and the kill values.
int foldExperience(Roster& roster) {
  std::array<std::optional<int>, kSlotCount> killer{};
  // Sums in double, turned into int with saturation like every figure
  // here: many large criticals would overflow an int.
  std::array<double, kSlotCount> critValue{};
  int grand = 0;
  for (int slot = kFirstPartySlot; slot <= kLastPartySlot; ++slot) {
    Combatant& c = roster[slot];
    if (!hasExperience(c)) continue;
    long sum = 0;
    for (const XpEvent& e : decodeXpEvents(c)) {
      if (e.kind == kKillEventKind) {
        killer[static_cast<size_t>(e.opponent)] = slot;
        continue;
      }
      const int w = criticalValue(e.kind, roster[e.opponent].level);
      critValue[static_cast<size_t>(e.opponent)] += w;
      sum += w;
    }
    // Criticals are added before kills, and each step saturates on its own. The total takes the
    // member's points as stored, after the limit.
    c.xpPoints = saturate16(c.xpPoints + sum);
    grand += c.xpPoints;
  }
  for (int v = 0; v < kSlotCount; ++v) {
    const auto k = killer[static_cast<size_t>(v)];
    if (!k) continue;
    const int p =
        killValue(roster[v].level, roster[*k].level, truncToInt(critValue[static_cast<size_t>(v)]));
    // A negative kill value lowers the killer's points.
    roster[*k].xpPoints = saturate16(static_cast<long>(roster[*k].xpPoints) + p);
    grand += p;
  }
  // Emptying the lists keeps a second call from counting the same events again; unnamed slots are
  // emptied too.
  for (int slot = kFirstPartySlot; slot <= kLastPartySlot; ++slot)
    std::memset(roster[slot].xpEvents, 0, sizeof roster[slot].xpEvents);
  return grand;
}
