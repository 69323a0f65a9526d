#include "rules/attack_screen.h"

#include <string>
#include <vector>

#include "model/world.h"
#include "rules/attack.h"
#include "ui/help_screen.h"
#include "ui/windows_screen.h"

void addResultFields(std::vector<FormField>& form, int col, ResultValues& values) {
  // Each field after the first stands at the next multiple of ten.
  const auto next = [&col] { return col = (col / 10 + 1) * 10; };
  form.push_back(intField(col, 1, "Hits ", 5, &values.hits, 3));
  form.push_back(intField(next(), 1, "A Pen", 6, &values.activityPenalty, 3));
  form.push_back(intField(next(), 1, "Bled ", 5, &values.bleeding, 3));
  form.push_back(intField(next(), 1, "Stun ", 5, &values.stun, 3));
  form.push_back(upperField(next(), 1, "Crit ", 5, values.critLetter, 1));
}

namespace {

// What the table form's "Attk " and "Crit " fields (and the secondary
// form's "Crit ") work on: the result, the look-ups made since the form
// opened, and the "Crit " number field, which takes the cursor only once
// the attack has found a critical.
struct AttackTotalForm {
  AttackResult& result;
  ResultLookups& lookups;
  FormField* critRoll = nullptr;
};

// The "Crit " number field keeps the type its last look-up gave it until
// the next attack's look-up sets it again: the next attack's form opens
// with the field as the last one left it.
bool critRollOpen = false;

// Short messages go on the form's bottom border, in the normal attribute.
void borderMessage(WINDOW* win, const std::string& text) {
  // The window is left in reverse whatever attribute it had before, so callers need not restore it
  // after a message.
  wattrset(win, A_NORMAL);
  mvwaddstr(win, 2, 2, text.c_str());
  wattrset(win, A_REVERSE);
}

// A look-up that finds no table leaves the form to the game master; the
// frame says why instead of nothing happening. The frame line is drawn
// again first, so that no earlier message shows through.
void missingTableMessage(WINDOW* win, const std::string& code) {
  wattrset(win, A_NORMAL);
  redrawDoubleFrameLine(win, 2);
  borderMessage(win, "No table for " + code);
}

CheckResult checkAttackTotal(FormField&, WINDOW* win, AttackTotalForm& form) {
  World& w = world();
  CombatState& s = w.state;
  form.critRoll->type = FIELD_INT_RO;
  critRollOpen = false;
  if (!isRosterSlot(s.actorSlot) || !isRosterSlot(s.targetSlot)) return CheckResult::MoveOn;
  const Combatant& attacker = w.roster[s.actorSlot];
  const Combatant& defender = w.roster[s.targetSlot];

  const AttackTotalOutcome out = resolveAttackTotal(form.result, s.baseRR, attacker, s.actorSlot,
                                                    defender, s.targetSlot, w.tables, s.random);
  // Leaving "Attk " again starts the result over: so do its look-ups.
  form.lookups.attack = out;
  form.lookups.criticals.clear();
  if (out.refused) {
    beep();
    return CheckResult::MoveOn;
  }
  if (!out.missingTable.empty()) missingTableMessage(win, out.missingTable);
  if (out.critFound) {
    form.critRoll->type = FIELD_INT;
    critRollOpen = true;
  }
  if (out.fumble) {
    borderMessage(win, "->> FUMBLE <<-");
    beep();
  }
  if (out.baseSpellLine && screen().main) {
    const std::string line = baseSpellLine(attacker, s.actorSlot, defender, s.targetSlot, s.baseRR);
    mvwaddstr(screen().main, s.logRow, 1, line.c_str());
  }
  if (out.resistanceRolled) borderMessage(win, resistanceMessage(defender, out));
  if (out.status != 1) return CheckResult::MoveOn;
  if (screen().main) stageWindow(screen().main);
  return CheckResult::RedrawLater;
}

// The "Crit " number field of both table forms: the table form's for the
// primary critical, the secondary form's for the secondary (by
// `secondaryActive`).
CheckResult checkCritRoll(FormField&, WINDOW* win, AttackTotalForm& form) {
  AttackResult& result = form.result;
  World& w = world();
  CombatState& s = w.state;
  if (!isRosterSlot(s.actorSlot) || !isRosterSlot(s.targetSlot)) return CheckResult::MoveOn;
  const Combatant& attacker = w.roster[s.actorSlot];
  const Combatant& defender = w.roster[s.targetSlot];

  const CritOutcome out = resolveCritRoll(result, attacker, defender, w.config, w.tables);
  if (out.status == 0) return CheckResult::MoveOn;
  form.lookups.criticals.push_back(out);
  if (!out.missingTable.empty()) missingTableMessage(win, out.missingTable);
  if (out.maxHitsBeep) beep();
  if (!out.message.empty()) {
    // The whole frame line is drawn again, not only the columns a short
    // message covers: a longer message before it would show its tail.
    wattrset(win, A_NORMAL);
    redrawDoubleFrameLine(win, 2);
    borderMessage(win, "Msg : " + out.message);
    // Staged now: a secondary form may open over the screen before the
    // form's own loop refreshes it.
    stageWindow(win);
  }
  if (out.openSecondary) {
    std::vector<FormField> fields = {
        formHeader(roundHelpMenu),
        intField(1, 1, "Crit ", 5, &result.secondary.critRoll, 3).withCheck<checkCritRoll>(form),
    };
    addResultFields(fields, 10, result.secondary);
    fields.push_back(formEnd());
    runForm(10, secondaryCritFormRow(s.logRow), 60, 3, " < Secondary Crit Result > ", fields.data(),
            "");
    combineSecondary(result);
  }
  return CheckResult::RedrawLater;
}

}  // namespace

ResultLookups openTableAttackResultForm(int row) {
  ResultLookups lookups;
  AttackResult& r = world().state.attack;
  AttackTotalForm form{r, lookups};
  std::vector<FormField> fields = {
      formHeader(roundHelpMenu),
      intField(1, 1, "Attk ", 5, &r.attackTotal, 3).withCheck<checkAttackTotal>(form),
      (critRollOpen ? intField : intFieldRO)(10, 1, "Crit ", 5, &r.critRoll, 3)
          .withCheck<checkCritRoll>(form),
  };
  addResultFields(fields, 20, r);
  fields.push_back(formEnd());
  form.critRoll = fieldBoundTo(fields.data(), &r.critRoll);
  runForm(10, row, 68, 3, " < Attack Result > ", fields.data(), nullptr);
  return lookups;
}
