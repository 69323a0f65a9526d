// "Qk Save": party, monsters and extras under fixed names.
#pragma once

#include <curses.h>

#include "ui/menu_screen.h"

MenuResult quickSave(WINDOW* menuWindow);
