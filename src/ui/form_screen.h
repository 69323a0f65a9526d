// The form engine: a static table of FormField descriptors, each binding a
// labelled input area to a variable, run in a double-framed window. A
// field may carry a list routine (run on arrival) and a check routine
// (run on leaving); the header entry carries the form's help routine.
#pragma once

#include <curses.h>

#include <cstdint>

#include "ui/form.h"
#include "ui/menu_screen.h"

struct FormField;
// List routines: result ignored by the engine.
using ListRoutine = int16_t (*)(FormField* field, WINDOW* formWindow);
// Check routines: -1 stay in the field, 1 redraw the later fields and move
// on, anything else move on.
using CheckRoutine = int16_t (*)(FormField* field, WINDOW* formWindow);

struct FormField {
  int16_t col;
  int16_t row;
  const char* label;
  int16_t labelWidth;
  void* data;
  int16_t type;
  int16_t width;
  ListRoutine list;
  CheckRoutine check;
  HelpRoutine help;  // used by the header entry only
};

// -1 when the window cannot be created, otherwise 0.
int16_t runForm(int x, int y, int width, int height, const char* title, FormField* fields,
                const char* subtitle);
// Draws every entry after `fields` up to the end entry and refreshes.
void drawFormFields(FormField* fields, WINDOW* win);
// 0 left normally, -1 no header, -2 starting field not editable, -3 ERR.
int16_t editForm(FormField* fields, WINDOW* win);
// The field that becomes current, or nullptr when the form ends. `buffer`
// is the edit buffer (kEditBufferSize + 1 chars, see ui/form.h); it is
// stored into `field` on leaving only when `edited`, which is cleared
// whenever a field's value is loaded into the buffer. `direction` 1
// forward, -1 backward, 0 stay and load.
FormField* moveToField(FormField* field, char* buffer, bool& edited, int direction, WINDOW* win);

// Turns every FIELD_INT_RO of the table into FIELD_INT (one-way).
void makeIntFieldsEditable(FormField* fields);
