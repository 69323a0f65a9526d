/*
 * Ties the attack rules to two curses forms. Opening the main form points its static field table
 * at the round state's attack values; then, as fields are left, the check routines pass those
 * values to the rules, which change them in place and report what to beep, draw or unlock. The
 * same critical check serves both forms: run from the main one it may open the secondary form
 * inside itself and join the results when that closes. The field tables are shared state, so their
 * data pointers must be bound before a form runs.
 */
#include "rules/attack_screen.h"

#include <string>

#include "model/world.h"
#include "rules/attack.h"
#include "ui/help_screen.h"
#include "ui/windows_screen.h"

namespace {

// Position of the critical roll in attackResultForm, which must follow the table's order:
// checkAttackTotal switches this entry between read-only and editable. Entry 7 has the same label
// but holds the severity letter.
constexpr int kCritFieldIndex = 2;

// Data pointers are bound when a form opens: the tables are static, the
// values live in the round state.
FormField attackResultForm[] = {
    {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, roundHelpMenu},
    {1, 1, "Attk ", 5, nullptr, FIELD_INT, 3, nullptr, checkAttackTotal, nullptr},
    {10, 1, "Crit ", 5, nullptr, FIELD_INT_RO, 3, nullptr, checkCritRoll, nullptr},
    {20, 1, "Hits ", 5, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {30, 1, "A Pen", 6, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {40, 1, "Bled ", 5, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {50, 1, "Stun ", 5, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {60, 1, "Crit ", 5, nullptr, FIELD_UPPER, 1, nullptr, nullptr, nullptr},
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};

// The roll is editable from the start here, unlike in the main form, because this form opens only
// once a secondary critical is due.
FormField secondaryCritForm[] = {
    {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, roundHelpMenu},
    {1, 1, "Crit ", 5, nullptr, FIELD_INT, 3, nullptr, checkCritRoll, nullptr},
    {10, 1, "Hits ", 5, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {20, 1, "A Pen", 6, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {30, 1, "Bled ", 5, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {40, 1, "Stun ", 5, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {50, 1, "Crit ", 5, nullptr, FIELD_UPPER, 1, nullptr, nullptr, nullptr},
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};

// The indexes follow the order of the table, with 0 the header, which takes no data. A field moved
// in the table must be moved here too, or it edits another value. critLetter needs no & because it
// is bound as a character buffer.
void bindAttackResultForm(AttackResult& r) {
  attackResultForm[1].data = &r.attackTotal;
  attackResultForm[2].data = &r.critRoll;
  attackResultForm[3].data = &r.hits;
  attackResultForm[4].data = &r.activityPenalty;
  attackResultForm[5].data = &r.bleeding;
  attackResultForm[6].data = &r.stun;
  attackResultForm[7].data = r.critLetter;
}

void bindSecondaryCritForm(AttackResult& r) {
  secondaryCritForm[1].data = &r.secCritRoll;
  secondaryCritForm[2].data = &r.secHits;
  secondaryCritForm[3].data = &r.secActivityPenalty;
  secondaryCritForm[4].data = &r.secBleeding;
  secondaryCritForm[5].data = &r.secStun;
  secondaryCritForm[6].data = r.secCritLetter;
}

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
  // Column 1 and a width two short of the window's keep both corners: a 68-column window gets 66
  // cells, columns 1 to 66.
  mvwhline_set(win, 2, 1, WACS_D_HLINE, getmaxx(win) - 2);
  borderMessage(win, "No table for " + code);
}

}  // namespace

void openTableAttackResultForm(int row) {
  bindAttackResultForm(world().state.attack);
  runForm(10, row, 68, 3, " < Attack Result > ", attackResultForm, nullptr);
}

int16_t checkAttackTotal(FormField*, WINDOW* win) {
  World& w = world();
  CombatState& s = w.state;
  // Locked before anything can return, so a critical unlocked by an earlier total does not stay
  // editable after a refused one.
  attackResultForm[kCritFieldIndex].type = FIELD_INT_RO;
  // The slots index the roster below, so they are checked before the references are taken.
  if (!isRosterSlot(s.actorSlot) || !isRosterSlot(s.targetSlot)) return 0;
  const Combatant& attacker = w.roster[s.actorSlot];
  const Combatant& defender = w.roster[s.targetSlot];

  const AttackTotalOutcome out = resolveAttackTotal(s.attack, s.baseRR, attacker, s.actorSlot,
                                                    defender, s.targetSlot, w.tables, s.random);
  if (out.refused) {
    beep();
    return 0;
  }
  // The messages from here on share one place on the border, so the last one drawn stands over
  // those before it.
  if (!out.missingTable.empty()) missingTableMessage(win, out.missingTable);
  if (out.critFound) attackResultForm[kCritFieldIndex].type = FIELD_INT;
  if (out.fumble) {
    borderMessage(win, "->> FUMBLE <<-");
    beep();
  }
  // Must come after resolveAttackTotal, which adjusts baseRR in place; the line shows the adjusted
  // value.
  if (out.baseSpellLine && screen().main) {
    const std::string line = baseSpellLine(attacker, s.actorSlot, defender, s.targetSlot, s.baseRR);
    mvwaddstr(screen().main, s.logRow, 1, line.c_str());
  }
  if (out.resistanceRolled) borderMessage(win, resistanceMessage(defender, out));
  if (out.status == 1 && screen().main) stageWindow(screen().main);
  return out.status;
}

// Both forms call this; resolveCritRoll tells the passes apart by secondaryActive, not by the
// field it was called for. For a secondary critical the call for the primary roll is still running
// while the inner form calls it again.
int16_t checkCritRoll(FormField*, WINDOW* win) {
  World& w = world();
  CombatState& s = w.state;
  if (!isRosterSlot(s.actorSlot) || !isRosterSlot(s.targetSlot)) return 0;
  const Combatant& attacker = w.roster[s.actorSlot];
  const Combatant& defender = w.roster[s.targetSlot];

  const CritOutcome out = resolveCritRoll(s.attack, attacker, defender, w.config, w.tables);
  if (out.status == 0) return 0;
  if (!out.missingTable.empty()) missingTableMessage(win, out.missingTable);
  if (out.maxHitsBeep) beep();
  if (!out.message.empty()) {
    wattrset(win, A_NORMAL);
    // Wipes the tail of an earlier message: 30 cells, columns 9 to 38. The prefix fills columns 2
    // to 7, and the first letter of the new text covers column 8.
    mvwhline_set(win, 2, 9, WACS_D_HLINE, 30);
    borderMessage(win, "Msg : " + out.message);
    // Staged now: a secondary form may open over the screen before the
    // form's own loop refreshes it.
    stageWindow(win);
  }
  if (out.openSecondary) {
    // Bind, run, combine, in that order: the results are joined only after the form closes, so
    // that edits made in it count. The main form's fields point at the same attack values and so
    // take up the sums.
    bindSecondaryCritForm(s.attack);
    runForm(10, secondaryCritFormRow(s.logRow), 60, 3, " < Secondary Crit Result > ",
            secondaryCritForm, "");
    combineSecondary(s.attack);
  }
  return 1;
}
