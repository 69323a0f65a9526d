// "Pty Acts" and "Mon Acts": the 10-row action form and its routines.
#pragma once

#include <cstdint>

#include <curses.h>

#include "ui/form.h"

extern FormField actionForm[];

int16_t enterPartyActions(WINDOW* menuWindow);
int16_t enterMonsterActions(WINDOW* menuWindow);

// Makes the Init fields of the editor and the In column of the action
// form editable for the rest of the run (initiatives switched on).
void unlockInitiativeFields();
