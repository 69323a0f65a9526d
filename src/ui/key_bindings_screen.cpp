/*
 * Translates curses key codes into the actions of menus, typed lines, forms and pick lists. The
 * functions keep no state, and the first matching test wins. The same key can differ between them:
 * ^E leaves a menu, erases in a form and cancels a pick list. mayBind in keyboard_screen.cpp also
 * relies on the Other results, so giving a key a meaning here can change which terminal strings
 * are rebound.
 */
#include "ui/key_bindings_screen.h"

#include <curses.h>

namespace {

// Takes capital letters only: ctrl('H') is 72 - 65 + 1 = 8.
constexpr int ctrl(char letter) { return letter - 'A' + 1; }
constexpr int kDel = 127;  // what many terminals send for Backspace

bool isEnter(int key) { return key == '\n' || key == '\r' || key == KEY_ENTER; }
bool isBackspace(int key) { return key == KEY_BACKSPACE || key == ctrl('H') || key == kDel; }
bool isEnd(int key) { return key == KEY_END || key == KEY_LL; }

}  // namespace

MenuKey menuKey(int key) {
  if (key == ERR) return MenuKey::Error;
  if (key == KEY_RIGHT || key == KEY_DOWN || key == '\t' || key == ctrl('L') || key == ' ')
    return MenuKey::Next;
  if (key == KEY_LEFT || key == KEY_UP || isBackspace(key) || key == ctrl('K') || key == ctrl('U'))
    return MenuKey::Previous;
  if (isEnter(key)) return MenuKey::Run;
  if (key == KEY_F(1) || key == ctrl('W')) return MenuKey::Help;
  if (isEnd(key) || key == ctrl('E') || key == ctrl('F') || key == ctrl('X')) return MenuKey::Leave;
  return MenuKey::Other;
}

// Enter is tested first, so it ends the line even if the terminal uses it as erase or kill
// character.
LineKey lineKey(int key, int erase, int kill) {
  if (isEnter(key)) return LineKey::End;
  if (key == erase || isBackspace(key)) return LineKey::Erase;
  if (key == kill || key == ctrl('U')) return LineKey::Kill;
  return LineKey::Other;
}

// Space is absent here, unlike in menus and pick lists, because a field may take it as text.
FormKey formKey(int key) {
  if (key == ERR) return FormKey::Error;
  if (key == '\t' || isEnter(key) || key == KEY_DOWN) return FormKey::NextField;
  if (key == ctrl('U') || key == ctrl('K') || key == KEY_UP || key == KEY_BTAB)
    return FormKey::PreviousField;
  if (key == KEY_RIGHT || key == ctrl('L')) return FormKey::Right;
  if (key == KEY_LEFT || isBackspace(key)) return FormKey::Left;
  if (key == KEY_PPAGE || key == ctrl('T')) return FormKey::FirstField;
  if (key == KEY_NPAGE || key == ctrl('B')) return FormKey::LastField;
  if (isEnd(key) || key == ctrl('X')) return FormKey::Finish;
  if (key == ctrl('F')) return FormKey::FinishChecking;
  if (key == KEY_IC || key == ctrl('P')) return FormKey::InsertBlank;
  if (key == KEY_DC || key == ctrl('D')) return FormKey::Delete;
  if (key == ctrl('E')) return FormKey::EraseToEnd;
  if (key == KEY_F(1) || key == ctrl('W')) return FormKey::Help;
  return FormKey::Other;
}

// PickKey has no Error value, so ERR cancels. ^X chooses here, although End, its partner in forms,
// cancels.
PickKey pickKey(int key) {
  if (key == KEY_DOWN || key == KEY_RIGHT || key == KEY_NPAGE || key == '\t' || key == ctrl('L') ||
      key == ' ')
    return PickKey::Next;
  if (key == KEY_UP || key == KEY_LEFT || key == KEY_PPAGE || isBackspace(key) ||
      key == ctrl('K') || key == ctrl('U'))
    return PickKey::Previous;
  if (isEnter(key) || key == ctrl('X')) return PickKey::Choose;
  if (isEnd(key) || key == ctrl('E') || key == ERR) return PickKey::Cancel;
  return PickKey::Other;
}
