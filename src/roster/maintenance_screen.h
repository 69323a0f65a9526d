// Bulk roster commands: party Reset, monster Clear, Clean and Qk Add.
#pragma once

#include <curses.h>

#include "ui/menu_screen.h"

MenuResult resetParty(WINDOW* menuWindow);
MenuResult clearMonsters(WINDOW* menuWindow);
MenuResult cleanMonsters(WINDOW* menuWindow);
MenuResult quickAddMonsters(WINDOW* menuWindow);
