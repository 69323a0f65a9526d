// The System Config form ("Config" in the Extras Menu).
#pragma once

#include <curses.h>

#include "ui/menu_screen.h"

MenuResult editSystemConfig(WINDOW* menuWindow);
