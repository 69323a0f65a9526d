#include "round/action_screen.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "model/combatant.h"
#include "model/world.h"
#include "roster/display_screen.h"
#include "round/action.h"
#include "ui/help_screen.h"
#include "ui/picklist_screen.h"
#include "ui/windows_screen.h"

namespace {

constexpr const char* kSubtitle = "                Act OB   Effects   DB   +OB  In";
constexpr int kNameColumn = 3;
constexpr int kNameWidth = 14;

}  // namespace

const PickItem kActionList[] = {
    {-1, 0, "", ""},
    {1, 1, "1 Attack", "5A"},
    {1, 2, "2 Mis Attack", "2A"},
    {1, 3, "3 Mis Load", "2L"},
    {1, 4, "4 Sp Cast", "1A"},
    {1, 5, "5 Sp Charge", "1C"},
    {1, 6, "6 Mis Throw", "3A"},
    {1, 7, "7 M & M", "4"},
    {1, 8, "8 St M & M", "7"},
    {1, 9, "9 Move", "6"},
    {1, 10, "0 Parry", "5P"},
    {1, 11, "A Special", "9"},
    {1, 12, "B Mis Parry", "2P"},
    {1, 13, "C Opp Act", "O"},
    {1, 14, "D Inactive", "IN"},
    {1, 15, "E None", "0"},
    {-2, 0, "", ""},
};

const PickItem kStunActList[] = {
    {-1, 0, "", ""},       {1, 1, "0 Parry", "5P"},  {1, 2, "7 M & M", "4"},
    {1, 3, "9 Move", "6"}, {1, 4, "A Special", "9"}, {1, 5, "D Inactive", "IN"},
    {1, 6, "E None", "0"}, {-2, 0, "", ""},
};

const PickItem kOpOccurList[] = {
    {-1, 0, "", ""},           {1, 1, "1 Attack", "5"},    {1, 2, "2 Missile", "2"},
    {1, 3, "4 Spell", "1"},    {1, 4, "6 Mis Throw", "3"}, {1, 5, "7 M & M", "4"},
    {1, 6, "8 St M & M", "7"}, {1, 7, "9 Move", "6"},      {1, 8, "A Special", "9"},
    {-2, 0, "", ""},
};

const PickItem kOpActsList[] = {
    {-1, 0, "", ""},        {1, 1, "1 Attack", "5"},    {1, 2, "2 Missile", "2"},
    {1, 3, "3 Spell", "1"}, {1, 4, "6 Mis Throw", "3"}, {1, 5, "9 Move", "6"},
    {-2, 0, "", ""},
};

const PickItem kSpellAtksList[] = {
    {-1, 0, "", ""},
    {1, 1, "A Base Spell", "A"},
    {1, 2, "O Cold Ball", "O"},
    {1, 3, "R Fire Ball", "R"},
    {1, 4, "S Shock Bolt", "S"},
    {1, 5, "W Water Bolt", "W"},
    {1, 6, "I Ice Bolt", "I"},
    {1, 7, "F Fire Bolt", "F"},
    {1, 8, "L Lightning", "L"},
    {-2, 0, "", ""},
};

const PickPlace kActionPlace = {63, 2, 14, 17, "[ Action ]"};
const PickPlace kStunActPlace = {63, 2, 14, 8, "[ Stun Act ]"};
const PickPlace kOpOccurPlace = {63, 2, 14, 10, "[ Op Occur ]"};
const PickPlace kOpActsPlace = {63, 2, 14, 7, "[ Op Acts ]"};
const PickPlace kSpellAtksPlace = {63, 2, 16, 10, "[ Spell Atks ]"};

namespace {

const PickLink kActionLinksAskingPhase[] = {
    {kActionList, "1A", kSpellAtksList, &kSpellAtksPlace, PickWrite::Second},
    {kActionList, "O", kOpOccurList, &kOpOccurPlace, PickWrite::Whole},
    {kOpOccurList, nullptr, kOpActsList, &kOpActsPlace, PickWrite::Second},
    {kOpActsList, "1", kSpellAtksList, &kSpellAtksPlace, PickWrite::Second},
    {nullptr, nullptr, nullptr, nullptr, PickWrite::Whole},
};

const PickLink kActionLinksWithoutPhase[] = {
    {kActionList, "1A", kSpellAtksList, &kSpellAtksPlace, PickWrite::Second},
    {kActionList, "O", kOpActsList, &kOpActsPlace, PickWrite::Second},
    {kOpActsList, "1", kSpellAtksList, &kSpellAtksPlace, PickWrite::Second},
    {nullptr, nullptr, nullptr, nullptr, PickWrite::Whole},
};

}  // namespace

const PickChain kActionChainAskingPhase = {kActionList, &kActionPlace, kActionLinksAskingPhase};
const PickChain kActionChainWithoutPhase = {kActionList, &kActionPlace, kActionLinksWithoutPhase};

namespace {

// A name from a file may hold control bytes; shown raw, a newline or a tab
// would wipe the rest of the row and its frame.
void writeName(WINDOW* win, const FormField& field, const Combatant& c, attr_t attribute) {
  wattrset(win, attribute);
  mvwaddstr(win, field.row, kNameColumn, shownText(fieldText(c.name, kNameWidth)).c_str());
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

void pickAction(FormField& field, WINDOW* win, ActionRow& row) {
  World& w = world();
  Combatant& c = row.combatant;
  if (c.curHits < 1) {
    setActionCode(c.action, "IN");
    return;
  }

  writeName(win, field, c, A_BOLD | A_BLINK);
  stageWindow(win);
  if (chooseAction(c, 7, false)) {
    c.curOb = currentOb(w.roster, w.state, row.slot);
    settleInitiative(c, isMonster(row.slot), w.config, w.state.random);
  }

  // Also after a cancelled list, so that the name does not go on blinking.
  writeName(win, field, c, A_BOLD);
  wattrset(win, A_REVERSE);
  stageWindow(win);
  repaintDisplays();
}

CheckResult confirmAction(FormField&, WINDOW*, ActionRow& row) {
  applyConfirmedAction(row.combatant, row.slot);
  return CheckResult::MoveOn;
}

CheckResult checkOb(FormField& field, WINDOW*) {
  if (!field.data) return CheckResult::MoveOn;
  if (*static_cast<const int16_t*>(field.data) < 0) {
    beep();
    return CheckResult::Stay;
  }
  return CheckResult::MoveOn;
}

CheckResult checkTargets(FormField& field, WINDOW* win, ActionRow& row) {
  switch (checkTargetList(world().roster, row.slot)) {
    case TargetVerdict::Refuse:
      beep();
      beep();
      return CheckResult::Stay;
    case TargetVerdict::RefuseQuietly:
      return CheckResult::Stay;
    case TargetVerdict::AcceptWithWarning:
      beep();
      break;
    case TargetVerdict::Accept:
      break;
  }
  // Show the list as stored, blanks squeezed out.
  wattrset(win, A_REVERSE);
  mvwprintw(win, field.row, field.col + field.labelWidth, "%-*.*s", field.width, field.width,
            row.combatant.targets);
  return CheckResult::MoveOn;
}

// Row r lies on window row r + 2. The Act field carries the combatant's
// name as its label: the label starts at column 3 and is 14 wide, so the
// value sits at column 17. Without `on` the row is one of a short page's
// empty rows: drawn, bound to nothing.
void addRowFields(std::vector<FormField>& form, int r, ActionRow* on, ActionFormUse use) {
  const int row = r + 2;
  const bool entry = use == ActionFormUse::Entry;
  Combatant* c = on ? &on->combatant : nullptr;
  const std::span<char> action = c ? std::span<char>(c->action) : std::span<char>();
  const std::span<char> targets = c ? std::span<char>(c->targets) : std::span<char>();
  // The opportunity form shows the actions protected and without their
  // routines: the engine's ^F runs the routines of every later field that
  // has data, protected or not, and there they must neither ask for a new
  // action nor confirm the held one (a held move would aim at itself and
  // so be started).
  FormField act = (entry ? upperField : textFieldRO)(kNameColumn, row, c ? c->name : nullptr,
                                                     kNameWidth, action, 2);
  FormField aim = upperField(26, row, nullptr, 0, targets, 8);
  if (on && entry) act = act.withList<pickAction>(*on).withCheck<confirmAction>(*on);
  if (on) aim = aim.withCheck<checkTargets>(*on);
  const auto in = entry && world().config.initiativeFieldsOpen ? intField : intFieldRO;

  form.push_back(act);
  form.push_back(intField(21, row, nullptr, 0, c ? &c->curOb : nullptr, 3).withCheck<checkOb>());
  form.push_back(aim);
  form.push_back(intField(36, row, nullptr, 0, c ? &c->curDb : nullptr, 3));
  form.push_back(intField(41, row, nullptr, 0, c ? &c->addOb : nullptr, 3));
  form.push_back(in(46, row, nullptr, 0, c ? &c->curInit : nullptr, 2));
}

FormField rowIdField(int r, bool bound) {
  char& id = world().state.actionRowIds[static_cast<size_t>(r)];
  return textFieldRO(1, r + 2, nullptr, 0, bound ? std::span<char>(&id, 1) : std::span<char>(), 1);
}

void runActionPages(int first, int last, const char* titleFormat) {
  World& w = world();
  for (const ActionPage& page : buildActionPages(w.roster, first, last)) {
    std::vector<ActionRow> rows;
    for (int row = 0; row < page.rows; ++row) {
      const int slot = page.slots[static_cast<size_t>(row)];
      refreshRowFigures(w.roster, w.state, slot);
      rows.push_back({w.roster[slot], slot});
    }
    std::vector<FormField> form = actionForm(rows, ActionFormUse::Entry);
    char title[64];
    std::snprintf(title, sizeof title, titleFormat, w.state.roundNumber);
    runForm(14, 0, 49, actionWindowHeight(page.rows), title, form.data(), kSubtitle);
  }
}

}  // namespace

MenuResult enterPartyActions(WINDOW*) {
  runActionPages(kFirstPartySlot, kLastPartySlot, "[ Actions Party - RND : %d ]");
  drawPartyDisplay();
  return MenuResult::Stay;
}

MenuResult enterMonsterActions(WINDOW*) {
  runActionPages(kFirstMonsterSlot, kLastMonsterSlot, "[ Actions Monsters - RND : %d ]");
  drawMonsterDisplay();
  return MenuResult::Stay;
}

std::vector<FormField> actionForm(std::vector<ActionRow>& rows, ActionFormUse use) {
  std::vector<FormField> form = {formHeader(helpActions)};
  for (int r = 0; r < kActionRows; ++r) {
    const bool bound = static_cast<size_t>(r) < rows.size();
    world().state.actionRowIds[static_cast<size_t>(r)] =
        bound ? idFromSlot(rows[static_cast<size_t>(r)].slot) : 0;
    if (use == ActionFormUse::Entry) form.push_back(rowIdField(r, bound));
    addRowFields(form, r, bound ? &rows[static_cast<size_t>(r)] : nullptr, use);
  }
  // Editing starts on the first field and the engine passes over only one
  // protected field there: with row 0's Act protected, a row ID before it
  // would end the form at once. The row IDs, which never take the cursor,
  // stand after the rows instead; each is drawn where it belongs all the
  // same.
  if (use == ActionFormUse::Opportunity)
    for (int r = 0; r < kActionRows; ++r)
      form.push_back(rowIdField(r, static_cast<size_t>(r) < rows.size()));
  form.push_back(formEnd());
  return form;
}

void pickEditorAction(FormField&, WINDOW*, EditedRecord& edited) {
  if (!chooseAction(edited.record, 3, true)) return;
  edited.record.curOb = currentOb(edited.record, world().state, edited.slot);
}
