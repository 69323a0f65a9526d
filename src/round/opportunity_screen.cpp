/*
 * Shows the waiting opportunity actions a page at a time in an action form, then looks at which
 * combatants now have targets. Those are put into the round order and logged as started, and the
 * rest keep waiting. The list of waiting slots is taken once, before the first page, so targets
 * entered on one page do not shift the rows of the next.
 */
#include "round/opportunity_screen.h"

#include <algorithm>
#include <vector>

#include "model/combatant.h"
#include "model/world.h"
#include "round/action_screen.h"
#include "round/fight_events.h"
#include "round/opportunity.h"
#include "ui/form_screen.h"

namespace {

constexpr const char* kTitle = "[ Initiate Opportunity Actions ]";
constexpr const char* kSubtitle = "                Act OB   Effects   DB   +OB  In";
}  // namespace

MenuResult startOpportunityActions(WINDOW*) {
  World& w = world();
  const std::vector<int> waiting = waitingOpportunitySlots(w.roster);
  for (size_t first = 0; first < waiting.size(); first += kActionRows) {
    const size_t rows = std::min<size_t>(kActionRows, waiting.size() - first);
    std::vector<ActionRow> page;
    for (size_t row = 0; row < rows; ++row) {
      const int slot = waiting[first + row];
      page.push_back({w.roster[slot], slot});
    }
    std::vector<FormField> form = actionForm(page, ActionFormUse::Opportunity);
    // Short pages keep the height of six rows: 2 rows give 6 + 3 = 9, while 8 give 11.
    const int height = static_cast<int>(std::max<size_t>(rows, 6)) + 3;
    runForm(14, 0, 49, height, kTitle, form.data(), kSubtitle);

    std::vector<int> started;
    for (size_t row = 0; row < rows; ++row) {
      const int slot = waiting[first + row];
      // A first target is what marks an action as started.
      if (w.roster[slot].targets[0] != 0) started.push_back(slot);
    }
    startInRoundOrder(w.state, started);
    if (!started.empty())
      recordEvent(w.log, w.config,
                  [&] { return events::opportunityStart(w.roster, w.state.roundNumber, started); });
  }
  return MenuResult::Stay;
}
