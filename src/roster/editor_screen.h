// The combatant editor shared by the party, the monsters and quick add.
#pragma once

#include <curses.h>

#include <vector>

#include "model/combatant.h"
#include "ui/form_screen.h"
#include "ui/menu_screen.h"

// The editor's fields over `edited.record`, header and end entry
// included, in Tab order. A monster (and the quick-add template) picks its
// Size from a list and has no statistics: they stand below its window and
// take no cursor. The three Init fields take the cursor only when
// `initiativeFieldsOpen`.
std::vector<FormField> editorFields(EditedRecord& edited, bool initiativeFieldsOpen);

// Runs the editor on `edited` in the window of its side.
void runEditor(EditedRecord& edited, const char* title);

MenuResult editParty(WINDOW* menuWindow);
MenuResult editMonsters(WINDOW* menuWindow);
