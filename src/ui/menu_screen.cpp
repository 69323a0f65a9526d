/*
 * Runs menus described by static item tables, from drawing the labels to acting on keys. The key
 * loop moves a highlight, runs handlers and lets each handler's status decide whether the menu
 * closes. Handlers may open further menus, so loops nest, and a shared stack holds one entry per
 * open loop. That stack can be copied out as a trail, and a trail handed back in steers the next
 * menus to the same items. A sub-menu counts as part of the trail only when a flag raised just
 * before it opens is taken by its loop.
 */
#include "ui/menu_screen.h"

#include <utility>
#include <vector>

#include "ui/key_bindings_screen.h"
#include "ui/keyboard_screen.h"
#include "ui/windows_screen.h"

namespace {

bool isItem(const MenuItem& entry) { return entry.col != kEndCol && entry.col != kHiddenCol; }

// The items shown, 1..count, before any hidden entry.
int itemCount(const MenuItem* items) {
  int n = 0;
  while (isItem(items[n + 1])) ++n;
  return n;
}

int foldKey(int key) { return (key >= 'a' && key <= 'z') ? key - 'a' + 'A' : key; }

// Only the key is folded to upper case, so a label must start with a capital for its letter to
// match. An empty label matches no key.
bool startsWithKey(char first, int key) {
  return first != 0 && foldKey(key) == static_cast<unsigned char>(first);
}

// The hidden entry that `key` runs, or null. A label that is shown wins:
// its key moves the highlight as it always did.
const MenuItem* hiddenEntryFor(const MenuItem* items, int count, const char* firstChars, int key) {
  for (int i = 0; i < count; ++i)
    if (startsWithKey(firstChars[i], key)) return nullptr;
  // The hidden entries start right after the last item shown, and the first entry with another
  // column ends the search.
  for (const MenuItem* entry = items + count + 1; entry->col == kHiddenCol; ++entry)
    if (startsWithKey(entry->label[0], key)) return entry;
  return nullptr;
}

void drawLabel(WINDOW* win, const MenuItem& item, attr_t attr) {
  wattrset(win, attr);
  mvwaddstr(win, item.row, item.col, item.label);
}

// The menus open now, innermost last.
struct OpenMenu {
  int current = 1;
  bool running = false;
  bool attached = true;  // reached from the main menu by sub-menu items alone
};
std::vector<OpenMenu> openMenus;
bool subMenuNext = false;  // the next menu is opened by runSubMenu
std::vector<MenuTrailStep> trailToReopen;
StepRoutine stepRoutine = nullptr;

// Keeps the stack in step with the running loops, popping on every return path. The entry is
// looked up at each use because a nested menu's push can move the vector's storage; the lookup
// gives the innermost menu, so it is this one only while no nested menu is open.
class MenuLevel {
 public:
  explicit MenuLevel(bool subMenu) {
    const bool attached =
        openMenus.empty() || (subMenu && openMenus.back().attached && openMenus.back().running);
    openMenus.push_back({1, false, attached});
  }
  ~MenuLevel() { openMenus.pop_back(); }
  MenuLevel(const MenuLevel&) = delete;
  MenuLevel& operator=(const MenuLevel&) = delete;
  size_t depth() const { return openMenus.size() - 1; }
  OpenMenu& self() const { return openMenus[depth()]; }
};

// Where a menu opened again after a restart starts: its item, and whether
// that item runs at once. The trail is used up by its last menu, and
// dropped when it names an item this menu does not have.
bool startFromTrail(const MenuLevel& level, int count, int& current) {
  if (!level.self().attached || level.depth() >= trailToReopen.size()) return false;
  const MenuTrailStep step = trailToReopen[level.depth()];
  if (level.depth() + 1 == trailToReopen.size()) trailToReopen.clear();
  if (step.highlight < 1 || step.highlight > count) {
    trailToReopen.clear();
    return false;
  }
  current = step.highlight;
  return step.running;
}

void repaintAfterHandler(WINDOW* win) {
  touchwin(win);
  if (screen().main) {
    touchwin(screen().main);
    stageWindow(screen().main);
  }
}

}  // namespace

// With first characters F, M, F, the key f moves from item 1 to 3; from 3 nothing follows, and the
// search back from the end finds 1. Codes above 255 are refused before the cast could cut them
// down to a character.
int hotKeySearch(const char* firstChars, int count, int current, int key) {
  if (key < 0 || key > 255) return current;
  char c = static_cast<char>(foldKey(key));
  for (int i = current + 1; i <= count; ++i)
    if (firstChars[i - 1] == c) return i;
  for (int i = count; i >= 1; --i)
    if (i != current && firstChars[i - 1] == c) return i;
  return current;
}

int16_t drawMenuItems(const MenuItem* items, WINDOW* win) {
  if (items[0].col != kHeaderCol) return -1;
  wattrset(win, A_BOLD);
  for (const MenuItem* item = items + 1; isItem(*item); ++item)
    mvwaddstr(win, item->row, item->col, item->label);
  stageWindow(win);
  return 0;
}

int16_t menuLoop(const MenuItem* items, WINDOW* win) {
  if (items[0].col != kHeaderCol) return -1;
  const HelpRoutine help = items[0].help;
  const int count = itemCount(items);
  if (count == 0) return 0;
  // Taking the flag here keeps a menu that a handler opens by other means from passing as a
  // sub-menu.
  const MenuLevel level(std::exchange(subMenuNext, false));
  std::vector<char> firstChars(static_cast<size_t>(count));
  for (int i = 1; i <= count; ++i) firstChars[static_cast<size_t>(i - 1)] = items[i].label[0];
  int current = 1;
  bool runAtOnce = startFromTrail(level, count, current);
  bool highlight = true;
  // Runs an entry's handler and acts on its status; true when the menu
  // is to close.
  auto runHandler = [&](MenuHandler handler) {
    level.self().current = current;
    level.self().running = true;
    const MenuResult status = handler ? handler(win) : MenuResult::Stay;
    level.self().running = false;
    if (status == MenuResult::Close) {
      repaintAfterHandler(win);
      return true;
    }
    if (status == MenuResult::FirstItem) {
      drawLabel(win, items[current], A_BOLD);
      current = 1;
      drawLabel(win, items[current], A_REVERSE);
    }
    // Stored before the step routine runs, so that a trail read there names the right item.
    level.self().current = current;
    repaintAfterHandler(win);
    if (stepRoutine && level.self().attached) stepRoutine();
    return false;
  };
  for (;;) {
    if (highlight) drawLabel(win, items[current], A_REVERSE);
    highlight = true;
    if (std::exchange(runAtOnce, false)) {
      if (runHandler(items[current].handler)) return 0;
      highlight = false;
      continue;
    }
    // Set again on every pass, since a handler may have changed the modes: runMenu itself ends
    // with echo on and cbreak off.
    cbreak();
    noecho();
    wmove(win, items[current].row, items[current].col);
    wrefresh(win);
    int key = readKey(win);
    const MenuKey action = menuKey(key);
    if (action == MenuKey::Error) return -3;
    if (action == MenuKey::Next) {
      drawLabel(win, items[current], A_BOLD);
      current = current == count ? 1 : current + 1;
    } else if (action == MenuKey::Previous) {
      drawLabel(win, items[current], A_BOLD);
      current = current == 1 ? count : current - 1;
    } else if (action == MenuKey::Run) {
      if (runHandler(items[current].handler)) return 0;
      highlight = false;
    } else if (action == MenuKey::Help) {
      if (help) help();
      repaintAfterHandler(win);
      highlight = false;
    } else if (action == MenuKey::Leave) {
      return 0;
    } else if (const MenuItem* hidden = hiddenEntryFor(items, count, firstChars.data(), key)) {
      if (runHandler(hidden->handler)) return 0;
      highlight = false;
    } else {
      drawLabel(win, items[current], A_BOLD);
      // A hot key only moves the highlight; the item still waits for the run key.
      current = hotKeySearch(firstChars.data(), count, current, key);
    }
  }
}

int16_t runMenu(int x, int y, int width, int height, const char* title, const MenuItem* items) {
  WINDOW* win = openPopup(x, y, width, height, Frame::Single, title);
  if (!win) return -1;
  drawMenuItems(items, win);
  menuLoop(items, win);
  closePopup(win);
  repaintMain();
  nocbreak();
  echo();
  return 0;
}

MenuResult runSubMenu(int x, int y, int width, int height, const char* title,
                      const MenuItem* items) {
  subMenuNext = true;
  const int16_t result = runMenu(x, y, width, height, title, items);
  subMenuNext = false;  // when its window could not be made
  return result < 0 ? MenuResult::Close : MenuResult::Stay;
}

bool currentMenuTrail(std::vector<MenuTrailStep>& trail) {
  trail.clear();
  for (const OpenMenu& menu : openMenus) {
    if (!menu.attached) {
      trail.clear();
      return false;
    }
    trail.push_back({static_cast<int16_t>(menu.current), menu.running});
  }
  return true;
}

void reopenMenuTrail(std::vector<MenuTrailStep> trail) { trailToReopen = std::move(trail); }

void setStepRoutine(StepRoutine routine) { stepRoutine = routine; }
