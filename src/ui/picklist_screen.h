// Pop-up pick lists: a framed list of labels, each paired with the short
// code stored when it is chosen. Tables have the menu sentinels.
#pragma once

#include <curses.h>

#include <cstdint>

#include "ui/form_screen.h"
#include "ui/picklist.h"

// The chosen item's code, or nullptr when nothing was chosen. `current`
// (may be null) preselects the first item with exactly that code.
const char* runPickList(int x, int y, int width, int height, const char* title,
                        const PickItem* items, const char* current);
int16_t drawPickItems(const PickItem* items, WINDOW* win);
const char* pickLoop(const PickItem* items, WINDOW* win, const char* current);

// runPickList at a list's place.
const char* runPickList(const PickPlace& place, const PickItem* items, const char* current);

// The list routine of a text field holding a code of up to two
// characters: shows `items` at `place` preselecting the code the field
// holds, stores the chosen code with its terminator and leaves the
// variable alone when the list is cancelled or the field has none. The
// lists themselves live with their subject.
void pickTextCode(FormField& field, const PickPlace& place, const PickItem* items);
