// "Pty Acts" and "Mon Acts": the 10-row action form and its routines.
#pragma once

#include <curses.h>

#include <cstdint>

#include "ui/form_screen.h"

extern FormField actionForm[];

// The seven fields of each row, in table order.
enum ActionColumn { kColRowId, kColAct, kColOb, kColEffects, kColDb, kColAddOb, kColIn };
constexpr int kActionRows = 10;
constexpr int kActionColumns = 7;

// The field of row 0-9, column as above.
FormField* actionField(int row, ActionColumn column);
// Points row 0-9 at the slot's record (label = name, fields, row ID).
void bindActionRow(int row, int slot);
// Leaves the row without label or data and with row ID 0.
void unbindActionRow(int row);

int16_t enterPartyActions(WINDOW* menuWindow);
int16_t enterMonsterActions(WINDOW* menuWindow);

int16_t pickAction(FormField* field, WINDOW* win);
int16_t pickEditorAction(FormField* field, WINDOW* win);
int16_t confirmAction(FormField* field, WINDOW* win);
int16_t checkOb(FormField* field, WINDOW* win);
int16_t checkTargets(FormField* field, WINDOW* win);

// Makes the Init fields of the editor and the In column of the action
// form editable for the rest of the run (initiatives switched on).
void unlockInitiativeFields();
