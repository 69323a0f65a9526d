// The combatant editor shared by the party, the monsters and quick add.
#pragma once

#include <curses.h>

#include <cstdint>

#include "model/combatant.h"
#include "ui/form_screen.h"

// The one-field ID prompt ("Identifier") in front of both editors.
extern FormField selectionForm[];
// The 39-field combatant form; its data pointers and the per-side field
// types are set by bindEditorForm before every use.
extern FormField editorForm[];

// Points every field of editorForm at `record` and sets the fields that
// differ between the sides: Size (a monster's only, with its pick list)
// and the statistics (a party member's only). Callers also set editSlot.
void bindEditorForm(Combatant& record, bool monster);

int16_t editParty(WINDOW* menuWindow);
int16_t editMonsters(WINDOW* menuWindow);
