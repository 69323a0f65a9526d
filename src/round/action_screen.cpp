#include "round/action_screen.h"

#include <cstdio>
#include <cstring>

#include "model/combatant.h"
#include "model/world.h"
#include "roster/display_screen.h"
#include "roster/editor_screen.h"
#include "round/action.h"
#include "ui/help_screen.h"
#include "ui/picklist_screen.h"
#include "ui/windows_screen.h"

namespace {

constexpr const char* kSubtitle = "                Act OB   Effects   DB   +OB  In";
constexpr int kNameColumn = 3;
constexpr int kNameWidth = 14;

}  // namespace

// Row r lies on window row r + 2. The Act field carries the combatant's
// name as its label: the label starts at column 3 and is 14 wide, so the
// value sits at column 17.
#define ACTION_ROW(r)                                                                     \
  {1, (r) + 2, nullptr, 0, nullptr, FIELD_TEXT_RO, 1, nullptr, nullptr, nullptr},         \
      {kNameColumn, (r) + 2, nullptr,    kNameWidth,    nullptr,                          \
       FIELD_UPPER, 2,       pickAction, confirmAction, nullptr},                         \
      {21, (r) + 2, nullptr, 0, nullptr, FIELD_INT, 3, nullptr, checkOb, nullptr},        \
      {26, (r) + 2, nullptr, 0, nullptr, FIELD_UPPER, 8, nullptr, checkTargets, nullptr}, \
      {36, (r) + 2, nullptr, 0, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},        \
      {41, (r) + 2, nullptr, 0, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr}, {      \
    46, (r) + 2, nullptr, 0, nullptr, FIELD_INT_RO, 2, nullptr, nullptr, nullptr          \
  }

FormField actionForm[] = {
    {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, helpActions},
    ACTION_ROW(0),
    ACTION_ROW(1),
    ACTION_ROW(2),
    ACTION_ROW(3),
    ACTION_ROW(4),
    ACTION_ROW(5),
    ACTION_ROW(6),
    ACTION_ROW(7),
    ACTION_ROW(8),
    ACTION_ROW(9),
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};
#undef ACTION_ROW

static_assert(sizeof actionForm / sizeof actionForm[0] == 2 + kActionRows * kActionColumns);

FormField* actionField(int row, ActionColumn column) {
  return &actionForm[1 + row * kActionColumns + static_cast<int>(column)];
}

void bindActionRow(int row, int slot) {
  World& w = world();
  Combatant& c = w.roster[slot];
  w.state.actionRowIds[static_cast<size_t>(row)] = idFromSlot(slot);
  actionField(row, kColRowId)->data = &w.state.actionRowIds[static_cast<size_t>(row)];
  FormField* act = actionField(row, kColAct);
  act->label = c.name;
  act->data = c.action;
  actionField(row, kColOb)->data = &c.curOb;
  actionField(row, kColEffects)->data = c.targets;
  actionField(row, kColDb)->data = &c.curDb;
  actionField(row, kColAddOb)->data = &c.addOb;
  actionField(row, kColIn)->data = &c.curInit;
}

void unbindActionRow(int row) {
  world().state.actionRowIds[static_cast<size_t>(row)] = 0;
  for (int col = 0; col < kActionColumns; ++col)
    actionField(row, static_cast<ActionColumn>(col))->data = nullptr;
  actionField(row, kColAct)->label = nullptr;
}

namespace {

// An Act or Action field the game master may type into. The opportunity
// form shows the Act fields protected, yet ^F still runs their routines:
// there they must neither ask for a new action nor confirm the held one
// (a held move would target itself and so be started).
bool takesAnAction(const FormField* field) {
  return field->data != nullptr && field->type >= FIELD_INT && field->type <= FIELD_DOUBLE;
}

// The combatant of the action-form row a field lies on, through the row's
// ID; fields of other forms (the editor's Action field) lie outside the
// ten rows and have none.
bool rowSlot(const FormField* field, int& slot) {
  const int row = field->row - 2;
  if (row < 0 || row >= kActionRows) return false;
  const char id = world().state.actionRowIds[static_cast<size_t>(row)];
  if (!isSlotId(id)) return false;
  slot = slotFromId(id);
  return true;
}

// A name from a file may hold control bytes; shown raw, a newline or a tab
// would wipe the rest of the row and its frame.
void writeName(WINDOW* win, const FormField* field, const Combatant& c, attr_t attribute) {
  wattrset(win, attribute);
  mvwaddstr(win, field->row, kNameColumn, shownText(fieldText(c.name, kNameWidth)).c_str());
}

// Runs the lists of a chain from its first, writing each choice into the
// action as soon as it is made. Each list opens on the item that leads to
// the action held before, so that Enter at every list keeps it. False when
// a list was left without a choice; the action then holds what was chosen
// so far.
bool runActionChain(const PickChain& chain, char (&action)[3]) {
  PickCode held = {};
  std::memcpy(held, action, fieldLength(action));
  const PickItem* list = chain.first;
  const PickPlace* place = chain.place;
  PickWrite write = PickWrite::Whole;
  for (;;) {
    PickCode built;
    std::memcpy(built, action, sizeof built);
    const char* code = runPickList(*place, list, codeLeadingTo(chain, list, write, built, held));
    if (!code) return false;
    writePick(action, write, code);
    const PickLink* link = nextLink(chain, list, code);
    if (!link) return true;
    list = link->next;
    place = link->place;
    write = link->write;
  }
}

// The pick lists of one action choice. False when a list was left
// without a choice; the action then holds what was chosen so far.
bool chooseAction(Combatant& c, int stunListRow, bool alwaysAskPhase) {
  if (c.stunned > 0) {
    char current[sizeof c.action + 1] = {};
    std::memcpy(current, c.action, fieldLength(c.action));
    // The stun list stands lower than its usual place, on the row it is given.
    PickPlace stunPlace = kStunActPlace;
    stunPlace.y = stunListRow;
    const char* code = runPickList(stunPlace, kStunActList, current);
    if (!code) return false;
    setActionCode(c.action, code);
    return true;
  }
  const bool asksPhase = alwaysAskPhase || world().config.useInitiatives != 1;
  return runActionChain(asksPhase ? kActionChainAskingPhase : kActionChainWithoutPhase, c.action);
}

// The record open in the combatant editor: a roster slot, or the
// quick-add template while it is edited.
Combatant* editedRecord() {
  World& w = world();
  const int slot = w.state.editSlot;
  if (slot == kQuickAddSlot) return &w.quickAddTemplate;
  if (!isRosterSlot(slot)) return nullptr;
  return &w.roster[slot];
}

void runActionPages(int first, int last, const char* titleFormat) {
  World& w = world();
  for (const ActionPage& page : buildActionPages(w.roster, first, last)) {
    for (int row = 0; row < kActionRows; ++row) {
      if (row < page.rows) {
        const int slot = page.slots[static_cast<size_t>(row)];
        refreshRowFigures(w.roster, w.state, slot);
        bindActionRow(row, slot);
      } else {
        unbindActionRow(row);
      }
    }
    char title[64];
    std::snprintf(title, sizeof title, titleFormat, w.state.roundNumber);
    runForm(14, 0, 49, actionWindowHeight(page.rows), title, actionForm, kSubtitle);
  }
}

}  // namespace

int16_t enterPartyActions(WINDOW*) {
  runActionPages(kFirstPartySlot, kLastPartySlot, "[ Actions Party - RND : %d ]");
  drawPartyDisplay();
  return 0;
}

int16_t enterMonsterActions(WINDOW*) {
  runActionPages(kFirstMonsterSlot, kLastMonsterSlot, "[ Actions Monsters - RND : %d ]");
  drawMonsterDisplay();
  return 0;
}

int16_t pickAction(FormField* field, WINDOW* win) {
  int slot = 0;
  if (!takesAnAction(field) || !rowSlot(field, slot)) return 0;
  World& w = world();
  Combatant& c = w.roster[slot];
  if (c.curHits < 1) {
    setActionCode(c.action, "IN");
    return 0;
  }

  writeName(win, field, c, A_BOLD | A_BLINK);
  stageWindow(win);
  const bool chosen = chooseAction(c, 7, false);
  if (chosen) {
    c.curOb = currentOb(w.roster, w.state, slot);
    settleInitiative(c, isMonster(slot), w.config, w.state.random);
  }

  // Also after a cancelled list, so that the name does not go on blinking.
  writeName(win, field, c, A_BOLD);
  wattrset(win, A_REVERSE);
  stageWindow(win);
  repaintDisplays();
  return chosen ? 0 : -1;
}

int16_t pickEditorAction(FormField* field, WINDOW*) {
  Combatant* c = editedRecord();
  if (!takesAnAction(field) || !c) return 0;
  if (!chooseAction(*c, 3, true)) return -1;
  c->curOb = currentOb(*c, world().state, world().state.editSlot);
  return 0;
}

int16_t confirmAction(FormField* field, WINDOW*) {
  int slot = 0;
  if (!takesAnAction(field) || !rowSlot(field, slot)) return 0;
  applyConfirmedAction(world().roster[slot], slot);
  return 0;
}

int16_t checkOb(FormField* field, WINDOW*) {
  if (!field->data) return 0;
  if (*static_cast<const int16_t*>(field->data) < 0) {
    beep();
    return -1;
  }
  return 0;
}

int16_t checkTargets(FormField* field, WINDOW* win) {
  int slot = 0;
  if (!rowSlot(field, slot)) return 0;
  Combatant& c = world().roster[slot];
  switch (checkTargetList(world().roster, slot)) {
    case TargetVerdict::Refuse:
      beep();
      beep();
      return -1;
    case TargetVerdict::RefuseQuietly:
      return -1;
    case TargetVerdict::AcceptWithWarning:
      beep();
      break;
    case TargetVerdict::Accept:
      break;
  }
  // Show the list as stored, blanks squeezed out.
  wattrset(win, A_REVERSE);
  mvwprintw(win, field->row, field->col + field->labelWidth, "%-*.*s", field->width, field->width,
            c.targets);
  return 0;
}

void unlockInitiativeFields() {
  makeIntFieldsEditable(editorForm);
  makeIntFieldsEditable(actionForm);
}
