// Experience: the value of the events a party member's list records
// (criticals dealt and kills), the calculator's figures and the folding
// of a fight's events into points. Only party slots 0-9 are totalled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/combatant.h"

constexpr int kKillEventKind = 5;

// One decoded event byte: kind 0-4 = critical A-E dealt, 5 = kill.
struct XpEvent {
  int kind;
  int opponent;  // roster slot 0-30
};

// The events of one list in order, stopping at the terminator or the end
// of the 75 bytes. Bytes that name no slot (31) or an unused kind (6, 7)
// cannot come from the walk-through; they are stray file bytes and are
// passed over rather than read as a slot that does not exist.
std::vector<XpEvent> decodeXpEvents(const Combatant& c);

// A critical of kind 0-4 against an opponent of `level`: (k + 1) x 5 x level.
int criticalValue(int kind, int level);
// A kill: 200 + 50 x (victim - killer) when the difference is 0 or more,
// 200 + 30 x (difference) when it is negative, less the criticals already
// credited against that victim. May be zero or negative.
int killValue(int victimLevel, int killerLevel, int criticalPart);

// True when a named party member's events (not yet folded into points) name one
// of `slots`: their worth is worked out from whoever stands there when they
// are folded.
bool eventsNameAnyOf(const Roster& roster, const SlotSet& slots);

// Truncates toward zero, clamped to the int range (the multiplier is typed
// by the game master and is not range-checked).
int truncToInt(double value);

// A party member considered by both operations: named, and holding events
// or more than 0 points.
bool hasExperience(const Combatant& c);

// What the Experience Calculator shows.
struct CalculatorItem {
  bool kill;  // " + K:%c" when true, else " + %d:%c"
  int value;  // multiplied critical value (0 for a kill)
  char opponentId;
};
struct CalculatorLine {
  int slot;
  std::string name;
  int points;  // trunc(xpPoints x m)
  std::vector<CalculatorItem> items;
  int total;  // trunc(xpPoints x m + sum)
};
struct KillLine {
  int killerSlot;
  std::string killerName;
  int points;  // trunc(p x m), listed only when p > 0
};
struct CalculatorReport {
  std::vector<CalculatorLine> lines;
  std::vector<KillLine> kills;
  int grandTotal = 0;
};
CalculatorReport calculateExperience(const Roster& roster, double multiplier);

// What the calculator writes after its heading, up to and including its
// question "Clear XP (Y/N) : ". Name bytes outside printable ASCII show as
// '?', so that every byte takes one screen cell and none moves the cursor.
std::string calculatorText(const CalculatorReport& report);

// "Clear XP": empties the lists and zeroes the points of slots 0-9.
void clearPartyExperience(Roster& roster);

// "Fin Cmbt": adds every party member's event values and the kill values
// to xpPoints (no multiplier), empties the lists and returns the grand
// total: the whole new xpPoints of every member considered plus the kill
// values. Points saturate at the int16 range instead of wrapping.
int foldExperience(Roster& roster);
