/*
 * Holds the menu bars as tables, with the handlers that open them. A table starts with a -1 row,
 * whose last column can name a help routine, and ends with a -2 row; no length is passed to
 * runMenu or runSubMenu, so new items must stand between the two. Handlers answer with a
 * MenuResult that tells the menu to stay or close. The main menu leads to the round, party,
 * monster and extras bars, while the help bar is entered through runHelpMenu from the result
 * forms.
 */
#include "shell/menus_screen.h"

#include <cstdio>
#include <optional>

#include "files/quick_save_screen.h"
#include "files/roster_files_screen.h"
#include "model/world.h"
#include "roster/display_screen.h"
#include "roster/editor_screen.h"
#include "roster/maintenance_screen.h"
#include "round/action_screen.h"
#include "round/opportunity_screen.h"
#include "round/round_number.h"
#include "round/timed_effects_screen.h"
#include "round/undo_screen.h"
#include "round/walkthrough_screen.h"
#include "rules/experience_screen.h"
#include "rules/maneuver_screen.h"
#include "shell/config_screen.h"
#include "shell/lifecycle_screen.h"
#include "ui/help_screen.h"
#include "ui/keyboard_screen.h"
#include "ui/windows_screen.h"

// No item here uses exitMenu: the way out is quitProgram, which ends the process itself, and the
// main loop reopens this menu whenever it returns.
const MenuItem kMainMenu[] = {
    {-1, 0, "", nullptr, helpMainMenu},
    {2, 1, "RND", openRoundMenu, nullptr},
    {7, 1, "Init", initAll, nullptr},
    {13, 1, "Extras", openExtrasMenu, nullptr},
    {21, 1, "Party", openPartyMenu, nullptr},
    {28, 1, "Monst", openMonsterMenu, nullptr},
    {35, 1, "Calc XP", experienceCalculator, nullptr},
    {44, 1, "Quit", quitProgram, nullptr},
    {-2, 0, "", nullptr, nullptr},
};

// The first number is the label's column: "Pty Acts" at 2 is 8 wide, so after two blanks the next
// label starts at 12. Lengthening a label means moving those to its right.
const MenuItem kRoundMenu[] = {
    {-1, 0, "", nullptr, helpRoundActions},
    {2, 1, "Pty Acts", enterPartyActions, nullptr},
    {12, 1, "Mon Acts", enterMonsterActions, nullptr},
    {22, 1, "Init RND", playRound, nullptr},
    {32, 1, "Fin Cmbt", collateExperience, nullptr},
    {42, 1, "SM Act", staticManeuverTool, nullptr},
    {50, 1, "Qk Save", quickSave, nullptr},
    {59, 1, "Exit", exitMenu, nullptr},
    {kHiddenCol, 1, "Undo RND", undoRound, nullptr},  // U: no label shown starts with it
    {-2, 0, "", nullptr, nullptr},
};

// Of the menu tables, only this one offers startOpportunityActions; its other handlers also serve
// other bars.
const MenuItem kHelpMenu[] = {
    {-1, 0, "", nullptr, helpRoundActions},
    {2, 1, "Trigs", editTriggers, nullptr},
    {9, 1, "Mods", editModifiers, nullptr},
    {15, 1, "Party", editParty, nullptr},
    {22, 1, "Monst", editMonsters, nullptr},
    {29, 1, "Qk Save", quickSave, nullptr},
    {38, 1, "Opp Acts", startOpportunityActions, nullptr},
    {48, 1, "Exit", exitMenu, nullptr},
    {-2, 0, "", nullptr, nullptr},
};

const MenuItem kPartyMenu[] = {
    {-1, 0, "", nullptr, helpParty},      {2, 1, "Edit", editParty, nullptr},
    {8, 1, "Reset", resetParty, nullptr}, {15, 1, "Load", loadParty, nullptr},
    {22, 1, "Save", saveParty, nullptr},  {28, 1, "Exit", exitMenu, nullptr},
    {-2, 0, "", nullptr, nullptr},
};

const MenuItem kMonsterMenu[] = {
    {-1, 0, "", nullptr, helpMonsters},
    {2, 1, "Edit", editMonsters, nullptr},
    {8, 1, "Clear", clearMonsters, nullptr},
    {15, 1, "Load", loadMonsters, nullptr},
    {22, 1, "Save", saveMonsters, nullptr},
    {28, 1, "Qk Add", quickAddMonsters, nullptr},
    {36, 1, "Clean", cleanMonsters, nullptr},
    {43, 1, "Exit", exitMenu, nullptr},
    {-2, 0, "", nullptr, nullptr},
};

const MenuItem kExtrasMenu[] = {
    {-1, 0, "", nullptr, nullptr},
    {2, 1, "Triggers", editTriggers, nullptr},
    {12, 1, "Modifiers", editModifiers, nullptr},
    {23, 1, "Load", loadExtras, nullptr},
    {29, 1, "Save", saveExtras, nullptr},
    {35, 1, "Rnd #", setRoundNumber, nullptr},
    {42, 1, "Config", editSystemConfig, nullptr},
    {50, 1, "Exit", exitMenu, nullptr},
    {-2, 0, "", nullptr, nullptr},
};

int16_t runMainMenu() { return runMenu(15, 2, 50, 3, "[ Main Menu ]", kMainMenu); }

MenuResult openRoundMenu(WINDOW*) {
  // Built afresh at each opening, since the round number may have changed; the buffer lives until
  // runSubMenu returns.
  char title[30];
  formatRoundMenuTitle(title, sizeof title, world().state.roundNumber);
  drawPartyDisplay();
  drawMonsterDisplay();
  return runSubMenu(8, 6, 65, 3, title, kRoundMenu);
}

MenuResult openPartyMenu(WINDOW*) {
  drawPartyDisplay();
  return runSubMenu(23, 7, 34, 3, "[ Party Menu ]", kPartyMenu);
}

MenuResult openMonsterMenu(WINDOW*) {
  drawMonsterDisplay();
  return runSubMenu(15, 7, 49, 3, "[ Monster Menu ]", kMonsterMenu);
}

MenuResult openExtrasMenu(WINDOW*) {
  return runSubMenu(12, 7, 56, 3, "[ Extra Menu ]", kExtrasMenu);
}

MenuResult exitMenu(WINDOW*) { return MenuResult::Close; }

// The menu's own result is dropped, so the calling form gets 0 whatever was picked.
int16_t runHelpMenu() {
  runMenu(12, 9, 56, 3, "[ Help Menu ]", kHelpMenu);
  if (world().state.logRow != 0) repaintMain();
  return 0;
}

MenuResult setRoundNumber(WINDOW*) {
  WINDOW* main = screen().main;
  werase(main);
  wprintw(main, "\n\n Enter Round No. : ");
  wrefresh(main);
  echo();
  nocbreak();
  char line[32] = {};
  readLine(main, line, sizeof line - 1);
  // Input that yields no number leaves the round number as it was.
  if (const std::optional<int16_t> number = parseRoundNumber(line))
    world().state.roundNumber = *number;
  noecho();
  // Wipes the prompt, but also the party and monster displays, which share main's cells; hence the
  // redraw that follows.
  werase(main);
  drawRosterDisplays();
  return MenuResult::Stay;
}
