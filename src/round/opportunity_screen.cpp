#include "round/opportunity_screen.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/combatant.h"
#include "model/world.h"
#include "round/action_screen.h"
#include "round/opportunity.h"
#include "ui/form_screen.h"

namespace {

constexpr const char* kTitle = "[ Initiate Opportunity Actions ]";
constexpr const char* kSubtitle = "                Act OB   Effects   DB   +OB  In";
constexpr int kFieldCount = kActionRows * kActionColumns;

// The action form as this command shows it. Editing starts on the first OB
// field, but the form engine steps over only one protected field before it
// gives up, and row 0 begins with two (its row ID and its Act field, which
// are protected here). The copy therefore lists row 0's row ID last: the
// fields are drawn wherever they stand, and Tab never stops on them.
FormField shownField(int row, ActionColumn column) {
  FormField f = *actionField(row, column);
  // Only what the actions are aimed with can change. The form engine's ^F
  // runs the routines of every later field that has data, protected or
  // not: the Act fields here carry none, so finishing the form can neither
  // ask for a new action nor confirm the held one (a held move would aim at
  // itself and so be started).
  if (column == kColAct) {
    f.type = FIELD_TEXT_RO;
    f.list = nullptr;
    f.check = nullptr;
  }
  if (column == kColIn) f.type = FIELD_INT_RO;
  return f;
}

std::array<FormField, kFieldCount + 2> opportunityForm() {
  std::array<FormField, kFieldCount + 2> form{};
  form[0] = actionForm[0];
  size_t n = 1;
  for (int col = 1; col < kActionColumns; ++col)
    form[n++] = shownField(0, static_cast<ActionColumn>(col));
  for (int row = 1; row < kActionRows; ++row)
    for (int col = 0; col < kActionColumns; ++col)
      form[n++] = shownField(row, static_cast<ActionColumn>(col));
  form[n++] = shownField(0, kColRowId);
  form[n] = actionForm[kFieldCount + 1];
  return form;
}

}  // namespace

int16_t startOpportunityActions(WINDOW*) {
  World& w = world();
  const std::vector<int> waiting = waitingOpportunitySlots(w.roster);
  for (size_t first = 0; first < waiting.size(); first += kActionRows) {
    const size_t rows = std::min<size_t>(kActionRows, waiting.size() - first);
    for (int row = 0; row < kActionRows; ++row) {
      if (static_cast<size_t>(row) < rows)
        bindActionRow(row, waiting[first + static_cast<size_t>(row)]);
      else
        unbindActionRow(row);
    }
    std::array<FormField, kFieldCount + 2> form = opportunityForm();
    const int height = static_cast<int>(std::max<size_t>(rows, 6)) + 3;
    runForm(14, 0, 49, height, kTitle, form.data(), kSubtitle);

    std::vector<int> started;
    for (size_t row = 0; row < rows; ++row) {
      const int slot = waiting[first + row];
      if (w.roster[slot].targets[0] != 0) started.push_back(slot);
    }
    startInRoundOrder(w.state, started);
  }
  // The copy left the action form's own field types alone; make sure they
  // are the ones "Pty Acts" and "Mon Acts" expect.
  for (int row = 0; row < kActionRows; ++row) {
    actionField(row, kColAct)->type = FIELD_UPPER;
    if (w.config.useInitiatives == 1) actionField(row, kColIn)->type = FIELD_INT;
  }
  return 0;
}
