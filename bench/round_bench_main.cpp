// The round engine alone: preparing, ordering and ending a round for a full
// roster of 31 combatants in both ordering modes, and a table row lookup.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/system_config.h"
#include "round/sequence.h"
#include "rules/tables.h"

namespace {

// Codes of one or two characters, given out by slot modulo 10, so slots 0, 10, 20 and 30 all get
// "5A".
const char* const kActions[] = {"5A", "2A", "1A", "4", "6", "7", "9", "5P", "3A", "1S"};

// Every value is derived from the slot number, so each call builds the same roster. The differing
// moduli mix the combinations: slot 8 gets level 9, initiative 1, bleeding 2 and a stun.
Roster fullRoster() {
  Roster roster{};
  for (int slot = 0; slot < kSlotCount; ++slot) {
    Combatant& c = roster[slot];
    std::snprintf(c.name, sizeof c.name, "Fighter %d", slot);
    c.level = static_cast<int16_t>(1 + slot % 9);
    std::memcpy(c.meleeWeapon, "1E", 2);
    c.meleeOb = static_cast<int16_t>(40 + slot);
    c.missileOb = 30;
    c.thrownOb = 20;
    c.meleeInit = static_cast<int16_t>(slot % 8 + 1);
    c.missileInit = 5;
    c.thrownInit = 6;
    c.baseDb = 20;
    c.shieldDb = 10;
    c.maxHits = 80;
    c.curHits = static_cast<int16_t>(30 + slot);
    c.bleeding = static_cast<int16_t>(slot % 3);
    c.stunned = static_cast<int16_t>(slot % 4 == 0 ? 1 : 0);
    c.maxMm = static_cast<int16_t>(slot * 7 % 60);
    c.curMm = c.maxMm;
    // Copies the characters without a terminator; the rest of the field keeps the zeros from the
    // roster's initialization.
    std::memcpy(c.action, kActions[slot % 10], std::strlen(kActions[slot % 10]));
    // The offset wraps round the roster: with 31 slots, slot 25 targets slot 5, and nobody targets
    // himself.
    c.targets[0] = idFromSlot((slot + 11) % kSlotCount);
    c.curInit = static_cast<int16_t>(slot % 9 + 1);
  }
  return roster;
}

// Each pass works on a fresh copy of the roster and a new state with the same random numbers, so
// no pass starts from the previous one's results. The copying is part of the measured time.
void playOrdering(benchmark::State& bench, int16_t useInitiatives) {
  const Roster start = fullRoster();
  SystemConfig config;
  config.useInitiatives = useInitiatives;
  for (auto _ : bench) {
    Roster roster = start;
    CombatState state;
    state.random = {12345, 6789, 1011};
    prepareRound(roster, state, config);
    if (useInitiatives == 1) {
      buildSequence(roster, state, config, 0);
    } else {
      // Outside initiative mode the sequence is built phase by phase, nine calls against the
      // single call with phase 0 above.
      for (int phase = 1; phase <= 9; ++phase) buildSequence(roster, state, config, phase);
    }
    for (int slot = 0; slot < kSlotCount; ++slot)
      updateCombatantAtRoundEnd(roster, state, config, slot);
    benchmark::DoNotOptimize(roster);
    benchmark::DoNotOptimize(state.roundOrder);
  }
  // A whole round far inside the budget of the key that starts it.
  bench.SetLabel("goal: at most 1 ms");
}

void BM_RoundPhaseMode(benchmark::State& bench) { playOrdering(bench, 0); }
void BM_RoundInitiativeMode(benchmark::State& bench) { playOrdering(bench, 1); }

// Row i covers six values, 6i to 6i+5, so row 3 answers for 18 to 23.
void BM_AttackTableLookup(benchmark::State& bench) {
  std::vector<uint8_t> table(kMaxAttackRows * sizeof(AttackRow));
  for (int i = 0; i < kMaxAttackRows; ++i) {
    AttackRow row{};
    row.low = static_cast<uint8_t>(i * 6);
    row.high = static_cast<uint8_t>(i * 6 + 5);
    row.plateHits = static_cast<int8_t>(i);
    std::memcpy(table.data() + i * sizeof(AttackRow), &row, sizeof row);
  }
  int value = 0;
  for (auto _ : bench) {
    auto row = findAttackRow(table, value);
    benchmark::DoNotOptimize(row);
    // 7 and 150 share no factor, so the lookups visit all 150 values before repeating: 0, 7, up to
    // 147, then 4.
    value = (value + 7) % 150;
  }
  bench.SetLabel("goal: at most 1 us");
}

BENCHMARK(BM_RoundPhaseMode);
BENCHMARK(BM_RoundInitiativeMode);
BENCHMARK(BM_AttackTableLookup);

}  // namespace

BENCHMARK_MAIN();
