#include "roster/editor_screen.h"

#include <cstdio>
#include <optional>

#include "files/autosave_screen.h"
#include "model/world.h"
#include "roster/display_screen.h"
#include "round/action_screen.h"
#include "rules/code_lists_screen.h"
#include "ui/help_screen.h"

std::vector<FormField> editorFields(EditedRecord& edited, bool initiativeFieldsOpen) {
  Combatant& c = edited.record;
  const bool monster = edited.asMonster();
  const auto init = initiativeFieldsOpen ? intField : intFieldRO;
  const auto stat = monster ? intFieldRO : intField;
  const std::span<char> size(&c.size, 1);
  return {
      formHeader(helpEditor),
      textField(2, 1, "Name", 13, c.name, 19),
      intField(2, 2, "Level", 13, &c.level, 2),
      textField(2, 3, "Armor", 13, c.armor, 2).withList<pickArmor>(),
      intField(2, 4, "Max Hits", 13, &c.maxHits, 3),
      intField(20, 4, "Cur Hits", 10, &c.curHits, 3),
      upperField(2, 5, "Mle Atk Weap", 13, c.meleeWeapon, 2).withList<pickWeapon>(edited),
      intField(20, 5, "OB", 10, &c.meleeOb, 3),
      init(35, 5, "Init", 5, &c.meleeInit, 2),
      textField(44, 5, "Crit", 5, c.meleeCrit, 2).withList<pickCrit>(),
      upperField(2, 6, "Mis Atk Weap", 13, c.missileWeapon, 2).withList<pickWeapon>(edited),
      intField(20, 6, "OB", 10, &c.missileOb, 3),
      init(35, 6, "Init", 5, &c.missileInit, 2),
      textField(44, 6, "Crit", 5, c.missileCrit, 2).withList<pickCrit>(),
      upperField(2, 7, "Thn Atk Weap", 13, c.thrownWeapon, 2).withList<pickWeapon>(edited),
      intField(20, 7, "OB", 10, &c.thrownOb, 3),
      init(35, 7, "Init", 5, &c.thrownInit, 2),
      textField(44, 7, "Crit", 5, c.thrownCrit, 2).withList<pickCrit>(),
      intField(2, 8, "Cur OB", 13, &c.curOb, 3),
      intField(20, 8, "Add OB", 10, &c.addOb, 3),
      intField(2, 9, "Base DB", 13, &c.baseDb, 3),
      intField(20, 9, "Shield DB", 10, &c.shieldDb, 3),
      intField(35, 9, "Cur DB", 7, &c.curDb, 3),
      intField(2, 10, "Bleeding", 13, &c.bleeding, 3),
      intField(2, 11, "Max M&M", 13, &c.maxMm, 3),
      intField(20, 11, "Cur M&M", 10, &c.curMm, 3),
      monster ? upperField(35, 11, "Size", 7, size, 1).withList<pickSize>()
              : textFieldRO(35, 11, "Size", 7, size, 1),
      intField(2, 12, "# Stunned", 13, &c.stunned, 3),
      intField(2, 13, "Act Pen", 13, &c.actPen, 3),
      intField(20, 13, "# Charge", 10, &c.charges, 2),
      // No check on leaving: confirming an action is the action form's,
      // for the row's combatant in the round.
      upperField(2, 14, "Action", 13, c.action, 2).withList<pickEditorAction>(edited),
      intField(20, 14, "Cur. Init", 10, &c.curInit, 2),
      upperField(2, 15, "Attacks", 13, c.targets, 8),
      stat(2, 16, "Stats: Perc", 13, &c.perception, 3),
      stat(20, 16, "U. Item", 10, &c.useItems, 3),
      stat(35, 16, "R. Rune", 10, &c.readRunes, 3),
      stat(2, 17, "      Track", 13, &c.tracking, 3),
      stat(20, 17, "P. Lock", 10, &c.pickLocks, 3),
      stat(35, 17, "D. Trap", 10, &c.disarmTraps, 3),
      stat(2, 18, "      Influ", 13, &c.influence, 3),
      formEnd(),
  };
}

void runEditor(EditedRecord& edited, const char* title) {
  std::vector<FormField> fields = editorFields(edited, world().config.initiativeFieldsOpen);
  // The monster editor's window ends above the statistics.
  runForm(1, 4, 53, edited.asMonster() ? 17 : 20, title, fields.data(), nullptr);
}

namespace {

// Runs the ID prompt; the typed character, or 0 for none.
char askForId(const char* title) {
  char id[2] = {0, 0};
  FormField fields[] = {
      formHeader(nullptr),
      upperField(1, 2, "Identifier", 12, id, 1),
      formEnd(),
  };
  runForm(27, 6, 25, 4, title, fields, "Enter ID (BLANK=ALL)");
  return id[0];
}

// Edits first..last in order until a slot is left without a name. A walk
// over the whole side keeps each filled slot on disk as its form closes,
// to go on at the next slot after a restart.
void walkSlots(int first, int last, bool monster, bool wholeSide) {
  World& w = world();
  for (int slot = first; slot <= last; ++slot) {
    EditedRecord edited{w.roster[slot], slot};
    char title[40];
    if (monster)
      std::snprintf(title, sizeof title, "[ Monster Editor (%c) ]", idFromSlot(slot));
    else
      std::snprintf(title, sizeof title, "[ Party Editor (%2.2d) ]", slot);
    runEditor(edited, title);
    if (isEmpty(w.roster, slot)) break;
    if (wholeSide) autosaveEditorWalk(monster ? EditorSide::Monsters : EditorSide::Party, slot + 1);
  }
}

// One slot of the side by its ID; any other answer walks the whole side.
// A walk the program was ended in goes on where it stood, unasked.
void editSide(const char* selectionTitle, int first, int last, bool monster) {
  if (const std::optional<int> next =
          takeEditorWalkToResume(monster ? EditorSide::Monsters : EditorSide::Party)) {
    walkSlots(*next, last, monster, true);
  } else {
    const char id = askForId(selectionTitle);
    const int slot = isSlotId(id) ? slotFromId(id) : -1;
    if (slot >= first && slot <= last)
      walkSlots(slot, slot, monster, false);
    else
      walkSlots(first, last, monster, true);
  }
  drawPartyDisplay();
  drawMonsterDisplay();
}

}  // namespace

MenuResult editParty(WINDOW*) {
  editSide("[ Player Selection ]", kFirstPartySlot, kLastPartySlot, false);
  return MenuResult::Stay;
}

MenuResult editMonsters(WINDOW*) {
  editSide("[ Monster Selection ]", kFirstMonsterSlot, kLastMonsterSlot, true);
  return MenuResult::Stay;
}
