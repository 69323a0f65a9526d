/*
 * Runs the editors for triggers and modifiers, whose form fields write straight into the tables of
 * the combat state. Trigger edits need no further step here. Modifier edits do: the rounds are
 * noted before the form runs, and afterwards the records switched on meanwhile are logged and
 * applied to the combatants' current figures.
 */
#include "round/timed_effects_screen.h"

#include <vector>

#include "model/world.h"
#include "roster/display_screen.h"
#include "round/fight_events.h"
#include "round/timed_effects.h"
#include "ui/help_screen.h"

CheckResult checkModifierTypes(FormField&, WINDOW*, Modifier& m) {
  // Bad type letters cause a beep and hold the user on the field.
  if (modifierTypesValid(m)) return CheckResult::MoveOn;
  beep();
  return CheckResult::Stay;
}

CheckResult checkModifierIds(FormField&, WINDOW*, Modifier& m) {
  if (!modifierIdsMissing(m)) return CheckResult::MoveOn;
  beep();
  return CheckResult::Stay;
}

// The fields hold pointers into `state`, so it must outlive the returned form.
std::vector<FormField> modifierFields(CombatState& state) {
  std::vector<FormField> form = {formHeader(helpModifiers)};
  for (int r = 0; r < kUsedModifiers; ++r) {
    Modifier& m = state.modifiers[static_cast<size_t>(r)];
    // Records 0-5 down the left half, 6-11 down the right.
    const int col = r < 6 ? 2 : 39;
    // Both halves start at row 2, so records 1 and 7 share row 3.
    const int row = r < 6 ? r + 2 : r - 4;
    form.push_back(intField(col, row, nullptr, 0, &m.rounds, 3));
    form.push_back(
        upperField(col + 4, row, nullptr, 0, m.types, 4).withCheck<checkModifierTypes>(m));
    form.push_back(intField(col + 10, row, nullptr, 0, &m.bonus, 3));
    form.push_back(upperField(col + 14, row, nullptr, 0, m.ids, 14).withCheck<checkModifierIds>(m));
  }
  form.push_back(formEnd());
  return form;
}

MenuResult editTriggers(WINDOW*) {
  std::vector<FormField> form = {formHeader(helpTriggers)};
  for (int k = 0; k < kUsedTriggers; ++k) {
    Trigger& t = world().state.triggers[static_cast<size_t>(k)];
    form.push_back(intField(1, k + 2, nullptr, 0, &t.roundsLeft, 3));
    form.push_back(textField(5, k + 2, nullptr, 0, t.description, 30));
  }
  form.push_back(formEnd());
  runForm(21, 1, 37, 11, "[ Trigger Editor ]", form.data(), "Rnd  Desc");
  return MenuResult::Stay;
}

MenuResult editModifiers(WINDOW*) {
  World& w = world();
  std::vector<FormField> form = modifierFields(w.state);
  // This must come before runForm, which overwrites the same rounds; taken later, it would show no
  // modifier as newly switched on.
  const ModifierRounds before = modifierRounds(w.state);
  runForm(6, 1, 69, 9, "[ Edit - Modifiers ]", form.data(),
          " Rnd Type  Bon Effects                Rnd Type  Bon Effects");
  // The test is the one applyNewModifiers uses, so the events logged match the records applied.
  // Raising rounds from 3 to 5 gives neither.
  for (int i = 0; i < kUsedModifiers; ++i)
    if (switchedOn(w.state, before, static_cast<size_t>(i)))
      recordEvent(w.log, w.config, [&] { return events::modifierStart(w.state, i); });
  if (applyNewModifiers(w.roster, w.state, w.config, before) > 0) {
    // Healing shows in the displays' percentages; during a walk-through
    // they keep still by themselves.
    drawPartyDisplay();
    drawMonsterDisplay();
  }
  return MenuResult::Stay;
}
