// Drives the screen kit on a few variables of its own so the screen tests
// can reach every form, pick-list and help behaviour without a whole
// program around it. Started as the real program starts curses; the mode
// is the first argument. After the run the values are written as
// "name=value" lines into result.txt in the current directory, then
// "FINISHED" is shown in a window of its own (the main window is not
// repainted) and one more key ends the program.
#include <curses.h>

#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "model/combat_state.h"
#include "model/combatant.h"
#include "round/action_screen.h"
#include "rules/code_lists_screen.h"
#include "rules/maneuver_screen.h"
#include "ui/form_screen.h"
#include "ui/help_screen.h"
#include "ui/picklist_screen.h"
#include "ui/prompt_screen.h"
#include "ui/windows_screen.h"

namespace {

std::string result;

void put(const char* name, const std::string& value) {
  result += name;
  result += '=';
  result += value;
  result += '\n';
}

void put(const char* name, long value) { put(name, std::to_string(value)); }

// Shortest form with a point, whatever locale the test started us in.
void putDouble(const char* name, double value) {
  char text[64];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  put(name, std::string(text, end));
}

// Bytes of a text variable shown with NUL as '~', so a test sees padding
// and a missing terminator.
void putBytes(const char* name, const char* data, int size) {
  std::string text;
  for (int i = 0; i < size; ++i) text += data[i] == '\0' ? '~' : data[i];
  put(name, text);
}

void putCode(const char* name, const char* code) { put(name, code ? code : "(null)"); }

// The demo form's variables.
int16_t num = 120;
int16_t readOnly = 7;
double dbl = 1.0;
char upper[6] = {};
// 19 chars of room; the byte after them is the caller's, set to show it
// is neither read nor written.
char text[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '#'};
int16_t checked = 0;
float flt = 0.5f;
int16_t below = 99;
int checkCalls = 0;
int dblChecks = 0;

// Refuses values above 100 and keeps the cursor in the field.
CheckResult checkAtMost100(FormField& field, WINDOW*) {
  ++checkCalls;
  int16_t value;
  std::memcpy(&value, field.data, sizeof value);
  return value > 100 ? CheckResult::Stay : CheckResult::MoveOn;
}

// Recomputes a later field and asks for the later fields to be redrawn.
CheckResult checkDoubleIntoFloat(FormField&, WINDOW*) {
  ++dblChecks;
  flt = static_cast<float>(dbl * 2);
  return CheckResult::RedrawLater;
}

void runDemoForm() {
  FormField demoForm[] = {
      formHeader(helpTriggers),
      intField(2, 2, "Num   ", 6, &num, 3),
      intFieldRO(2, 3, "Ro    ", 6, &readOnly, 4),
      intField(2, 4, "Null  ", 6, nullptr, 4),
      doubleField(2, 5, "Dbl   ", 6, &dbl, 3).withCheck<checkDoubleIntoFloat>(),
      upperField(2, 6, "Up    ", 6, upper, 5),
      textField(2, 7, "Txt   ", 6, text, 19),
      intField(2, 8, "Chk   ", 6, &checked, 4).withCheck<checkAtMost100>(),
      floatField(2, 9, "Flt   ", 6, &flt, 8),
      // On the bottom frame line of the 14-line window: not drawn.
      intFieldRO(2, 13, "Below ", 6, &below, 4),
      formEnd(),
  };
  int16_t status = runForm(5, 3, 60, 14, "[ Demo Form ]", demoForm, "Sub Title");
  put("status", status);
  put("num", num);
  put("readOnly", readOnly);
  putDouble("dbl", dbl);
  putBytes("upper", upper, 5);
  putBytes("text", text, 20);
  put("checked", checked);
  putDouble("flt", flt);
  put("checkCalls", checkCalls);
  put("dblChecks", dblChecks);
}

// A form whose later fields pop up pick lists.
char armor[3] = "Ch";
char crit[3] = "SP";  // a two-letter critical: no item has that code
char size = 'L';
char smAction[2] = {};
int16_t first = 1;

void runListForm() {
  FormField listForm[] = {
      formHeader(nullptr),
      intField(2, 2, "First ", 6, &first, 3),
      textField(2, 3, "Armor ", 6, armor, 2).withList<pickArmor>(),
      upperField(2, 4, "Crit  ", 6, crit, 2).withList<pickCrit>(),
      upperField(2, 5, "Size  ", 6, std::span<char>(&size, 1), 1).withList<pickSize>(),
      formEnd(),
  };
  runForm(5, 3, 40, 8, "[ List Form ]", listForm, nullptr);
  put("first", first);
  putBytes("armor", armor, 3);
  putBytes("crit", crit, 3);
  putBytes("size", &size, 1);
}

void runBadPointer() {
  FormField noHeader[] = {intField(2, 2, "Num   ", 6, &num, 3), formEnd()};
  WINDOW* win = newwin(20, 40, 2, 5);
  drawDoubleFrame(win);
  put("editForm", editForm(noHeader, win));
  put("num", num);
}

// A text variable as a file may leave it: control and non-ASCII bytes,
// with a second field to its right on the same row.
char raw[9] = {'a', '\t', 'b', '\x01', 'c', '\xe9', 'd', '\x1b', 0};
int16_t rawNext = 42;

void runRawForm() {
  FormField rawForm[] = {
      formHeader(nullptr),
      textField(2, 2, "Raw ", 4, raw, 8),
      intField(16, 2, "Next ", 5, &rawNext, 3),
      formEnd(),
  };
  runForm(5, 3, 40, 6, "[ Raw Form ]", rawForm, nullptr);
  std::string hex;
  char byte[4];
  for (char c : raw) {
    std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned char>(c));
    hex += byte;
  }
  put("raw", hex);
  put("rawNext", rawNext);
}

const PickItem* listByName(const std::string& name) {
  if (name == "armor") return kArmorList;
  if (name == "partyweapon") return kPartyWeaponList;
  if (name == "monsterweapon") return kMonsterWeaponList;
  if (name == "crit") return kCritList;
  if (name == "size") return kSizeList;
  if (name == "smaction") return kSmActionList;
  if (name == "mmmods") return kMmModsList;
  if (name == "action") return kActionList;
  if (name == "stunact") return kStunActList;
  if (name == "opoccur") return kOpOccurList;
  if (name == "opacts") return kOpActsList;
  if (name == "spellatks") return kSpellAtksList;
  return nullptr;
}

const PickPlace* placeByName(const std::string& name) {
  if (name == "armor") return &kArmorPlace;
  if (name == "partyweapon") return &kPartyWeaponPlace;
  if (name == "monsterweapon") return &kMonsterWeaponPlace;
  if (name == "crit") return &kCritPlace;
  if (name == "size") return &kSizePlace;
  if (name == "smaction") return &kSmActionPlace;
  if (name == "mmmods") return &kMmModsPlace;
  if (name == "action") return &kActionPlace;
  if (name == "stunact") return &kStunActPlace;
  if (name == "opoccur") return &kOpOccurPlace;
  if (name == "opacts") return &kOpActsPlace;
  if (name == "spellatks") return &kSpellAtksPlace;
  return nullptr;
}

// pick LIST [CURRENT]: one list at its place.
void runPick(int argc, char** argv) {
  const std::string name = argc > 2 ? argv[2] : "armor";
  const PickItem* items = listByName(name);
  const PickPlace* place = placeByName(name);
  if (!items || !place) return;
  putCode("code", runPickList(*place, items, argc > 3 ? argv[3] : nullptr));
}

// weapon SLOT CODE: the weapon field routine for an editor slot.
void runWeapon(int argc, char** argv) {
  Combatant record{};
  EditedRecord edited{record, argc > 2 ? std::atoi(argv[2]) : 0};
  if (argc > 3) std::strncpy(record.meleeWeapon, argv[3], 2);
  FormField field = upperField(2, 2, "Weap ", 5, record.meleeWeapon, 2);
  pickWeapon(field, screen().main, edited);
  putBytes("weapon", record.meleeWeapon, 3);
}

// mm: the maneuver difficulty routine on the maneuver form's mods.
void runMm() {
  ManeuverForm m;
  m.roll = 55;
  m.spare = 3;
  m.mods = 12;
  FormField field = intField(2, 2, "Mods ", 5, &m.mods, 4);
  pickMmDifficulty(field, screen().main, m);
  put("mods", m.mods);
  put("roll", m.roll);
  put("spare", m.spare);
}

void runSmAction() {
  FormField field = upperField(2, 2, "Act ", 4, smAction, 1);
  pickSmAction(field, screen().main);
  putBytes("smAction", smAction, 2);
}

void runSize(int argc, char** argv) {
  char sizes[2] = {argc > 2 ? argv[2][0] : 'M', 'X'};  // the next byte is not a terminator
  FormField field = upperField(2, 2, "Size ", 5, std::span<char>(sizes, 1), 1);
  pickSize(field, screen().main);
  putBytes("size", sizes, 2);
}

void runHelp(const std::string& name) {
  int16_t (*routine)() = nullptr;
  if (name == "main") routine = helpMainMenu;
  if (name == "round") routine = helpRoundActions;
  if (name == "party") routine = helpParty;
  if (name == "monsters") routine = helpMonsters;
  if (name == "editor") routine = helpEditor;
  if (name == "actions") routine = helpActions;
  if (name == "modifiers") routine = helpModifiers;
  if (name == "triggers") routine = helpTriggers;
  if (routine) put("help", routine());
}

void finish() {
  if (FILE* file = std::fopen("result.txt", "w")) {
    std::fputs(result.c_str(), file);
    std::fclose(file);
  }
  WINDOW* done = newwin(1, 10, 24, 60);
  mvwaddstr(done, 0, 0, "FINISHED");
  wrefresh(done);
  cbreak();
  noecho();
  wgetch(done);
  delwin(done);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "form";
  std::setlocale(LC_ALL, "");
  if (!initscr()) return 1;
  set_escdelay(25);
  screen().main = newwin(0, 0, 0, 0);
  // Text the tests look for to tell whether the main window was repainted.
  for (int row = 0; row < 24; ++row) mvwaddstr(screen().main, row, 0, "m");
  mvwaddstr(screen().main, 12, 50, "main-window-text-under-lists");
  wrefresh(screen().main);
  cbreak();
  noecho();

  if (mode == "form")
    runDemoForm();
  else if (mode == "lists")
    runListForm();
  else if (mode == "badpointer")
    runBadPointer();
  else if (mode == "raw")
    runRawForm();
  else if (mode == "pick")
    runPick(argc, argv);
  else if (mode == "weapon")
    runWeapon(argc, argv);
  else if (mode == "mm")
    runMm();
  else if (mode == "smaction")
    runSmAction();
  else if (mode == "size")
    runSize(argc, argv);
  else if (mode == "help")
    runHelp(argc > 2 ? argv[2] : "");
  else if (mode == "prompt")
    put("answer", areYouSure());

  finish();
  endwin();
  return 0;
}
