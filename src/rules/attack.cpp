/*
 * Turns an attacker's two-character action code into table lookups and writes the effects into an
 * AttackResult. resolveAttackTotal comes first: it classes the action, picks and caps a table, and
 * stores hits and a severity letter. resolveCritRoll then reads that letter, adds the critical
 * row's effects and may prepare a secondary critical. While secondaryActive is set, the same
 * function works on result.secondary, and combineSecondary finally folds those values into the
 * primary ones. Nothing here draws or beeps; the outcome structs carry what there is to show.
 */
#include "rules/attack.h"

#include <algorithm>
#include <cstring>

#include "model/format_text.h"
#include "rules/dice.h"

namespace {

// Game figures are 16-bit: sums keep their low 16 bits.
void add16(int16_t& target, int amount) { target = static_cast<int16_t>(target + amount); }

bool isLowerAscii(char c) { return c >= 'a' && c <= 'z'; }
char upperAscii(char c) { return isLowerAscii(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// The two characters of an action code; the second only when the first
// is there, since bytes after a terminator may be stale.
struct ActionChars {
  char c0 = 0;
  char c1 = 0;
};
ActionChars actionChars(const Combatant& c) {
  ActionChars a;
  a.c0 = c.action[0];
  if (a.c0 != 0) a.c1 = c.action[1];
  return a;
}

// An empty code counts as not loaded, so a blank weapon field goes straight to the fallback
// tables.
bool loaded(const TableSet& tables, const std::string& code) {
  return !code.empty() && findTable(tables, code).has_value();
}

// The weapon's own table, else "MS" for missiles and thrown weapons.
AttackTableChoice missileChoice(const char (&weapon)[3], const TableSet& tables) {
  AttackTableChoice choice;
  choice.code = fieldText(weapon);
  // "MS" is not checked here; if it is not loaded either, resolveAttackTotal reports it through
  // missingTable.
  if (!loaded(tables, choice.code)) choice.code = "MS";
  return choice;
}

AttackTableChoice meleeChoice(const Combatant& attacker, bool monsterAttacker,
                              const TableSet& tables) {
  AttackTableChoice choice;
  choice.code = fieldText(attacker.meleeWeapon);
  if (loaded(tables, choice.code)) return choice;

  const char first = attacker.meleeWeapon[0];
  const char second = first != 0 ? attacker.meleeWeapon[1] : 0;
  bool capped = false;
  switch (second) {
    case 'A':
    case 'E':
      choice.code = "1E";
      break;
    case 'C':
      choice.code = "1C";
      break;
    case 'H':
      choice.code = "2H";
      break;
    case 'h':
    case 's':
      choice.code = (first == 'T' || second == 's') ? "TC" : "MS";
      capped = true;
      break;
    case 'a':
    case 'r':
      // The first letter splits this group: "Gr", "Ba" and "Wr" go to "GR", while "Cr" and "Tr" go
      // to "TC".
      choice.code = (first == 'G' || first == 'B' || first == 'W') ? "GR" : "TC";
      capped = true;
      break;
    case 'i':
    case 'l':
      choice.code = "TC";
      capped = true;
      break;
    default:
      // The code still holds the weapon's unloaded name at this point. Clearing it makes
      // resolveAttackTotal stop quietly instead of reporting a missing table.
      choice.code.clear();
      break;
  }
  if (capped && monsterAttacker) choice.cap = sizeCap(attacker.size);
  return choice;
}

}  // namespace

// The second character decides first: "O5" is class 5 and "1S" is a spell. Anything unrecognised
// there falls back to the first character, so a plain "5" is melee and a plain "O" gets no lookup.
char attackClass(const Combatant& attacker, bool forCritical) {
  const ActionChars a = actionChars(attacker);
  switch (a.c1) {
    case '2':
    case '3':
    case '5':
      return a.c1;
    case 'F':
    case 'I':
    case 'L':
    case 'O':
    case 'R':
    case 'S':
    case 'W':
      return '1';
    case 'A':
      // Only "OA" is turned into a spell here; "1A" is one already through its first character,
      // and "5A" stays melee.
      return a.c0 == 'O' ? '1' : a.c0;
    case '1':
      return forCritical ? '1' : 0;
    default:
      return a.c0;
  }
}

// Any letter other than S, M or H gets 135, so L and a blank size share that cap. The 150 for H
// equals the general ceiling in resolveAttackTotal and lowers nothing further.
int16_t sizeCap(char size) {
  switch (size) {
    case 'S':
      return 105;
    case 'M':
      return 120;
    case 'H':
      return 150;
    default:
      return 135;
  }
}

AttackTableChoice chooseAttackTable(const Combatant& attacker, bool monsterAttacker, char cls,
                                    const TableSet& tables) {
  AttackTableChoice choice;
  switch (cls) {
    case '1':
      // For a spell the second character sets both table and cap: "1S" with a total of 97 is
      // looked up in "1O" as 90, while "1F" uses the same table without a cap of its own.
      switch (actionChars(attacker).c1) {
        case 'A':
          return {"1A", 100};
        case 'O':
        case 'R':
          return {"1B", 0};
        case 'S':
          return {"1O", 90};
        case 'W':
          return {"1O", 110};
        case 'I':
          return {"1O", 130};
        case 'F':
        case 'L':
          return {"1O", 0};
        default:
          return choice;
      }
    case '2':
      return missileChoice(attacker.missileWeapon, tables);
    case '3':
      return missileChoice(attacker.thrownWeapon, tables);
    case '5':
    case '9':
      return meleeChoice(attacker, monsterAttacker, tables);
    default:
      return choice;
  }
}

// Only the first letter counts, in either case, so "Ch" and "ch" both read the chain columns. With
// no match the caller keeps zero hits and no severity.
std::optional<ArmourEntry> armourEntry(const AttackRow& row, const char* armor) {
  switch (upperAscii(armor[0])) {
    case 'P':
      return ArmourEntry{row.plateHits, row.plateCrit};
    case 'C':
      return ArmourEntry{row.chainHits, row.chainCrit};
    case 'R':
      return ArmourEntry{row.rigidHits, row.rigidCrit};
    case 'S':
      return ArmourEntry{row.softHits, row.softCrit};
    case 'N':
      return ArmourEntry{row.noneHits, row.noneCrit};
    default:
      return std::nullopt;
  }
}

std::string combatantTag(int slot) {
  if (!isMonster(slot)) return "";
  return std::string("(") + idFromSlot(slot) + ")";
}

AttackTotalOutcome resolveAttackTotal(AttackResult& result, int16_t& baseRR,
                                      const Combatant& attacker, int attackerSlot,
                                      const Combatant& defender, int defenderSlot,
                                      const TableSet& tables, RandomState& dice) {
  AttackTotalOutcome out;
  const int16_t total = result.attackTotal;
  out.typedTotal = total;
  // The old results must go before the lookup, because resolveCritRoll adds to these fields
  // instead of setting them. Only the typed total is carried over.
  result = AttackResult{};
  result.attackTotal = total;

  const bool monsterAttacker = isMonster(attackerSlot);
  // This roll comes before the checks below, so even a refused total uses up a number from a
  // monster's dice.
  if (monsterAttacker) result.critRoll = static_cast<int16_t>(rollPercent(dice));

  if (result.attackTotal < 0) {
    out.refused = true;
    return out;
  }
  if (attacker.action[0] == 0) return out;

  const char cls = attackClass(attacker, false);
  if (cls == '1') {
    add16(result.attackTotal, -attacker.actPen);
    // The floor keeps a penalised spell on the table: a total of 20 with a penalty of 30 becomes
    // 1, not -10. Negative typed totals have already been refused above.
    if (result.attackTotal < 1) result.attackTotal = 1;
  }

  const AttackTableChoice choice = chooseAttackTable(attacker, monsterAttacker, cls, tables);
  out.cap = choice.cap;
  if (choice.cap != 0 && result.attackTotal > choice.cap) result.attackTotal = choice.cap;
  if (choice.code.empty()) return out;
  const auto table = findTable(tables, choice.code);
  if (!table) {
    out.missingTable = choice.code;
    return out;
  }

  // This ceiling holds for every attack, with or without a cap from the table choice: 163 is
  // looked up as 150.
  if (result.attackTotal > 150) result.attackTotal = 150;
  out.table = choice.code;

  if (const auto row = findAttackRow(*table, result.attackTotal)) {
    out.rowFound = true;
    out.rowLow = row->low;
    out.rowHigh = row->high;
    if (const auto entry = armourEntry(*row, defender.armor)) {
      result.hits = entry->hits;
      result.critLetter[0] = entry->critLetter;
      out.rowHits = entry->hits;
      out.rowCrit = entry->critLetter;
    }
  }
  out.critFound = result.critLetter[0] != 0;
  // Status 1 means that the table was there, even when no row held the total or the armour letter
  // matched nothing.
  out.status = 1;
  if (cls != '1') return out;

  // For a spell the row's hits also come off the resistance base: an entry of 15 takes a baseRR of
  // 60 down to 45.
  add16(baseRR, -result.hits);
  // Here -1 is a marker and not an amount, so it is replaced by 0 before anyone can apply it as
  // hits.
  if (result.hits == -1) {
    out.fumble = true;
    result.hits = 0;
    return out;
  }
  // A base attack spell deals no hits: its column is a resistance-roll
  // modifier. Held as an opportunity action ("OA") it is the same spell.
  if (actionChars(attacker).c1 == 'A') {
    out.baseSpellLine = true;
    if (isMonster(defenderSlot)) {
      out.resistanceRolled = true;
      out.resistanceRoll = rollPercent(dice);
      // A roll equal to the base resists: against 45, a 45 resists and a 44 fails.
      out.resisted = !(out.resistanceRoll < baseRR);
    }
    result.hits = 0;
  }
  return out;
}

// Call this after resolveAttackTotal, so that baseRR already includes the row's modifier.
std::string baseSpellLine(const Combatant& attacker, int attackerSlot, const Combatant& defender,
                          int defenderSlot, int16_t baseRR) {
  return formatText("%s %s -> %s %s(%s). Chrg # %d. -> Base RR : %d <-   Spell lvl:",
                    combatantTag(attackerSlot).c_str(), fieldText(attacker.name).c_str(),
                    combatantTag(defenderSlot).c_str(), fieldText(defender.name).c_str(),
                    fieldText(defender.armor).c_str(), attacker.charges, baseRR);
}

// Meaningful only when resistanceRolled is set; an outcome without a roll would read as a failure
// with 0.
std::string resistanceMessage(const Combatant& defender, const AttackTotalOutcome& outcome) {
  return formatText(outcome.resisted ? "%s Resists (%d)" : "%s Fails (%d)",
                    fieldText(defender.name).c_str(), outcome.resistanceRoll);
}

CriticalChoice chooseCritical(const Combatant& attacker, const Combatant& defender,
                              bool secondaryPass, bool merp) {
  CriticalChoice choice;
  // The weapon's critical string is read one place further on the secondary pass: "SC" gives S
  // followed by C on the primary pass, then C with no follow-up.
  const size_t i = secondaryPass ? 1 : 0;
  const char* crit = nullptr;
  // Asking for the critical makes a second character '1' a spell, which ends in the default type S
  // below.
  switch (attackClass(attacker, true)) {
    case '5':
      crit = attacker.meleeCrit;
      break;
    case '2':
      crit = attacker.missileCrit;
      break;
    case '3':
      crit = attacker.thrownCrit;
      break;
    case '1': {
      const char armour = upperAscii(defender.armor[0]);
      const bool plateOrChain = armour == 'P' || armour == 'C';
      const bool plateOrRigid = armour == 'P' || armour == 'R';
      int16_t adjustment = 0;
      switch (actionChars(attacker).c1) {
        case 'F':
        case 'R':
          choice.type = 'H';
          break;
        case 'O':
          choice.type = 'O';
          break;
        case 'L':
          choice.type = secondaryPass ? 'I' : 'E';
          choice.secondaryType = 'I';
          if (plateOrChain) adjustment = 10;
          break;
        case 'S':
          choice.type = 'E';
          if (plateOrChain) adjustment = 10;
          break;
        case 'I':
          choice.type = secondaryPass ? 'O' : 'I';
          choice.secondaryType = 'O';
          if (plateOrRigid) adjustment = -5;
          break;
        case 'W':
          choice.type = 'I';
          if (plateOrRigid) adjustment = -10;
          break;
        default:
          choice.type = 'S';
          break;
      }
      if (merp) choice.armourAdjustment = adjustment;
      return choice;
    }
    default:
      return choice;
  }
  choice.type = crit[i];
  // Bytes after the terminator are not part of the code.
  choice.secondaryType = choice.type != 0 ? crit[i + 1] : 0;
  return choice;
}

int16_t adjustCritRoll(int roll, char severity, int armourAdjustment) {
  int r = roll + armourAdjustment;
  // No lowercase letter matches a case below, so these 20 points are its whole severity
  // adjustment. Uppercase C changes nothing, and a 110 at E reaches 130 and is clamped to 120.
  if (isLowerAscii(severity)) r -= 20;
  switch (severity) {
    case 'A':
      r -= 20;
      break;
    case 'B':
      r -= 10;
      break;
    case 'D':
      r += 10;
      break;
    case 'E':
      r += 20;
      break;
    case 'T':
      r -= 50;
      break;
    default:
      break;
  }
  return static_cast<int16_t>(std::clamp(r, 0, 120));
}

// This is plain character arithmetic with no floor: B lowered by 2 would leave the alphabet.
// resolveCritRoll therefore checks severityAllowsSecondary first.
char lowerSeverity(char letter, int levels) { return static_cast<char>(letter - levels); }

// The unsigned comparison admits every byte above B, lowercase letters included, and turns down A,
// B and an empty letter.
bool severityAllowsSecondary(char letter) { return static_cast<unsigned char>(letter) > 'B'; }

CritOutcome resolveCritRoll(AttackResult& result, const Combatant& attacker,
                            const Combatant& defender, const SystemConfig& config,
                            const TableSet& tables) {
  CritOutcome out;
  if (attacker.action[0] == 0) {
    out.status = 0;
    return out;
  }
  const bool secondaryPass = result.secondaryActive != 0;
  const CriticalChoice choice = chooseCritical(attacker, defender, secondaryPass, config.merp == 1);

  int16_t roll = 0;
  int hits = 0, penalty = 0, bleeding = 0, stun = 0;
  const char code[3] = {'C', choice.type, 0};
  // AttackResult serves as the primary set of values itself, so the code below handles both passes
  // through one reference.
  ResultValues& pass = secondaryPass ? result.secondary : result;
  const char severity = pass.critLetter[0];
  const auto table = findTable(tables, code);
  if (!table && severity != 0) out.missingTable = code;
  out.secondaryPass = secondaryPass;
  out.table = code;
  out.tableLoaded = table.has_value();
  out.severity = severity;
  out.typedRoll = pass.critRoll;
  out.armourAdjustment = choice.armourAdjustment;
  if (table) {
    roll = adjustCritRoll(pass.critRoll, severity, choice.armourAdjustment);
    // ^F runs this check even on the read-only field of an attack that
    // found no critical: without a severity there is nothing to look up.
    const auto row = severity != 0 ? findCriticalRow(*table, roll) : std::nullopt;
    if (row) {
      out.rowFound = true;
      out.rowLow = row->low;
      out.rowHigh = row->high;
      penalty = row->activityPenalty;
      bleeding = row->bleeding;
      stun = row->stun;
      // A table value of 255 is a marker for the defender's full maxHits, not 255 hits.
      if (row->hits == 255) {
        out.maxHitsBeep = true;
        hits = defender.maxHits;
      } else {
        hits = row->hits;
      }
      out.message = fieldText(row->message);
    }
  }

  out.adjustedRoll = roll;
  out.hits = static_cast<int16_t>(hits);
  out.activityPenalty = static_cast<int16_t>(penalty);
  out.bleeding = static_cast<int16_t>(bleeding);
  out.stun = static_cast<int16_t>(stun);
  add16(pass.hits, hits);
  add16(pass.activityPenalty, penalty);
  add16(pass.bleeding, bleeding);
  add16(pass.stun, stun);
  pass.critRoll = roll;
  // Leaving here keeps a secondary critical from opening a third one.
  if (secondaryPass) return out;

  if (choice.secondaryType != 0 && severityAllowsSecondary(result.critLetter[0])) {
    ResultValues& secondary = result.secondary;
    result.secondaryActive = 1;
    secondary.critLetter[0] = result.critLetter[0];
    secondary.critLetter[1] = 0;
    // A lowercase type never matches the uppercase test below, so the severity drops by two
    // letters at most once: D becomes B.
    if (isLowerAscii(choice.secondaryType))
      secondary.critLetter[0] = lowerSeverity(secondary.critLetter[0], 2);
    if (choice.secondaryType == 'O' || choice.secondaryType == 'I') {
      secondary.critLetter[0] = lowerSeverity(secondary.critLetter[0], 2);
      // The primary roll has already been replaced by its adjusted value: 70 at severity E hands
      // on 90, and the lowered severity C then leaves it at 90.
      secondary.critRoll = result.critRoll;
    }
    out.openSecondary = true;
  }
  return out;
}

// Row 13 puts the form at 9, and row 12 puts it at 16.
int secondaryCritFormRow(int logRow) { return logRow > 12 ? logRow - 4 : logRow + 4; }

// Call this once per secondary form: the secondary values stay in place, so a second call would
// add them again.
void combineSecondary(AttackResult& result) {
  add16(result.hits, result.secondary.hits);
  add16(result.activityPenalty, result.secondary.activityPenalty);
  add16(result.bleeding, result.secondary.bleeding);
  result.stun = std::max(result.stun, result.secondary.stun);
}
