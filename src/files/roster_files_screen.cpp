#include "files/roster_files_screen.h"

#include <cstdio>
#include <optional>
#include <string>

#include "files/file_names.h"
#include "files/roster_files.h"
#include "model/world.h"
#include "roster/display_screen.h"
#include "round/fight_events.h"
#include "rules/experience_screen.h"
#include "ui/keyboard_screen.h"
#include "ui/windows_screen.h"

namespace {

WINDOW* mainWindow() { return screen().main; }

void say(const char* text) { waddstr(mainWindow(), text); }

// Writes the names of the current directory's files ending in `extension`
// (".pty", ".mon", ".xta") into `win`, five to a row, at most 50; fewer
// and wider columns when a name would not fit its column.
void listFiles(WINDOW* win, const char* extension) {
  const std::vector<std::string> names = matchingFiles(".", extension);
  const ListLayout layout = listLayout(names);
  wattrset(win, A_NORMAL);
  const int width = getmaxx(win);
  for (size_t i = 0; i < names.size() && i < static_cast<size_t>(layout.capacity()); ++i) {
    const ListPlace place = listPlace(static_cast<int>(i), layout);
    mvwaddnstr(win, place.row, place.col, listedName(names[i]).c_str(), width - place.col);
  }
}

// The typed line is read with a bound and only its first word is kept, so
// no typing can overrun the name buffer.
constexpr int kTypedLineLength = 79;

// Clear, list, prompt and read one word with echo on. Echo is left on:
// the monster load asks its questions before turning it off.
std::string promptForName(const char* extension, const char* prompt) {
  WINDOW* win = mainWindow();
  werase(win);
  listFiles(win, extension);
  wprintw(win, "%s", prompt);
  wrefresh(win);
  echo();
  char line[kTypedLineLength + 1] = {};
  readLine(win, line, kTypedLineLength);
  return firstWord(line);
}

// Below the displays, where the menus leave it standing; the cursor goes
// back to the top, where the displays' own test looks for a message.
void sayOnBottomRow(const std::string& text) {
  WINDOW* win = mainWindow();
  const int bottom = getmaxy(win) - 1;
  wmove(win, bottom, 0);
  wclrtoeol(win);
  mvwaddnstr(win, bottom, 1, shownText(text).c_str(), getmaxx(win) - 2);
  wmove(win, 0, 0);
  stageWindow(win);
}

void clearMain() {
  werase(mainWindow());
  stageWindow(mainWindow());
}

void waitKey() {
  cbreak();
  noecho();
  readKey(mainWindow());
}

// One of the two questions of the monster load: keys other than Y, y, N
// and n are passed over; the answer key is shown. A keyboard error (the
// terminal is gone) counts as no.
bool askYesNo(const char* question) {
  WINDOW* win = mainWindow();
  wprintw(win, "%s", question);
  wrefresh(win);
  cbreak();
  noecho();
  const int key = readYesNoKey(win);
  if (key == ERR) return false;
  waddch(win, static_cast<chtype>(key));
  stageWindow(win);
  return key == 'Y' || key == 'y';
}

// The extension step: the typed name with its extension, announced with a
// key wait when changed. Empty when it is too long for the name buffer; a
// line then says so and no file is touched.
std::string nameWithExtension(const std::string& typed, const char* extension) {
  const ExtendedName result = ensureExtension(typed, extension);
  WINDOW* win = mainWindow();
  if (!result.fits) {
    wprintw(win, "File Name too long: at most %zu characters with its extension\n",
            kMaxFileNameLength);
    stageWindow(win);
    return "";
  }
  if (result.beep) beep();
  if (result.announce) {
    wprintw(win, "\n\n Now using (%s). Press ANY Key to Continue\n", result.name.c_str());
    wrefresh(win);
    waitKey();
  }
  return result.name;
}

// The file a load reads: the typed name with its extension (`name`),
// opened. None when the name is too long or the file cannot be opened; the
// screen then says so. The fight is noted as loaded from it, so that a
// rescue writes over it rather than set it aside.
std::FILE* openTypedFile(const std::string& typed, const char* extension, const char* openMessage,
                         std::string& name) {
  name = nameWithExtension(typed, extension);
  if (name.empty()) return nullptr;
  std::FILE* file = openForReading(name);
  if (!file) say(openMessage);
  if (const std::optional<FileIdentity> read = identityOf(file)) noteLoadedFrom(world(), *read);
  return file;
}

// A load goes into the fight record with what it brought in.
void recordLoad(const char* kind, const std::string& file, bool whole, bool merge = false) {
  World& w = world();
  recordEvent(w.log, w.config,
              [&] { return events::load(kind, file, whole, merge, w.roster, w.state); });
}

// Every file command ends with the roster on the screen, whichever way it
// returns. A message it left on the main window matters more: the displays
// are drawn only when the text stands clear of them, above the party
// window (a long file list can push a message down into it).
class DisplaysAtEnd {
 public:
  DisplaysAtEnd() = default;
  DisplaysAtEnd(const DisplaysAtEnd&) = delete;
  DisplaysAtEnd& operator=(const DisplaysAtEnd&) = delete;
  ~DisplaysAtEnd() {
    WINDOW* party = screen().party;
    if (party && getcury(mainWindow()) >= getbegy(party)) return;
    drawRosterDisplays();
  }
};

// Reads a whole roster image. A short file says so and is closed; the
// bytes that did arrive stay in the roster.
bool readWholeImage(std::FILE* file, std::span<uint8_t> image, const char* readMessage) {
  if (readBytes(file, image) == image.size()) return true;
  say(readMessage);
  std::fclose(file);
  return false;
}

}  // namespace

MenuResult loadParty(WINDOW*) {
  DisplaysAtEnd displays;
  World& w = world();
  const std::string typed = promptForName(".pty", "\n\n Enter Party Load File Name : ");
  noecho();
  if (typed.empty()) {
    clearMain();
    return MenuResult::Stay;
  }
  std::string name;
  std::FILE* file = openTypedFile(typed, ".pty", "Unable to Open Party Data", name);
  if (!file) return MenuResult::Stay;
  w.history.clear();
  if (!readWholeImage(file, partyImage(w.roster), "Unable to READ Party Data")) {
    recordLoad("party", name, false);
    return MenuResult::Stay;
  }
  std::fclose(file);
  recordLoad("party", name, true);
  clearMain();
  return MenuResult::Stay;
}

MenuResult loadMonsters(WINDOW*) {
  DisplaysAtEnd displays;
  World& w = world();
  const std::string typed = promptForName(".mon", "\n\n Enter Monster Load File Name : ");
  bool merge = false;
  if (!isEmpty(w.roster, kFirstMonsterSlot)) {
    merge = askYesNo("\n\n Do you wish to merge load file ? (Y/N) ");
    if (askYesNo("\n\n Do you wish to collate XP ? (Y/N) ")) collateExperience(mainWindow());
  }
  noecho();
  if (typed.empty()) {
    clearMain();
    return MenuResult::Stay;
  }
  std::string name;
  std::FILE* file = openTypedFile(typed, ".mon", "Unable to Open Monster Data", name);
  if (!file) return MenuResult::Stay;
  w.history.clear();
  if (merge) {
    mergeMonsterRecords(w.roster, file);
  } else if (!readWholeImage(file, monsterImage(w.roster), "Unable to READ Monster Data")) {
    recordLoad("monster", name, false);
    return MenuResult::Stay;
  }
  std::fclose(file);
  recordLoad("monster", name, true, merge);
  clearMain();
  return MenuResult::Stay;
}

MenuResult loadExtras(WINDOW*) {
  DisplaysAtEnd displays;
  World& w = world();
  const std::string typed = promptForName(".xta", "\n\n Enter Extras Load File Name : ");
  noecho();
  if (typed.empty()) {
    // An empty name starts the extras afresh; it does not cancel.
    clearExtras(w.state);
    w.history.clear();
    recordLoad("extras", "", true);
    clearMain();
    return MenuResult::Stay;
  }
  std::string name;
  std::FILE* file = openTypedFile(typed, ".xta", "Unable to Open Extras Data", name);
  if (!file) return MenuResult::Stay;
  w.history.clear();
  const int shortBlocks = readExtras(file, w.state);
  recordLoad("extras", name, shortBlocks == 0);
  for (int i = 0; i < shortBlocks; ++i) say("Unable to READ Extras Data\n");
  std::fclose(file);
  if (shortBlocks > 0) {
    say("\n\nPress Any Key");
    wrefresh(mainWindow());
    flushinp();
    waitKey();
  }
  clearMain();
  // The file sets the round number as well as the tables; nothing else on
  // the screen would tell that round 7 has just become round 1.
  if (shortBlocks == 0) sayOnBottomRow(extrasLoadedLine(name, w.state));
  return MenuResult::Stay;
}

namespace {

// Shared tail of the three saves. A failure leaves its message on the
// screen (the window is cleared only after a save that worked), so that a
// save that did not happen is never taken for one that did.
void reportSave(const SaveOutcome& outcome, const char* openMessage, const char* writeMessage) {
  WINDOW* win = mainWindow();
  if (!outcome.opened) {
    say(openMessage);
    return;
  }
  if (!outcome.saved) {
    const int shortBlocks = outcome.shortBlocks() > 0 ? outcome.shortBlocks() : 1;
    for (int i = 0; i < shortBlocks; ++i) say(writeMessage);
    stageWindow(win);
    return;
  }
  werase(win);
}

// The name to save under, or "" when nothing is to be saved.
std::string saveName(const char* extension, const char* prompt) {
  const std::string typed = promptForName(extension, prompt);
  noecho();
  if (typed.empty()) {
    clearMain();
    return "";
  }
  return nameWithExtension(typed, extension);
}

}  // namespace

MenuResult saveParty(WINDOW*) {
  DisplaysAtEnd displays;
  const std::string name = saveName(".pty", "\n\n Enter Party Save File Name : ");
  if (name.empty()) return MenuResult::Stay;
  const Roster& roster = world().roster;
  reportSave(saveFile(name, {partyImage(roster)}), "Unable to Open Party Data",
             "Unable to WRITE Party Data");
  return MenuResult::Stay;
}

MenuResult saveMonsters(WINDOW*) {
  DisplaysAtEnd displays;
  const std::string name = saveName(".mon", "\n\n Enter Monster Save File Name : ");
  if (name.empty()) return MenuResult::Stay;
  const Roster& roster = world().roster;
  reportSave(saveFile(name, {monsterImage(roster)}), "Unable to Open Monster Data",
             "Unable to WRITE Monster Data");
  return MenuResult::Stay;
}

MenuResult saveExtras(WINDOW*) {
  DisplaysAtEnd displays;
  const std::string name = saveName(".xta", "\n\n Enter Extras Save File Name : ");
  if (name.empty()) return MenuResult::Stay;
  const CombatState& state = world().state;
  reportSave(saveFile(name, {roundNumberBytes(state), triggerTableBytes(state),
                             modifierTableBytes(state)}),
             "Unable to Open Extras Data", "Unable to WRITE Extras Data\n");
  return MenuResult::Stay;
}
