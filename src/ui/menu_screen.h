// Menu bars: a framed window of labels on one row with one highlighted,
// driven by a static MenuItem table framed by a header entry (col -1,
// carrying the help routine) and an end entry (col -2). Hidden entries
// (col -3) may stand after the items, just before the end entry: the
// engine never draws them and the cursor never reaches them; the first
// character of such an entry's label is a key that runs its handler at
// once, when no label shown starts with that key.
#pragma once

#include <curses.h>

#include <cstdint>
#include <vector>

// What a handler's result does to the menu that ran it.
enum class MenuResult : int16_t {
  Close = -1,      // the menu closes
  FirstItem = -2,  // the menu stays, its highlight back on the first item
  Stay = 0,        // the menu stays, the highlight on the item that ran
};

using MenuHandler = MenuResult (*)(WINDOW* menuWindow);
// Help routines take nothing; menus and forms ignore their result.
using HelpRoutine = int16_t (*)();

struct MenuItem {
  int16_t col;
  int16_t row;
  const char* label;
  MenuHandler handler;
  HelpRoutine help;  // used by the header entry only
};

constexpr int16_t kHeaderCol = -1;
constexpr int16_t kEndCol = -2;
constexpr int16_t kHiddenCol = -3;

// -1 when the window cannot be created, otherwise 0 once the menu is left.
int16_t runMenu(int x, int y, int width, int height, const char* title, const MenuItem* items);
// runMenu for a handler that opens a sub-menu: a sub-menu whose window
// cannot be made closes the menu it was opened from too.
MenuResult runSubMenu(int x, int y, int width, int height, const char* title,
                      const MenuItem* items);
int16_t drawMenuItems(const MenuItem* items, WINDOW* win);
// 0 when left, -3 on a keyboard error, -1 for a table without a header.
int16_t menuLoop(const MenuItem* items, WINDOW* win);

// The menus open now, outermost first, each with its highlighted item
// (from 1) and whether that item's handler is running. A program started
// again can open them as they were by their items alone: each was opened
// by a handler of the one before (runSubMenu). False, with `trail` left
// empty, while a menu opened by other means is among them (the Help Menu
// of a form, inside a command that has not finished).
struct MenuTrailStep {
  int16_t highlight;
  bool running;
};
bool currentMenuTrail(std::vector<MenuTrailStep>& trail);
// The next menus to open follow `trail`: each starts on its item, and one
// marked running runs it at once, as if Enter had been pressed.
void reopenMenuTrail(std::vector<MenuTrailStep> trail);

// Called when a handler of a menu in such a trail has returned and the
// menu stays open: where the program keeps the fight on disk after every
// command that changed it. The shell hands it down at start-up.
using StepRoutine = void (*)();
void setStepRoutine(StepRoutine routine);

// The hot-key search shared by menus and pick lists: the index of the
// label (1..count) to move to from `current`, or `current` when none.
// `firstChars[i]` is the first character of item i+1's label.
int hotKeySearch(const char* firstChars, int count, int current, int key);
