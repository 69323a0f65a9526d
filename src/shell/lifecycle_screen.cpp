#include "shell/lifecycle_screen.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "files/autosave_screen.h"
#include "files/roster_files.h"
#include "model/world.h"
#include "roster/display_screen.h"
#include "round/fight_events.h"
#include "rules/dice.h"
#include "rules/tables.h"
#include "shell/command_line.h"
#include "shell/menus_screen.h"
#include "shell/rescue_screen.h"
#include "shell/resume_screen.h"
#include "shell/standard_streams.h"
#include "ui/help_screen.h"
#include "ui/keyboard_screen.h"
#include "ui/paging_screen.h"
#include "ui/prompt_screen.h"
#include "ui/terminal_screen.h"
#include "ui/windows_screen.h"

namespace {

constexpr int kScreenLines = 25;
constexpr int kScreenCols = 80;

[[noreturn]] void failScreen(const char* what) {
  int lines = LINES;
  int cols = COLS;
  // Curses mode ends before the message is printed, or the text would land on a screen that is
  // about to be restored.
  endwin();
  std::fprintf(stderr, "skirmora: %s: needs a terminal of at least %dx%d, this one is %dx%d\n",
               what, kScreenCols, kScreenLines, cols, lines);
  std::exit(255);
}

// Set by a "/t" met before the screen is built: the tables are loaded once
// the title window is drawn, since nothing it shows depends on them.
bool tablesAwaitTitle = false;

// Set when the fight the last program here left was taken back at the
// start: the command line's files are not read over it.
bool fightResumed = false;

// The flag is cleared before loading, so a second call does nothing. resetAndBuildScreen relies on
// this when it calls again after the title window.
void loadAwaitingTables() {
  if (!tablesAwaitTitle) return;
  tablesAwaitTitle = false;
  loadTables(world().tables);
}

// Shared by start-up and the Init command. Config, log, tables and history are not touched here,
// and the seeding comes last so that nothing clearExtras does to the state can undo it.
void resetCombatData() {
  World& w = world();
  clearRoster(w.roster);
  clearExtras(w.state);
  seedRandom(w.state.random);
}

void showTitleWindow() {
  WINDOW* win = openPopup(20, 8, 40, 9, Frame::Single, nullptr);
  if (!win) return;
  mvwaddstr(win, 1, 8, "Skirmora  v" SKIRMORA_VERSION);
  mvwaddstr(win, 3, 15, "Free software");
  mvwaddstr(win, 5, 9, "by the Skirmora authors");
  for (const OptionsLinePart& part : optionsLine(world().config))
    mvwaddstr(win, 7, part.col, part.text);
  mvwaddstr(win, 8, 12, "< Press Any Key >");
  wrefresh(win);
  loadAwaitingTables();
  cbreak();
  noecho();
  readKey(win);
  closePopup(win);
}

void showNoticeWindow() {
  WINDOW* win = openPopup(17, 6, 46, 12, Frame::Single, nullptr);
  if (!win) return;
  wattron(win, A_STANDOUT);
  mvwaddstr(win, 1, 8, "Rules material notice");
  wattroff(win, A_STANDOUT);
  static const char* const kLines[] = {
      "The attack, resistance, critical,",        "experience and static maneuver results",
      "this program shows derive from the rules", "publisher's published material.",
      "No such tables ship with the program:",    "the table files it reads are the game",
      "master's own, typed from rules he owns.",  "",
  };
  for (int i = 0; i < 8; ++i) mvwaddstr(win, 3 + i, 2, kLines[i]);
  wrefresh(win);
  flushinp();
  readKey(win);
  closePopup(win);
}

// A derived window is placed relative to the main window and shares its character cells. Erasing
// the main window therefore wipes the displays as well, and they must be drawn again afterwards.
WINDOW* makeDisplayWindow(int lines, int row, const char* caption, int captionCol) {
  WINDOW* win = derwin(screen().main, lines, kScreenCols, row, 0);
  if (!win) return nullptr;
  drawSingleFrame(win);
  mvwaddstr(win, 0, captionCol, caption);
  return win;
}

// What the files named on the command line gave, shown once all are read,
// after what the resume file gave.
std::vector<std::string> startupMessages;

void message(const char* text) { startupMessages.emplace_back(text); }

void resetAndBuildScreen() {
  resetCombatData();
  std::setlocale(LC_ALL, "");
  if (!initscr()) {
    std::fprintf(stderr, "skirmora: cannot start the screen\n");
    std::exit(255);
  }
  set_escdelay(25);
  // Keypad mode goes out ahead of the title, so that the title is the last
  // thing sent before the program waits.
  startKeyboard();
  if (framesAreText()) dropCharsetResets();
  if (LINES < kScreenLines || COLS < kScreenCols) failScreen("screen too small");
  Screen& s = screen();
  s.main = newwin(0, 0, 0, 0);
  if (!s.main) failScreen("cannot create the main window");
  showTitleWindow();
  loadAwaitingTables();  // when the title window could not be made
  showNoticeWindow();
  s.party = makeDisplayWindow(5, 11, "[ Party - Display ]", 31);
  s.monster = makeDisplayWindow(9, 15, "[ Monsters - Display ]", 29);
  if (!s.party || !s.monster) failScreen("cannot create the display windows");
  stageWindow(s.main);
  stageWindow(s.party);
  stageWindow(s.monster);
  curs_set(2);
  fightResumed = offerFightToResume(startupMessages);
}

// Reads up to `size` bytes; true when all arrived. What was read stays.
bool readInto(std::FILE* file, uint8_t* out, size_t size) {
  if (!file) return false;
  return std::fread(out, 1, size, file) == size;
}

// The main menu opens over the third row: two messages stay in view above
// it, as the game master's first screen. More would run into its frame,
// so they are shown whole (a page at a time when they fill the screen)
// and the menu waits for a key.
constexpr size_t kRowsAboveMainMenu = 2;

void showStartupMessages() {
  WINDOW* main = screen().main;
  if (startupMessages.size() <= kRowsAboveMainMenu) {
    wmove(main, 0, 0);
    for (const std::string& line : startupMessages) wprintw(main, "%s\n", line.c_str());
    stageWindow(main);
    return;
  }
  std::string text;
  for (const std::string& line : startupMessages) text += line + "\n";
  text += "\nPress Any Key";
  werase(main);
  wmove(main, 0, 0);
  scrollok(main, TRUE);
  writePaged(main, {{text}});
  waitForAnyKey(main);
  scrollok(main, FALSE);
  werase(main);
  stageWindow(main);
}

void printUsage() {
  std::printf(
      "Usage: skirmora [options] [party-file [monster-file ...]]\n"
      "       skirmora --resume\n"
      "  /i, /I     use initiatives to order rounds\n"
      "  /is, /IS   initiatives, party initiatives rolled by the program\n"
      "  /r, /R     no armour adjustments of spell criticals\n"
      "  /t, /T     load the attack tables tab_*.dat and look results up\n"
      "  /l, /L     write the battle log ($SKRMLOG, else logfile.out)\n"
      "  /c, /b     accepted, no effect\n"
      "  --resume   the last fight in this directory, as it stood, even after Quit\n"
      "  --help     this text;  --version  the version\n");
}

}  // namespace

int runProgram(int argc, char** argv) {
  // These words are never file names, wherever they stand.
  bool resumeAsked = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      printUsage();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("skirmora %s\n", SKIRMORA_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--resume") == 0) resumeAsked = true;
  }
  // The resumed fight brings its own options and files.
  if (resumeAsked && argc > 2) {
    std::fprintf(stderr, "skirmora: --resume takes no other arguments\n");
    return 2;
  }
  const std::string streams = checkStandardStreams();
  if (!streams.empty()) {
    std::fprintf(stderr, "%s\n", streams.c_str());
    return 1;
  }
  // Before anything is read or written: a terminal that cannot show the
  // screens is refused as curses refuses an unknown one.
  if (const std::string refusal = terminalRefusal(); !refusal.empty()) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    return 1;
  }
  setRoundHelpMenu(runHelpMenu);
  installRescue();
  installAutosave();
  // Only --resume looks before the screen: a start that has nothing to
  // resume gets to its title window as fast as ever.
  if (resumeAsked) {
    const std::string nothingToResume = findFightToResume(true);
    if (!nothingToResume.empty()) {
      std::fprintf(stderr, "%s\n", nothingToResume.c_str());
      return 1;
    }
  }
  World& w = world();
  bool screenBuilt = false;
  for (int i = 1; i < argc && !resumeAsked && !fightResumed; ++i) {
    const std::string arg = argv[i];
    switch (applyArgument(arg, w.config)) {
      case ArgKind::Option:
        break;
      case ArgKind::LoadTables:
        if (screenBuilt)
          loadTables(w.tables);
        else
          tablesAwaitTitle = true;
        break;
      case ArgKind::OpenLog:
        openBattleLog(w.log, w.config);
        break;
      case ArgKind::File: {
        // Ordinary files only, as the load prompts: a pipe with no writer
        // would hold the start-up for ever.
        std::FILE* file = openForReading(arg);
        const bool first = !screenBuilt;
        if (first) {
          resetAndBuildScreen();
          screenBuilt = true;
          if (fightResumed) {
            if (file) std::fclose(file);
            break;
          }
        }
        if (!file) message("Unable to Open Party Data");
        if (const std::optional<FileIdentity> read = identityOf(file)) noteLoadedFrom(w, *read);
        bool whole = false;
        if (first) {
          whole = readInto(file, partyImage(w.roster).data(), kPartyImageSize);
          if (!whole)
            message("Unable to READ Party Data");
          else
            drawPartyDisplay();
        } else {
          whole = readInto(file, monsterImage(w.roster).data(), kMonsterImageSize);
          if (!whole)
            message("Unable to READ Monster Data");
          else
            drawMonsterDisplay();
        }
        if (file)
          recordEvent(w.log, w.config, [&] {
            return events::load(first ? "party" : "monster", arg, whole, false, w.roster, w.state);
          });
        if (file) std::fclose(file);
        break;
      }
    }
    noteInitiatives(w.config);
  }
  if (!screenBuilt) resetAndBuildScreen();
  showStartupMessages();
  drawPartyDisplay();
  drawMonsterDisplay();
  // The fight the command line loaded is on disk before the first key. A
  // resumed one is there already, at the step the menus now open again to.
  if (!fightResumed) autosaveBetweenCommands();
  for (;;) {
    runMainMenu();
    repaintDisplays();
  }
}

MenuResult initAll(WINDOW*) {
  if (areYouSure() != 1) return MenuResult::Stay;
  resetCombatData();
  world().history.clear();
  world().loadedFrom.clear();
  // The displays would go on showing the old roster.
  drawRosterDisplays();
  return MenuResult::Stay;
}

MenuResult quitProgram(WINDOW*) {
  if (areYouSure() != 1) return MenuResult::Stay;
  autosaveAtQuit();
  endwin();
  World& w = world();
  if (w.config.logging == 1) closeBattleLog(w.log);
  releaseTables(w.tables);
  std::exit(0);
}
