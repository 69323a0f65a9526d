/*
 * Draws a table of fields and lets the user edit them one at a time through a single edit buffer.
 * runForm opens the window, draws the table and hands it to editForm, whose key loop owns the
 * buffer, the cursor position and the edited flag. A change of field goes through moveToField,
 * which stores the buffer, runs the check routine of the field left and the list routine of the
 * one reached, and loads the new value. The loops over a table stop only at its header and end
 * entries, so both must be there.
 */
#include "ui/form_screen.h"

#include <cstring>

#include "ui/form.h"
#include "ui/key_bindings_screen.h"
#include "ui/keyboard.h"
#include "ui/keyboard_screen.h"
#include "ui/windows_screen.h"

namespace {

// Relies on the read-only codes being consecutive, 6 to 9; a new type code must keep both this
// range and the editable one, 1 to 5, unbroken.
bool isProtected(const FormField* f) {
  return f->type >= FIELD_INT_RO && f->type <= FIELD_DOUBLE_RO;
}
bool isEditableType(const FormField* f) { return f->type >= FIELD_INT && f->type <= FIELD_DOUBLE; }
// A field the cursor passes over: protected, or bound to no variable.
bool isPassedOver(const FormField* f) { return isProtected(f) || (isEditableType(f) && !f->data); }

// Labels and values on the bottom frame line or below are not drawn.
bool rowIsDrawn(WINDOW* win, int row) {
  // In a window of 20 lines the frame's bottom is row 19, so rows up to 18 are drawn. A window of
  // fewer than two lines sets no limit.
  int lines = getmaxy(win);
  return row < lines - 1 || lines < 2;
}

int valueCol(const FormField* f) { return f->col + f->labelWidth; }

// Writes the field's `width` positions of `text` over its value area, an
// empty position as a blank: the screen shows all the buffer holds, also
// what stands after a gap.
void writeValueArea(WINDOW* win, const FormField* f, const char* text) {
  if (!rowIsDrawn(win, f->row)) return;
  const int width = editWidth(f->width);
  wmove(win, f->row, valueCol(f));
  for (int i = 0; i < width; ++i)
    waddch(win, text[i] == '\0' ? ' ' : static_cast<chtype>(shownChar(text[i])));
}

void loadBuffer(const FormField* f, char* buffer) {
  formatFieldValue(f->type, f->data, f->width, buffer);
}

void storeBuffer(FormField* f, const char* buffer) {
  storeFieldValue(f->type, f->data, f->width, buffer);
}

FormField* endEntry(FormField* fields) {
  FormField* f = fields;
  while (f->type != FIELD_END) ++f;
  return f;
}

// After every change of field: the buffer's text shown from the field's
// start, nothing kept beyond a gap.
void showNewField(WINDOW* win, const FormField* f, char* buffer, int& pos) {
  pos = 0;
  bufferClearPastText(buffer);
  wattrset(win, A_REVERSE);
  writeValueArea(win, f, buffer);
}

}  // namespace

void drawFormFields(FormField* fields, WINDOW* win) {
  // The first entry is never drawn, whatever it is: normally the header, but moveToField passes
  // the field being left so that just the later ones are redrawn. The test keeps the loop from
  // starting beyond an end entry.
  if (fields->type != FIELD_END) {
    for (FormField* f = fields + 1; f->type != FIELD_END; ++f) {
      const bool drawn = rowIsDrawn(win, f->row);
      wattrset(win, A_BOLD);
      if (f->label && drawn && f->labelWidth > 0) {
        char label[kEditBufferBytes];
        const int n = editWidth(f->labelWidth);
        int length = 0;
        while (length < n && f->label[length] != '\0') {
          label[length] = shownChar(f->label[length]);
          ++length;
        }
        label[length] = '\0';
        mvwaddstr(win, f->row, f->col, label);
      }
      char value[kEditBufferBytes];
      formatFieldValue(f->type, f->data, f->width, value);
      wattrset(win, A_REVERSE);
      writeValueArea(win, f, value);
    }
  }
  stageWindow(win);
}

FormField* moveToField(FormField* field, char* buffer, bool& edited, int direction, WINDOW* win) {
  FormField* f = field;
  if (direction != 0) {
    // Stored before the check runs, so that the check routine finds the typed value in the
    // variable.
    if (edited) storeBuffer(f, buffer);
    if (f->check && f->data) {
      const CheckResult status = f->check(*f, win, f->context);
      // Buffer and flag stay as they are, so edited text remains on show and is stored again at
      // the next attempt to leave.
      if (status == CheckResult::Stay) return f;
      if (status == CheckResult::RedrawLater) drawFormFields(f, win);
    }
    f += direction > 0 ? 1 : -1;
  }
  // Run before the value is loaded, so that whatever the list routine puts into the variable is
  // what the buffer shows.
  if (f->list && f->data && !isProtected(f)) f->list(*f, win, f->context);
  // Going back from the first field lands on the header; stepping off it keeps the cursor in the
  // form.
  if (f->type == FIELD_HEADER) ++f;

  if (isPassedOver(f)) {
    const int step = direction < 0 ? -1 : 1;
    while (f->type != FIELD_END && f->type != FIELD_HEADER && isPassedOver(f)) f += step;
    // A backward search that meets the header turns round. With entry 1 read-only and entry 2
    // editable, going back from 2 passes 1, reaches the header and comes forward to 2 again.
    if (f->type == FIELD_HEADER) {
      ++f;
      while (f->type != FIELD_END && isPassedOver(f)) ++f;
    }
    // The call above left out protected and unbound entries, so the field found by the search gets
    // its list routine here.
    if (f->list && f->data) f->list(*f, win, f->context);
  }
  // The end entry is not editable either, so moving forward past the last field gives null and
  // ends the form.
  if (!isEditableType(f)) return nullptr;
  loadBuffer(f, buffer);
  edited = false;
  return f;
}

int16_t editForm(FormField* fields, WINDOW* win) {
  if (fields[0].type != FIELD_HEADER) {
    wattrset(win, A_NORMAL);
    mvwaddstr(win, 17, 10, "BAD POINTER");
    wrefresh(win);
    return -1;
  }
  FormField* const header = &fields[0];
  const HelpRoutine help = header->help;
  char buffer[kEditBufferBytes] = {};
  // Whether the buffer holds keys typed since it was loaded. A value wider
  // than its field is shown cut; only an edited buffer is stored, so passing
  // over such a field keeps the value whole.
  bool edited = false;
  wattrset(win, A_REVERSE);

  FormField* current = &fields[1];
  // A table may open with one protected field; the entry after it must be editable, or the form
  // ends with -2 before a key is read.
  if (isProtected(current)) ++current;
  if (current->list) current->list(*current, win, current->context);
  if (!isEditableType(current)) return -2;
  loadBuffer(current, buffer);
  int pos = 0;
  showNewField(win, current, buffer, pos);

  // Every field change goes through here; null means the form is done.
  auto moveTo = [&](FormField* next) -> bool {
    if (!next) return false;
    current = next;
    showNewField(win, current, buffer, pos);
    return true;
  };
  auto store = [&] {
    // The flag is not cleared here, so a later store from the same buffer writes the same text
    // again.
    if (edited) storeBuffer(current, buffer);
  };

  for (;;) {
    cbreak();
    noecho();
    wattrset(win, A_REVERSE);
    wmove(win, current->row, valueCol(current) + pos);
    // Marks the whole window as changed, so the refresh also restores cells that another window
    // has covered.
    touchwin(win);
    wrefresh(win);
    const int key = readKey(win);
    const int width = editWidth(current->width);
    switch (formKey(key)) {
      case FormKey::Error:
        return -3;
      case FormKey::NextField:
        if (!moveTo(moveToField(current, buffer, edited, 1, win))) return 0;
        break;
      case FormKey::PreviousField:
        if (!moveTo(moveToField(current, buffer, edited, -1, win))) return 0;
        break;
      case FormKey::Right:
        // In a field of width 5, Right at position 4 makes 5 and moves on to the next field.
        if (++pos >= width && !moveTo(moveToField(current, buffer, edited, 1, win))) return 0;
        break;
      case FormKey::Left:
        if (pos > 0) {
          --pos;
        } else if (!moveTo(moveToField(current, buffer, edited, -1, win))) {
          return 0;
        }
        break;
      case FormKey::FirstField:
        // Must come before the move: moveToField starts from the header here and would store the
        // buffer into that entry, which takes nothing. The check routine of the field left is not
        // run.
        store();
        if (!moveTo(moveToField(header, buffer, edited, 1, win))) return 0;
        break;
      case FormKey::LastField:
        store();
        // Starting at the end entry and going backward finds the last field that takes the cursor.
        if (!moveTo(moveToField(endEntry(fields), buffer, edited, -1, win))) return 0;
        break;
      case FormKey::Finish:
        store();
        return 0;
      case FormKey::FinishChecking:
        store();
        // The results of these checks are ignored: even Stay does not keep the form open.
        if (current->check && current->data) current->check(*current, win, current->context);
        // Later bound fields get their routines in table order, protected ones included, as if the
        // cursor had gone through them.
        for (FormField* f = current + 1; f->type != FIELD_END; ++f) {
          if (!f->data) continue;
          if (f->list) f->list(*f, win, f->context);
          if (f->check) f->check(*f, win, f->context);
        }
        return 0;
      case FormKey::InsertBlank:
        bufferInsertBlank(buffer, width, pos);
        // Just after a full field pos equals width and the buffer operation does nothing, so the
        // flag must not be raised.
        edited = edited || pos < width;
        writeValueArea(win, current, buffer);
        break;
      case FormKey::Delete:
        bufferDeleteAt(buffer, width, pos);
        edited = edited || pos < width;
        writeValueArea(win, current, buffer);
        break;
      case FormKey::EraseToEnd:
        bufferEraseToEnd(buffer, width, pos);
        edited = edited || pos < width;
        writeValueArea(win, current, buffer);
        break;
      case FormKey::Help:
        // Lets the help routine find the typed value in the variable; the buffer and position are
        // kept, so editing goes on where it was.
        store();
        if (help) help();
        touchwin(win);
        break;
      case FormKey::Other: {
        char c;
        // Fields take printable ASCII only: a character outside it is
        // refused whole, and says so.
        if (key == kKeyNonAscii) beep();
        // A typed character replaces the one at pos; nothing moves right unless a blank was
        // inserted first.
        if (pos < width && acceptTypedKey(current->type, key, &c)) {
          buffer[pos] = c;
          edited = true;
          if (rowIsDrawn(win, current->row))
            mvwaddch(win, current->row, valueCol(current) + pos,
                     static_cast<chtype>(static_cast<unsigned char>(c)));
          // After the last position the cursor waits behind the field, and further characters are
          // refused until it moves back or leaves.
          ++pos;
        }
        break;
      }
    }
  }
}

int16_t runForm(int x, int y, int width, int height, const char* title, FormField* fields,
                const char* subtitle) {
  WINDOW* win = openPopup(x, y, width, height, Frame::Double, title);
  if (!win) return -1;
  if (subtitle) mvwaddstr(win, 1, 1, subtitle);
  drawFormFields(fields, win);
  editForm(fields, win);
  closePopup(win);
  repaintMain();
  // Undoes the input modes that editForm sets before each key.
  nocbreak();
  echo();
  return 0;
}

FormField formHeader(HelpRoutine help) {
  // Values follow the member order of FormField, so a member added or moved there must be matched
  // here, in formEnd and in makeField.
  return {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, help, nullptr};
}

FormField formEnd() {
  return {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr, nullptr};
}

namespace {

FormField makeField(int col, int row, const char* label, int labelWidth, void* data, FieldType type,
                    int width) {
  return {static_cast<int16_t>(col),
          static_cast<int16_t>(row),
          label,
          static_cast<int16_t>(labelWidth),
          data,
          type,
          static_cast<int16_t>(width),
          nullptr,
          nullptr,
          nullptr,
          nullptr};
}

FormField makeTextField(int col, int row, const char* label, int labelWidth, std::span<char> text,
                        FieldType type, int width) {
  // A text field stores up to `width` characters: its variable must hold them.
  assert(text.empty() || static_cast<size_t>(editWidth(width)) <= text.size());
  // An empty span may still carry a non-null pointer; null is what marks the field as unbound.
  return makeField(col, row, label, labelWidth, text.empty() ? nullptr : text.data(), type, width);
}

}  // namespace

FormField intField(int col, int row, const char* label, int labelWidth, int16_t* value, int width) {
  return makeField(col, row, label, labelWidth, value, FIELD_INT, width);
}

FormField intFieldRO(int col, int row, const char* label, int labelWidth, int16_t* value,
                     int width) {
  return makeField(col, row, label, labelWidth, value, FIELD_INT_RO, width);
}

FormField floatField(int col, int row, const char* label, int labelWidth, float* value, int width) {
  return makeField(col, row, label, labelWidth, value, FIELD_FLOAT, width);
}

FormField doubleField(int col, int row, const char* label, int labelWidth, double* value,
                      int width) {
  return makeField(col, row, label, labelWidth, value, FIELD_DOUBLE, width);
}

FormField textField(int col, int row, const char* label, int labelWidth, std::span<char> text,
                    int width) {
  return makeTextField(col, row, label, labelWidth, text, FIELD_TEXT, width);
}

FormField upperField(int col, int row, const char* label, int labelWidth, std::span<char> text,
                     int width) {
  return makeTextField(col, row, label, labelWidth, text, FIELD_UPPER, width);
}

FormField textFieldRO(int col, int row, const char* label, int labelWidth, std::span<char> text,
                      int width) {
  return makeTextField(col, row, label, labelWidth, text, FIELD_TEXT_RO, width);
}

FormField* fieldBoundTo(FormField* fields, const void* data) {
  // The first match wins when two fields share a variable. The header's own data is null, so
  // without the type test a search for null would return it instead of the first unbound field.
  for (FormField* f = fields; f->type != FIELD_END; ++f)
    if (f->data == data && f->type != FIELD_HEADER) return f;
  return nullptr;
}
