/*
 * Builds a one-row form whose result fields work on the attack result in the shared combat state,
 * and runs it.
 */
#include "round/plain_result_screen.h"

#include <vector>

#include "model/world.h"
#include "rules/attack_screen.h"
#include "ui/form_screen.h"
#include "ui/help_screen.h"

void openPlainAttackResultForm(int row) {
  std::vector<FormField> fields = {formHeader(roundHelpMenu)};
  addResultFields(fields, 1, world().state.attack);
  fields.push_back(formEnd());
  runForm(30, row, 48, 3, " < Attack Result > ", fields.data(), nullptr);
}
