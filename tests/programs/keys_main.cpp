// Shows what each key comes to, for the screen tests of keys under every
// terminal description: started as the real program starts the screen and
// the keyboard, it reads keys with the program's key reader and writes, on
// row 0, a running count, the key's name and what a menu, a form and a
// pick list make of it. The key L starts a typed line on row 1, read as
// the program's prompts read theirs; row 2 then shows what it stored,
// byte by byte in hex.
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "ui/key_bindings_screen.h"
#include "ui/keyboard.h"
#include "ui/keyboard_screen.h"

namespace {

const char* menuName(MenuKey k) {
  switch (k) {
    case MenuKey::Other:
      return "Other";
    case MenuKey::Next:
      return "Next";
    case MenuKey::Previous:
      return "Previous";
    case MenuKey::Run:
      return "Run";
    case MenuKey::Leave:
      return "Leave";
    case MenuKey::Help:
      return "Help";
    case MenuKey::Error:
      return "Error";
  }
  return "?";
}

const char* formName(FormKey k) {
  switch (k) {
    case FormKey::Other:
      return "Other";
    case FormKey::NextField:
      return "NextField";
    case FormKey::PreviousField:
      return "PreviousField";
    case FormKey::Right:
      return "Right";
    case FormKey::Left:
      return "Left";
    case FormKey::FirstField:
      return "FirstField";
    case FormKey::LastField:
      return "LastField";
    case FormKey::Finish:
      return "Finish";
    case FormKey::FinishChecking:
      return "FinishChecking";
    case FormKey::InsertBlank:
      return "InsertBlank";
    case FormKey::Delete:
      return "Delete";
    case FormKey::EraseToEnd:
      return "EraseToEnd";
    case FormKey::Help:
      return "Help";
    case FormKey::Error:
      return "Error";
  }
  return "?";
}

const char* pickName(PickKey k) {
  switch (k) {
    case PickKey::Other:
      return "Other";
    case PickKey::Next:
      return "Next";
    case PickKey::Previous:
      return "Previous";
    case PickKey::Choose:
      return "Choose";
    case PickKey::Cancel:
      return "Cancel";
  }
  return "?";
}

std::string keyName(int key) {
  if (key == kKeyNonAscii) return "non-ASCII";
  if (key == kKeyUnknown) return "unknown";
  if (key == ' ') return "Space";
  const char* name = keyname(key);
  return name ? name : "?";
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  if (!initscr()) return 1;
  set_escdelay(25);
  startKeyboard();
  WINDOW* win = newwin(0, 0, 0, 0);
  for (int count = 1;; ++count) {
    cbreak();
    noecho();
    wmove(win, 0, 0);
    const int key = readKey(win);
    const std::string text = std::to_string(count) + " " + keyName(key) + " " +
                             menuName(menuKey(key)) + " " + formName(formKey(key)) + " " +
                             pickName(pickKey(key));
    werase(win);
    mvwaddstr(win, 0, 0, text.c_str());
    if (key == 'L') {
      char line[41] = {};
      wmove(win, 1, 0);
      readLine(win, line, 40);
      std::string bytes;
      for (const char* c = line; *c; ++c) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x ", static_cast<unsigned char>(*c));
        bytes += hex;
      }
      mvwaddstr(win, 2, 0, ("stored " + bytes).c_str());
    }
    wrefresh(win);
  }
}
