// The form engine: a static table of FormField descriptors, each binding a
// labelled input area to a variable, run in a double-framed window. A
// field may carry a list routine (run on arrival) and a check routine
// (run on leaving); the header entry carries the form's help routine.
#pragma once

#include <cstdint>

#include <curses.h>

#include "ui/menu.h"

enum FieldType : int16_t {
  FIELD_HEADER = -1,
  FIELD_END = -2,
  FIELD_INT = 1,
  FIELD_FLOAT = 2,
  FIELD_TEXT = 3,
  FIELD_UPPER = 4,
  FIELD_DOUBLE = 5,
  FIELD_INT_RO = 6,
  FIELD_FLOAT_RO = 7,
  FIELD_TEXT_RO = 8,
  FIELD_DOUBLE_RO = 9,
};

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

constexpr int kEditBufferSize = 80;

// -1 when the window cannot be created, otherwise 0.
int16_t runForm(int x, int y, int width, int height, const char* title, FormField* fields,
                const char* subtitle);
// Draws every entry after `fields` up to the end entry and refreshes.
void drawFormFields(FormField* fields, WINDOW* win);
// 0 left normally, -1 no header, -2 starting field not editable, -3 ERR.
int16_t editForm(FormField* fields, WINDOW* win);
// The field that becomes current, or nullptr when the form ends.
FormField* moveToField(FormField* field, char* buffer, int direction, WINDOW* win);

// Turns every FIELD_INT_RO of the table into FIELD_INT (one-way).
void makeIntFieldsEditable(FormField* fields);
