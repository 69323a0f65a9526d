/*
 * Lets the game master edit roster records through one shared form. A command first asks for an
 * ID: one that names a slot on its own side opens just that slot, other input walks the whole side
 * from its first slot. For each slot, walkSlots binds the form to the record, sets editSlot and
 * runs the form, so the fields edited are those of the roster itself. The forms are global and
 * hold raw pointers, so each must be given its data before it runs. Both displays are redrawn at
 * the end.
 */
#include "roster/editor_screen.h"

#include <cstdio>

#include "model/world.h"
#include "roster/display_screen.h"
#include "round/action_screen.h"
#include "ui/help_screen.h"
#include "ui/picklist_screen.h"

// The data pointer stays null here because askForId lends it a local buffer for the length of one
// run.
FormField selectionForm[] = {
    {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, nullptr},
    {1, 2, "Identifier", 12, nullptr, FIELD_UPPER, 1, nullptr, nullptr, nullptr},
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};

// Entry i (1-39) is field i of the editor; bindEditorForm relies on the order.
FormField editorForm[] = {
    {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, helpEditor},
    {2, 1, "Name", 13, nullptr, FIELD_TEXT, 19, nullptr, nullptr, nullptr},
    {2, 2, "Level", 13, nullptr, FIELD_INT, 2, nullptr, nullptr, nullptr},
    {2, 3, "Armor", 13, nullptr, FIELD_TEXT, 2, pickArmor, nullptr, nullptr},
    {2, 4, "Max Hits", 13, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {20, 4, "Cur Hits", 10, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {2, 5, "Mle Atk Weap", 13, nullptr, FIELD_UPPER, 2, pickWeapon, nullptr, nullptr},
    {20, 5, "OB", 10, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {35, 5, "Init", 5, nullptr, FIELD_INT_RO, 2, nullptr, nullptr, nullptr},
    {44, 5, "Crit", 5, nullptr, FIELD_TEXT, 2, pickCrit, nullptr, nullptr},
    {2, 6, "Mis Atk Weap", 13, nullptr, FIELD_UPPER, 2, pickWeapon, nullptr, nullptr},
    {20, 6, "OB", 10, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {35, 6, "Init", 5, nullptr, FIELD_INT_RO, 2, nullptr, nullptr, nullptr},
    {44, 6, "Crit", 5, nullptr, FIELD_TEXT, 2, pickCrit, nullptr, nullptr},
    {2, 7, "Thn Atk Weap", 13, nullptr, FIELD_UPPER, 2, pickWeapon, nullptr, nullptr},
    {20, 7, "OB", 10, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {35, 7, "Init", 5, nullptr, FIELD_INT_RO, 2, nullptr, nullptr, nullptr},
    {44, 7, "Crit", 5, nullptr, FIELD_TEXT, 2, pickCrit, nullptr, nullptr},
    {2, 8, "Cur OB", 13, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {20, 8, "Add OB", 10, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {2, 9, "Base DB", 13, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {20, 9, "Shield DB", 10, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {35, 9, "Cur DB", 7, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {2, 10, "Bleeding", 13, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {2, 11, "Max M&M", 13, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {20, 11, "Cur M&M", 10, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {35, 11, "Size", 7, nullptr, FIELD_TEXT_RO, 1, nullptr, nullptr, nullptr},
    {2, 12, "# Stunned", 13, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {2, 13, "Act Pen", 13, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {20, 13, "# Charge", 10, nullptr, FIELD_INT, 2, nullptr, nullptr, nullptr},
    {2, 14, "Action", 13, nullptr, FIELD_UPPER, 2, pickEditorAction, confirmAction, nullptr},
    {20, 14, "Cur. Init", 10, nullptr, FIELD_INT, 2, nullptr, nullptr, nullptr},
    {2, 15, "Attacks", 13, nullptr, FIELD_UPPER, 8, nullptr, nullptr, nullptr},
    {2, 16, "Stats: Perc", 13, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {20, 16, "U. Item", 10, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {35, 16, "R. Rune", 10, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {2, 17, "      Track", 13, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {20, 17, "P. Lock", 10, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {35, 17, "D. Trap", 10, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {2, 18, "      Influ", 13, nullptr, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};

// Header, 39 fields and end mark make 41; adding or dropping a field stops the build here until
// the tables are brought back in step.
static_assert(sizeof editorForm / sizeof editorForm[0] == 41);

namespace {

// Positions in editorForm, to be changed by hand when a field is inserted or removed before them.
constexpr int kSizeField = 26;
constexpr int kFirstStatField = 33;
constexpr int kLastStatField = 39;

}  // namespace

// The last call decides which record the shared form edits, and that record must outlive the
// form's use of it. Both sides' settings are written out in full, because the form keeps whatever
// the previous call left.
void bindEditorForm(Combatant& c, bool monster) {
  // Same order as editorForm without its header: data[0] goes to entry 1, and data[25], the size,
  // to entry 26, which is kSizeField. The pointers are untyped, so the compiler cannot tell when
  // two are swapped.
  void* const data[] = {
      c.name,        &c.level,       c.armor,       &c.maxHits,      &c.curHits,   c.meleeWeapon,
      &c.meleeOb,    &c.meleeInit,   c.meleeCrit,   c.missileWeapon, &c.missileOb, &c.missileInit,
      c.missileCrit, c.thrownWeapon, &c.thrownOb,   &c.thrownInit,   c.thrownCrit, &c.curOb,
      &c.addOb,      &c.baseDb,      &c.shieldDb,   &c.curDb,        &c.bleeding,  &c.maxMm,
      &c.curMm,      &c.size,        &c.stunned,    &c.actPen,       &c.charges,   c.action,
      &c.curInit,    c.targets,      &c.perception, &c.useItems,     &c.readRunes, &c.tracking,
      &c.pickLocks,  &c.disarmTraps, &c.influence,
  };
  static_assert(sizeof data / sizeof data[0] == 39);
  for (int i = 0; i < 39; ++i) editorForm[i + 1].data = data[i];

  FormField& size = editorForm[kSizeField];
  size.type = monster ? FIELD_UPPER : FIELD_TEXT_RO;
  size.list = monster ? pickSize : nullptr;
  // Covers perception through influence, both ends included.
  for (int i = kFirstStatField; i <= kLastStatField; ++i)
    editorForm[i].type = monster ? FIELD_INT_RO : FIELD_INT;
}

namespace {

// Runs the ID prompt; the typed character, or 0 for none.
char askForId(const char* title) {
  // One character and its terminator, zeroed so that an untouched prompt returns 0.
  char id[2] = {0, 0};
  selectionForm[1].data = id;
  runForm(27, 6, 25, 4, title, selectionForm, "Enter ID (BLANK=ALL)");
  // The buffer dies with this call, so the global form must not keep its address.
  selectionForm[1].data = nullptr;
  return id[0];
}

// Edits first..last in order until a slot is left without a name.
void walkSlots(int first, int last, bool monster) {
  World& w = world();
  for (int slot = first; slot <= last; ++slot) {
    Combatant& c = w.roster[slot];
    // Bound afresh on each pass, since the form still points at the previous slot's record.
    bindEditorForm(c, monster);
    char title[40];
    if (monster)
      std::snprintf(title, sizeof title, "[ Monster Editor (%c) ]", idFromSlot(slot));
    else
      std::snprintf(title, sizeof title, "[ Party Editor (%2.2d) ]", slot);
    // Set before the form runs, to keep editSlot in step with the record just bound.
    w.state.editSlot = static_cast<int16_t>(slot);
    runForm(1, 4, 53, monster ? 17 : 20, title, editorForm, nullptr);
    // Tested after the form, so a new name typed into an empty slot carries the walk on to the
    // next one.
    if (isEmpty(w.roster, slot)) break;
  }
}

}  // namespace

int16_t editParty(WINDOW*) {
  const char id = askForId("[ Player Selection ]");
  // The character is turned into a slot only once isSlotId has accepted it. Passing that slot as
  // both ends edits it alone; a monster's ID falls through to the full walk, as a blank does.
  if (isSlotId(id) && isParty(slotFromId(id)))
    walkSlots(slotFromId(id), slotFromId(id), false);
  else
    walkSlots(kFirstPartySlot, kLastPartySlot, false);
  drawPartyDisplay();
  drawMonsterDisplay();
  return 0;
}

int16_t editMonsters(WINDOW*) {
  const char id = askForId("[ Monster Selection ]");
  // The mirror of editParty: a party member's ID does not open that member but walks the monsters
  // from the first slot.
  if (isSlotId(id) && isMonster(slotFromId(id)))
    walkSlots(slotFromId(id), slotFromId(id), true);
  else
    walkSlots(kFirstMonsterSlot, kLastMonsterSlot, true);
  drawPartyDisplay();
  drawMonsterDisplay();
  return 0;
}
