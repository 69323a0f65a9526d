// The rules behind the table-driven attack result form: which table an
// attack is looked up in and how far its total is capped, what the row
// gives against the defender's armour, how a critical roll is adjusted by
// severity and armour, and when a secondary critical follows. Curses-free
// so that every rule can be tried on a small roster of its own; the form
// handlers only beep and draw what these functions report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/system_config.h"
#include "rules/tables.h"

// The class of an attacker's action: '1' spell, '2' missile, '3' thrown,
// '5' melee (and parry), '9' special; any other value has no attack
// lookup. An opportunity code carries the real act in its second
// character. A second character '1' means "no lookup" for the attack
// total (returned as 0) but a spell for the critical.
char attackClass(const Combatant& attacker, bool forCritical);

struct AttackTableChoice {
  std::string code;  // table asked for; empty = no lookup
  int16_t cap = 0;   // the total is lowered to this when above; 0 = no cap
};

// The table of an attack of class `cls` (from attackClass) and the cap set
// while choosing it. Falls back to "MS", "TC" or "GR" when the weapon's
// own table is not loaded; only those melee fallbacks that stand in for
// natural weapons cap a monster's total by its size.
AttackTableChoice chooseAttackTable(const Combatant& attacker, bool monsterAttacker, char cls,
                                    const TableSet& tables);

// The size cap of a monster attacker on a natural-weapon fallback table.
int16_t sizeCap(char size);

// Hits and severity letter of an attack row against an armour code; none
// for an armour letter outside P C R S N.
struct ArmourEntry {
  int16_t hits = 0;
  char critLetter = 0;
};
std::optional<ArmourEntry> armourEntry(const AttackRow& row, const char* armor);

// "(%c)" with the ID of a monster, empty for a party member.
std::string combatantTag(int slot);

// What leaving "Attk " did, for the form to beep and draw.
struct AttackTotalOutcome {
  int16_t status = 0;             // the check routine's result: 1 after a lookup
  bool refused = false;           // negative total: beep
  bool critFound = false;         // make the "Crit " number editable
  bool fumble = false;            // spell fumble: "->> FUMBLE <<-" and a beep
  bool baseSpellLine = false;     // rewrite the spell line of the main window
  bool resistanceRolled = false;  // a monster defender rolled against a base spell
  int resistanceRoll = 0;
  bool resisted = false;
  std::string missingTable;  // the table asked for and not loaded, else empty
  // What the look-up worked with, for the fight record.
  int16_t typedTotal = 0;  // the total as it was typed
  std::string table;       // the table the total was looked up in, empty for none
  int16_t cap = 0;         // the cap the table choice set, 0 for none
  bool rowFound = false;   // a row held the total...
  int16_t rowLow = 0;      // ... from this roll
  int16_t rowHigh = 0;     // ... to this one
  int16_t rowHits = 0;     // what the row gave against the defender's armour
  char rowCrit = 0;
};

// The whole of leaving "Attk ": clears the results, rolls a monster's
// critical roll, caps and looks the total up, and for a spell adjusts
// `baseRR` and rolls a monster defender's resistance.
AttackTotalOutcome resolveAttackTotal(AttackResult& result, int16_t& baseRR,
                                      const Combatant& attacker, int attackerSlot,
                                      const Combatant& defender, int defenderSlot,
                                      const TableSet& tables, RandomState& dice);

// The spell line rewritten once the base spell's resistance roll is known.
std::string baseSpellLine(const Combatant& attacker, int attackerSlot, const Combatant& defender,
                          int defenderSlot, int16_t baseRR);
// "%s Fails (%d)" or "%s Resists (%d)".
std::string resistanceMessage(const Combatant& defender, const AttackTotalOutcome& outcome);

struct CriticalChoice {
  char type = 'S';         // critical table letter: the table is "C" + type
  char secondaryType = 0;  // 0 = no secondary critical
  int16_t armourAdjustment = 0;
};

// Critical type of the attack on the primary or secondary pass. Spell
// criticals take an armour adjustment only under the merp rules.
CriticalChoice chooseCritical(const Combatant& attacker, const Combatant& defender,
                              bool secondaryPass, bool merp);

// The roll plus the armour adjustment and the severity's adjustment,
// clamped to 0..120. A lowercase severity takes 20 off on top.
int16_t adjustCritRoll(int roll, char severity, int armourAdjustment);

// `letter` lowered by `levels` severity letters (C -> A for 2).
char lowerSeverity(char letter, int levels);

// A secondary critical follows only a primary above B.
bool severityAllowsSecondary(char letter);

struct CritOutcome {
  int16_t status = 1;          // 0 when the attacker has no action
  bool maxHitsBeep = false;    // the row dealt the defender's maxHits
  std::string message;         // the row's message, empty for none
  bool openSecondary = false;  // the secondary form is to be run now
  std::string missingTable;    // a severity to look up, but its table is not loaded
  // What the look-up worked with and found, for the fight record.
  bool secondaryPass = false;
  std::string table;  // "C" and the critical type
  bool tableLoaded = false;
  char severity = 0;
  int16_t typedRoll = 0;  // the roll before its adjustments
  int16_t armourAdjustment = 0;
  int16_t adjustedRoll = 0;
  bool rowFound = false;
  int16_t rowLow = 0, rowHigh = 0;
  int16_t hits = 0, activityPenalty = 0, bleeding = 0, stun = 0;  // what the row added
};

// The look-ups made while one attack result form was open: the last
// "Attk " look-up and every "Crit " look-up since (each adds to the
// result, so every one counts).
struct ResultLookups {
  std::optional<AttackTotalOutcome> attack;
  std::vector<CritOutcome> criticals;
};

// The whole of leaving a "Crit " number field, primary or secondary pass
// by `secondaryActive`: adds the row's effects, stores the adjusted roll
// and, when a secondary critical follows, prepares its severity and roll.
// A pass without a severity letter looks no row up and adds nothing.
CritOutcome resolveCritRoll(AttackResult& result, const Combatant& attacker,
                            const Combatant& defender, const SystemConfig& config,
                            const TableSet& tables);

// Screen row of the secondary critical form: above the walk's line when
// the line is low on the screen, else below it.
int secondaryCritFormRow(int logRow);

// After the secondary form: its results join the primary; stun takes the
// longer of the two.
void combineSecondary(AttackResult& result);
