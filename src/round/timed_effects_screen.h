// The trigger editor (eight rows, one per trigger record 0-7: Rnd and
// Desc) and the modifier editor (two columns of six records: Rnd, Type,
// Bon and Effects each).
#pragma once

#include <curses.h>

#include <vector>

#include "model/combat_state.h"
#include "ui/form_screen.h"
#include "ui/menu_screen.h"

MenuResult editTriggers(WINDOW* menuWindow);
MenuResult editModifiers(WINDOW* menuWindow);

// Check routines of the modifier form, over the record of their row: the
// cursor stays, with one beep, on types outside A D M R H and on a live
// record without IDs.
CheckResult checkModifierTypes(FormField& field, WINDOW* formWindow, Modifier& modifier);
CheckResult checkModifierIds(FormField& field, WINDOW* formWindow, Modifier& modifier);

// The modifier editor's fields over records 0-11 of `state`, header and
// end entry included, in Tab order: across a record, then down the left
// column and down the right.
std::vector<FormField> modifierFields(CombatState& state);
