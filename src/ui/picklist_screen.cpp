/*
 * Runs a pick list as a modal pop-up and hands back the code of the item chosen. runPickList opens
 * the window, drawPickItems writes the labels in bold, and pickLoop moves a reverse-video bar over
 * them until a key chooses or cancels. A table starts with a header record and ends with a kEndCol
 * record, so its items are numbered from 1. pickTextCode carries the result into a form field.
 */
#include "ui/picklist_screen.h"

#include <cstring>

#include "ui/key_bindings_screen.h"
#include "ui/keyboard_screen.h"
#include "ui/windows_screen.h"

namespace {

constexpr int kMaxItems = 64;

// Looks one record ahead, starting from the header, so a header followed directly by the end
// record gives 0.
int pickCount(const PickItem* items) {
  int n = 0;
  while (items[n + 1].col != kEndCol) ++n;
  return n;
}

void drawPickLabel(WINDOW* win, const PickItem& item, attr_t attr) {
  wattrset(win, attr);
  mvwaddstr(win, item.row, item.col, item.label);
}

}  // namespace

int16_t drawPickItems(const PickItem* items, WINDOW* win) {
  if (items[0].col != kHeaderCol) return -1;
  wattrset(win, A_BOLD);
  for (const PickItem* item = items + 1; item->col != kEndCol; ++item)
    mvwaddstr(win, item->row, item->col, item->label);
  stageWindow(win);
  return 0;
}

const char* pickLoop(const PickItem* items, WINDOW* win, const char* current) {
  if (items[0].col != kHeaderCol) return nullptr;
  const int count = pickCount(items);
  if (count == 0) return nullptr;
  char firstChars[kMaxItems] = {};
  // Item 1's letter lands at index 0. Items past the 64th get no hot key but are still reached
  // with Next and Previous.
  for (int i = 1; i <= count && i <= kMaxItems; ++i) firstChars[i - 1] = items[i].label[0];
  const int searchable = count < kMaxItems ? count : kMaxItems;

  int chosen = 1;
  if (current) {
    for (int i = 1; i <= count; ++i) {
      if (std::strcmp(items[i].code, current) == 0) {
        chosen = i;
        break;
      }
    }
  }
  for (;;) {
    drawPickLabel(win, items[chosen], A_REVERSE);
    cbreak();
    noecho();
    wmove(win, items[chosen].row, items[chosen].col);
    wrefresh(win);
    const int key = readKey(win);
    const PickKey action = pickKey(key);
    // The result points into the table itself, so it stays valid after the window is deleted.
    if (action == PickKey::Choose) return items[chosen].code;
    if (action == PickKey::Cancel) return nullptr;
    // Back to bold before chosen changes; otherwise the bar would leave a reversed label behind.
    drawPickLabel(win, items[chosen], A_BOLD);
    if (action == PickKey::Next) {
      // Wraps at both ends: with 5 items, Next on 5 gives 1 and Previous on 1 gives 5.
      chosen = chosen == count ? 1 : chosen + 1;
    } else if (action == PickKey::Previous) {
      chosen = chosen == 1 ? count : chosen - 1;
    } else if (chosen <= searchable) {
      chosen = hotKeySearch(firstChars, searchable, chosen, key);
    }
  }
}

const char* runPickList(int x, int y, int width, int height, const char* title,
                        const PickItem* items, const char* current) {
  WINDOW* win = openPopup(x, y, width, height, Frame::Single, title);
  if (!win) return nullptr;
  drawPickItems(items, win);
  const char* code = pickLoop(items, win, current);
  // No repaint of the main window: the form behind repaints its own
  // window at the top of its key loop.
  closePopup(win);
  nocbreak();
  echo();
  return code;
}

const char* runPickList(const PickPlace& place, const PickItem* items, const char* current) {
  return runPickList(place.x, place.y, place.width, place.height, place.title, items, current);
}

void pickTextCode(FormField& field, const PickPlace& place, const PickItem* items) {
  if (!field.data) return;
  const char* held = static_cast<const char*>(field.data);
  // No more than a code's two characters are read whatever the field's
  // width, and a code such as the two-letter critical "SP" stays whole
  // and matches no item.
  PickCode current = {};
  for (size_t n = 0; n + 1 < sizeof current && held[n] != '\0'; ++n) current[n] = held[n];
  const char* code = runPickList(place, items, current);
  // Copies the terminator too, so the field needs room for the code plus one byte.
  if (code) std::memcpy(field.data, code, std::strlen(code) + 1);
}
