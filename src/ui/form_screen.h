// The form engine: a table of FormField descriptors, each binding a
// labelled input area to a variable, run in a double-framed window. A
// field may carry a list routine (run on arrival) and a check routine
// (run on leaving); the header entry carries the form's help routine.
//
// A form's table is built where the form runs, from the field makers
// below, each of which takes the variable itself:
//
//   FormField fields[] = {
//       formHeader(helpPage),
//       textField(2, 1, "Name", 13, record.name, 19),
//       intField(2, 2, "Level", 13, &record.level, 2).withCheck<checkLevel>(),
//       formEnd(),
//   };
//   runForm(1, 4, 53, 20, title, fields, nullptr);
//
// Tab steps through the fields in the order they stand in the table.
#pragma once

#include <curses.h>

#include <cassert>
#include <cstdint>
#include <span>
#include <type_traits>

#include "ui/form.h"
#include "ui/menu_screen.h"

struct FormField;

// What a check routine's result does to the cursor.
enum class CheckResult : int16_t {
  Stay = -1,        // stays in the field; the value is stored all the same
  MoveOn = 0,       // goes on to the next field
  RedrawLater = 1,  // the later fields are drawn again from their variables, then on
};

// A routine's `context` is what the field works on beyond its own
// variable (the record being edited, the result being filled); the table
// hands it over with the routine (withList, withCheck).
using ListRoutine = void (*)(FormField& field, WINDOW* formWindow, void* context);
using CheckRoutine = CheckResult (*)(FormField& field, WINDOW* formWindow, void* context);

namespace form_routines {

// The context type of a routine written as f(field, window, Context&), or
// void for one written as f(field, window).
template <typename Routine>
struct Traits;
template <typename Result, typename Context>
struct Traits<Result (*)(FormField&, WINDOW*, Context&)> {
  using ContextType = Context;
};
template <typename Result>
struct Traits<Result (*)(FormField&, WINDOW*)> {
  using ContextType = void;
};

template <auto Routine>
using ContextOf = typename Traits<decltype(Routine)>::ContextType;

// The engine's call of a routine: the context turned back into the type
// the routine was written for.
template <auto Routine>
auto call(FormField& field, WINDOW* win, void* context) {
  if constexpr (std::is_void_v<ContextOf<Routine>>)
    return Routine(field, win);
  else
    return Routine(field, win, *static_cast<ContextOf<Routine>*>(context));
}

}  // namespace form_routines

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
  void* context;     // handed to `list` and `check`

  // The field with `Routine` as its list or check routine. A routine that
  // takes a third argument is given `on`, the field's context; the list
  // and check routines of one field share it, so they work on the same
  // thing.
  template <auto Routine>
  FormField withList() const {
    static_assert(std::is_void_v<form_routines::ContextOf<Routine>>,
                  "give the routine its context");
    return bound<Routine>(&FormField::list, nullptr);
  }
  template <auto Routine>
  FormField withList(form_routines::ContextOf<Routine>& on) const {
    return bound<Routine>(&FormField::list, &on);
  }
  template <auto Routine>
  FormField withCheck() const {
    static_assert(std::is_void_v<form_routines::ContextOf<Routine>>,
                  "give the routine its context");
    return bound<Routine>(&FormField::check, nullptr);
  }
  template <auto Routine>
  FormField withCheck(form_routines::ContextOf<Routine>& on) const {
    return bound<Routine>(&FormField::check, &on);
  }

 private:
  // `slot` is `list` or `check`.
  template <auto Routine, typename Slot>
  FormField bound(Slot FormField::*slot, void* on) const {
    assert(on == nullptr || context == nullptr || context == on);
    FormField f = *this;
    f.*slot = form_routines::call<Routine>;
    if (on) f.context = on;
    return f;
  }
};

// The two entries that frame every table; `help` may be null.
FormField formHeader(HelpRoutine help);
FormField formEnd();

// The fields, one maker for each type. `label` may be null; the value
// starts at column col + labelWidth. A null variable (or an empty `text`)
// binds nothing: the field is drawn empty and the cursor passes over it.
// The read-only twins are drawn alike but never take the cursor.
FormField intField(int col, int row, const char* label, int labelWidth, int16_t* value, int width);
FormField intFieldRO(int col, int row, const char* label, int labelWidth, int16_t* value,
                     int width);
FormField floatField(int col, int row, const char* label, int labelWidth, float* value, int width);
FormField doubleField(int col, int row, const char* label, int labelWidth, double* value,
                      int width);
// Text fields store at most `width` characters into `text`, which must
// have room for them.
FormField textField(int col, int row, const char* label, int labelWidth, std::span<char> text,
                    int width);
FormField upperField(int col, int row, const char* label, int labelWidth, std::span<char> text,
                     int width);
FormField textFieldRO(int col, int row, const char* label, int labelWidth, std::span<char> text,
                      int width);

// The entry of `fields` bound to `data`, or nullptr: for a routine that
// changes another field of its form (a field that opens once a value is
// known).
FormField* fieldBoundTo(FormField* fields, const void* data);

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
