/*
 * Lets the five figures of an attack result be typed in by hand, by pointing a static form table
 * at the attack record of the combat state and running it.
 */
#include "round/plain_result_screen.h"

#include "model/world.h"
#include "ui/form_screen.h"
#include "ui/help_screen.h"

namespace {

FormField plainResultForm[] = {
    {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, roundHelpMenu},
    {1, 1, "Hits ", 5, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {10, 1, "A Pen", 6, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {20, 1, "Bled ", 5, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {30, 1, "Stun ", 5, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {40, 1, "Crit ", 5, nullptr, FIELD_UPPER, 1, nullptr, nullptr, nullptr},
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};

}  // namespace

void openPlainAttackResultForm(int row) {
  AttackResult& r = world().state.attack;
  // The numbers follow the order of the table, where entry 0 is the header; a field inserted there
  // shifts each binding after it.
  plainResultForm[1].data = &r.hits;
  plainResultForm[2].data = &r.activityPenalty;
  plainResultForm[3].data = &r.bleeding;
  plainResultForm[4].data = &r.stun;
  plainResultForm[5].data = r.critLetter;
  runForm(30, row, 48, 3, " < Attack Result > ", plainResultForm, nullptr);
}
