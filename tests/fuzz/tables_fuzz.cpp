// Any bytes as a "tab_*.dat" file: found by findTable under every code the
// program asks for, read by the row lookups of every layout and by the
// attack, critical and maneuver rules of the result forms, and printed by
// `skirmora-data table show` as each kind. Properties: the shown text is
// printable and builds without an error; building it back gives the
// file's own bytes whenever show warned of nothing, and the rebuilt table
// shows as the same text.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "files/data_tool.h"
#include "files/table_text.h"
#include "fuzz_checks.h"
#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/system_config.h"
#include "model/table_set.h"
#include "rules/attack.h"
#include "rules/dice.h"
#include "rules/maneuver.h"
#include "rules/tables.h"

namespace {

// Every code the program asks for, and one it never does.
const char* const kCodes[] = {"1E", "1C", "2H", "Ms", "Th", "PA", "Pi", "Bi", "Cl", "Gr",
                              "Cr", "Fi", "St", "Ba", "1A", "1B", "1O", "MS", "TC", "GR",
                              "CS", "CC", "CP", "CU", "CG", "CH", "CO", "CE", "CI", "MM"};

void showAndRebuild(std::span<const uint8_t> bytes, TableKind kind) {
  const TableShow shown = showTableAsText(bytes, kind, "fuzz.dat");
  fuzz::require(fuzz::printable(shown.text), "table show prints printable text only");
  for (const std::string& w : shown.warnings)
    fuzz::require(fuzz::printable(w), "table show warns in printable text");
  const TableBuild rebuilt = buildTableFromText(shown.text, "shown.txt");
  fuzz::require(rebuilt.ok && rebuilt.errors.empty(), "what table show prints builds");
  fuzz::require(rebuilt.kind == kind, "the shown kind builds back");
  if (shown.warnings.empty())
    fuzz::require(rebuilt.bytes == std::vector<uint8_t>(bytes.begin(), bytes.end()),
                  "show then build gives the file's bytes");
  const TableShow again = showTableAsText(rebuilt.bytes, kind, "fuzz.dat");
  fuzz::require(again.text == shown.text, "a rebuilt table shows the same text");
  fuzz::require(again.warnings.empty(), "a rebuilt table has nothing show cannot carry");
}

void lookUpRows(std::span<const uint8_t> table) {
  for (int v = -1; v <= 256; ++v) {
    findAttackRow(table, v);
    findCriticalRow(table, v);
  }
  for (int v : {-32768, -32767, -1000, -26, -25, -1, 0, 1, 75, 76, 100, 999, 32766, 32767})
    findManeuverRow(table, v);
}

Combatant combatant(const char* action, const char* weapon, const char* crit, const char* armor,
                    char size, int16_t figure) {
  Combatant c{};
  std::strcpy(c.name, "Fuzz");
  std::strncpy(c.action, action, sizeof c.action);
  std::strncpy(c.meleeWeapon, weapon, sizeof c.meleeWeapon);
  std::strncpy(c.missileWeapon, weapon, sizeof c.missileWeapon);
  std::strncpy(c.thrownWeapon, weapon, sizeof c.thrownWeapon);
  std::strncpy(c.meleeCrit, crit, sizeof c.meleeCrit);
  std::strncpy(c.missileCrit, crit, sizeof c.missileCrit);
  std::strncpy(c.thrownCrit, crit, sizeof c.thrownCrit);
  std::strncpy(c.armor, armor, sizeof c.armor);
  c.size = size;
  c.level = figure;
  c.maxHits = c.curHits = figure;
  c.maxMm = c.curMm = figure;
  c.actPen = figure;
  c.perception = c.tracking = c.useItems = c.readRunes = figure;
  c.pickLocks = c.disarmTraps = c.influence = figure;
  return c;
}

// The result forms' rules with every kind of attack against every armour.
void resolveAttacks(const TableSet& tables, const uint8_t* data, size_t size) {
  struct Attack {
    const char* action;
    const char* weapon;
    const char* crit;
  };
  static const Attack kAttacks[] = {{"5A", "1E", "S"}, {"5A", "bs", "Sc"}, {"5A", "Cl", "G"},
                                    {"2A", "Ms", "P"}, {"3A", "Th", "u"},  {"1A", "", ""},
                                    {"1B", "", ""},    {"1O", "", ""},     {"O5", "Bi", "Pz"},
                                    {"9A", "Gr", "U"}, {"1", "", ""}};
  static const char* const kArmours[] = {"Pl", "Ch", "RL", "SL", "No", "x"};
  static const char kSizes[] = {'S', 'M', 'L', 'H', 'z'};
  RandomState dice;
  seedRandom(dice, static_cast<std::time_t>(size));
  size_t next = 0;
  auto value = [&](int bias) {
    const int v = size == 0 ? bias : data[next++ % size] + bias;
    return static_cast<int16_t>(v);
  };
  // Eight attacks, each chosen by the input's bytes, so that the fuzzer
  // steers which kinds meet which tables.
  for (int i = 0; i < 8; ++i) {
    const Attack& a = kAttacks[static_cast<uint8_t>(value(0)) % std::size(kAttacks)];
    const char* armour = kArmours[static_cast<uint8_t>(value(0)) % std::size(kArmours)];
    const Combatant attacker =
        combatant(a.action, a.weapon, a.crit, "No", kSizes[i % sizeof kSizes], value(-20));
    const Combatant defender = combatant("5A", "bs", "S", armour, 'M', value(0));
    AttackResult result;
    result.attackTotal = value(-10);
    int16_t baseRR = value(0);
    resolveAttackTotal(result, baseRR, attacker, 12, defender, 3, tables, dice);
    baseSpellLine(attacker, 12, defender, 3, baseRR);
    SystemConfig config;
    config.merp = static_cast<int16_t>(i & 1);
    result.critRoll = value(0);
    const CritOutcome out = resolveCritRoll(result, attacker, defender, config, tables);
    if (out.openSecondary) {
      result.secondary.critRoll = value(0);
      resolveCritRoll(result, attacker, defender, config, tables);
      combineSecondary(result);
    }
    ManeuverForm form;
    form.mods = static_cast<int16_t>(value(-70) * 2);
    form.roll = static_cast<int16_t>(value(-50) * 3);
    applyManeuverRoll(form, attacker, value(-128), tables);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxTableFileSize) return -1;  // never loaded
  const std::span<const uint8_t> bytes(data, size);

  for (TableKind kind : {TableKind::Attack, TableKind::Critical, TableKind::Maneuver})
    showAndRebuild(bytes, kind);
  std::ostringstream out, err;
  static const char* const kKinds[] = {"attack", "critical", "maneuver"};
  runDataTool({"table", "show", fuzz::scratchFile(bytes), "--kind", kKinds[size % 3]}, out, err);
  fuzz::require(fuzz::printable(out.str()) && fuzz::printable(err.str()),
                "table show prints printable text only");

  // The file under every code (the first entry's code in lower case, so
  // that the look-up folds it); the lookups read it as every layout.
  TableSet tables;
  size_t entry = 0;
  for (const char* code : kCodes) {
    TableFile& file = tables.entries[entry++];
    std::strcpy(file.code, code);
    file.data.assign(data, data + size);
  }
  tables.entries[0].code[1] = 'e';
  for (const char* code : kCodes)
    fuzz::require(findTable(tables, code).has_value(), "every loaded code is found");
  lookUpRows(*findTable(tables, "1E"));
  fuzz::require(!findTable(tables, "zz").has_value(), "an unknown code finds nothing");
  resolveAttacks(tables, data, size);
  return 0;
}
