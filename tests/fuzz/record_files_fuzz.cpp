// Any bytes as a party, monster or extras file: loaded as the program
// loads them (whole images, the monster merge, the extras blocks), drawn
// into display cells, printed by `skirmora-data show`, and carried
// through what a round does with the records it loaded (ordering, the
// walk's figures and lines, results, round end, triggers and modifiers,
// experience). Properties: the loaded image holds the file's bytes
// unchanged, and all printed text is printable.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "files/data_tool.h"
#include "files/record_text.h"
#include "files/roster_files.h"
#include "fuzz_checks.h"
#include "model/combat_state.h"
#include "model/combatant.h"
#include "model/system_config.h"
#include "roster/display.h"
#include "round/action.h"
#include "round/opportunity.h"
#include "round/sequence.h"
#include "round/timed_effects.h"
#include "round/walkthrough.h"
#include "rules/dice.h"
#include "rules/experience.h"

namespace {

// The input as an open file; none for an empty input, which reads as a
// file of no bytes.
std::FILE* asFile(const uint8_t* data, size_t size) {
  return size == 0 ? nullptr : fmemopen(const_cast<uint8_t*>(data), size, "rb");
}

void closeFile(std::FILE* file) {
  if (file) std::fclose(file);
}

// The walk's work on one actor's targets, as the round engine does it.
void walkActor(Roster& roster, CombatState& state, int a, bool initiative, int phase) {
  Combatant& actor = roster[a];
  const int n = static_cast<int>(fieldLength(actor.targets));
  const ActionKind kind = actionKind(actor.action, initiative, phase);
  for (int j = 0; j < n; ++j) {
    const int t = walkTargetSlot(actor.targets[j]);
    if (!isRosterSlot(t) || isEmpty(roster, t)) break;
    deadComradeLine(roster, a, t);
    deadTargetLine(roster, a, t);
    state.baseRR = baseResistance(roster[t].level, actor.level, modifierSum(state, 'R', t));
    spellChargeLine(roster, a);
    spellFirstLine(roster, a, t, state.baseRR);
    spellLaterLine(roster, a, t, state.baseRR);
    missileLoadLine(roster, a);
    const AttackFigures f = attackFigures(roster, state, a, t, n);
    missileLine(roster, a, t, f);
    thrownLine(roster, a, t, f);
    meleeLine(roster, a, t, f);
    maneuverPrompt(roster, state, a);
    specialPrompt(roster, state, a);
    specialGoesAhead(roster, a, t);
    creditTypedAward(roster, a, kind, f.roll);
    AttackResult result;
    result.hits = f.adjustment;
    result.activityPenalty = actor.curOb;
    result.bleeding = actor.addOb;
    result.stun = actor.charges;
    result.critLetter[0] = actor.meleeCrit[0];
    const int16_t hitsBefore = roster[t].curHits;
    applyAttackResult(roster, result, a, t);
    if (settleDeath(roster, a, t, hitsBefore) != Fall::Standing) deathLine(roster, t);
    settleStun(roster, state, t);
  }
}

void playRound(Roster& roster, CombatState& state, const SystemConfig& config) {
  prepareRound(roster, state, config);
  const bool initiative = config.useInitiatives == 1;
  for (int phase = 1; phase <= 9; ++phase) {
    if (!initiative || phase == 1) buildSequence(roster, state, config, initiative ? 0 : phase);
    for (int pos = kOrderPositions - 1; pos >= 0; --pos) {
      const int a = state.roundOrder[static_cast<size_t>(pos)];
      if (!isRosterSlot(a) || roster[a].curHits <= 0) continue;
      if (!actsInPhase(roster[a].action, initiative, phase)) continue;
      walkActor(roster, state, a, initiative, phase);
    }
    if (initiative) break;
  }
  startInRoundOrder(state, waitingOpportunitySlots(roster));
  for (int slot = 0; slot < kSlotCount; ++slot)
    updateCombatantAtRoundEnd(roster, state, config, slot);
  const ModifierRounds before = modifierRounds(state);
  applyNewModifiers(roster, state, config, before);
  triggerAnnouncements(countDownTriggerTable(state));
  modifierAnnouncements(countDownModifierTable(state));
}

void actionEntry(Roster& roster, CombatState& state, const SystemConfig& config) {
  buildActionPages(roster, kFirstPartySlot, kLastPartySlot);
  buildActionPages(roster, kFirstMonsterSlot, kLastMonsterSlot);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (isEmpty(roster, slot)) continue;
    refreshRowFigures(roster, state, slot);
    checkTargetList(roster, slot);
    settleInitiative(roster[slot], isMonster(slot), config, state.random);
  }
}

void showText(std::span<const uint8_t> image, RecordFileKind kind) {
  const std::string text = recordFileText(image, kind);
  fuzz::require(!text.empty(), "a file of its kind's size prints");
  fuzz::require(fuzz::printable(text), "show prints printable text only");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Roster roster{};
  CombatState state;
  clearRoundOrder(state);
  seedRandom(state.random, static_cast<std::time_t>(size));

  // The three loads, each from the file's start.
  std::FILE* file = asFile(data, size);
  const size_t party = readBytes(file, partyImage(roster));
  closeFile(file);
  fuzz::require(std::memcmp(partyImage(roster).data(), data, party) == 0,
                "a party load keeps the bytes as read");
  file = asFile(data, size);
  const size_t monsters = readBytes(file, monsterImage(roster));
  closeFile(file);
  fuzz::require(std::memcmp(monsterImage(roster).data(), data, monsters) == 0,
                "a monster load keeps the bytes as read");
  file = asFile(data, size);
  readExtras(file, state);
  closeFile(file);
  Roster merged = roster;
  clearCombatant(merged[12]);
  clearCombatant(merged[30]);
  file = asFile(data, size);
  mergeMonsterRecords(merged, file);
  closeFile(file);

  for (int slot = 0; slot < kSlotCount; ++slot) {
    displayCell(roster[slot], slot);
    cellPlace(slot);
  }

  // `skirmora-data show`, from the loaded images and from the file itself.
  showText(partyImage(roster), RecordFileKind::Party);
  showText(monsterImage(roster), RecordFileKind::Monster);
  showText(extrasImage(state), RecordFileKind::Extras);
  std::ostringstream out, err;
  runDataTool({"show", fuzz::scratchFile({data, size})}, out, err);
  fuzz::require(fuzz::printable(out.str()), "show prints printable text only");

  SystemConfig config;
  const uint8_t flags = size > 0 ? data[size - 1] : 0;
  config.useInitiatives = flags & 1;
  config.systemGeneratedInit = (flags >> 1) & 1;
  config.merp = (flags >> 2) & 1;
  actionEntry(roster, state, config);
  playRound(roster, state, config);
  playRound(merged, state, config);

  const CalculatorReport report = calculateExperience(roster, 1.5);
  calculatorText(report);
  foldExperience(roster);
  return 0;
}
