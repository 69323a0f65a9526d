// Pop-up pick lists: a framed list of labels, each paired with the short
// code stored when it is chosen. Tables have the menu sentinels.
#pragma once

#include <cstdint>

#include <curses.h>

#include "ui/form.h"

struct PickItem {
  int16_t col;
  int16_t row;
  const char* label;
  const char* code;
};

// The chosen item's code, or nullptr when nothing was chosen. `current`
// (may be null) preselects the first item with exactly that code.
const char* runPickList(int x, int y, int width, int height, const char* title,
                        const PickItem* items, const char* current);
int16_t drawPickItems(const PickItem* items, WINDOW* win);
const char* pickLoop(const PickItem* items, WINDOW* win, const char* current);

// The lists.
extern const PickItem kArmorList[];
extern const PickItem kPartyWeaponList[];
extern const PickItem kMonsterWeaponList[];
extern const PickItem kCritList[];
extern const PickItem kSizeList[];
extern const PickItem kSmActionList[];
extern const PickItem kMmModsList[];
extern const PickItem kActionList[];
extern const PickItem kStunActList[];
extern const PickItem kOpOccurList[];
extern const PickItem kOpActsList[];
extern const PickItem kSpellAtksList[];

// List routines of form fields (result 0).
int16_t pickArmor(FormField* field, WINDOW* win);
int16_t pickWeapon(FormField* field, WINDOW* win);
int16_t pickCrit(FormField* field, WINDOW* win);
int16_t pickSize(FormField* field, WINDOW* win);
int16_t pickSmAction(FormField* field, WINDOW* win);
int16_t pickMmDifficulty(FormField* field, WINDOW* win);
