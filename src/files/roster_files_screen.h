// Party, monster and extras files: listing, load, save and merge.
#pragma once

#include <curses.h>

#include "ui/menu_screen.h"

MenuResult loadParty(WINDOW* menuWindow);
MenuResult saveParty(WINDOW* menuWindow);
MenuResult loadMonsters(WINDOW* menuWindow);
MenuResult saveMonsters(WINDOW* menuWindow);
MenuResult loadExtras(WINDOW* menuWindow);
MenuResult saveExtras(WINDOW* menuWindow);
