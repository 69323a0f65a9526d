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
#include <string>

#include "model/world.h"
#include "ui/form_screen.h"
#include "ui/help_screen.h"
#include "ui/picklist_screen.h"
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
int16_t checkAtMost100(FormField* field, WINDOW*) {
  ++checkCalls;
  int16_t value;
  std::memcpy(&value, field->data, sizeof value);
  return value > 100 ? -1 : 0;
}

// Recomputes a later field and asks for the later fields to be redrawn.
int16_t checkDoubleIntoFloat(FormField*, WINDOW*) {
  ++dblChecks;
  flt = static_cast<float>(dbl * 2);
  return 1;
}

FormField demoForm[] = {
    {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, helpTriggers},
    {2, 2, "Num   ", 6, &num, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {2, 3, "Ro    ", 6, &readOnly, FIELD_INT_RO, 4, nullptr, nullptr, nullptr},
    {2, 4, "Null  ", 6, nullptr, FIELD_INT, 4, nullptr, nullptr, nullptr},
    {2, 5, "Dbl   ", 6, &dbl, FIELD_DOUBLE, 3, nullptr, checkDoubleIntoFloat, nullptr},
    {2, 6, "Up    ", 6, upper, FIELD_UPPER, 5, nullptr, nullptr, nullptr},
    {2, 7, "Txt   ", 6, text, FIELD_TEXT, 19, nullptr, nullptr, nullptr},
    {2, 8, "Chk   ", 6, &checked, FIELD_INT, 4, nullptr, checkAtMost100, nullptr},
    {2, 9, "Flt   ", 6, &flt, FIELD_FLOAT, 8, nullptr, nullptr, nullptr},
    // On the bottom frame line of the 14-line window: not drawn.
    {2, 13, "Below ", 6, &below, FIELD_INT_RO, 4, nullptr, nullptr, nullptr},
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};

void runDemoForm() {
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

FormField listForm[] = {
    {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, nullptr},
    {2, 2, "First ", 6, &first, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {2, 3, "Armor ", 6, armor, FIELD_TEXT, 2, pickArmor, nullptr, nullptr},
    {2, 4, "Crit  ", 6, crit, FIELD_UPPER, 2, pickCrit, nullptr, nullptr},
    {2, 5, "Size  ", 6, &size, FIELD_UPPER, 1, pickSize, nullptr, nullptr},
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};

void runListForm() {
  runForm(5, 3, 40, 8, "[ List Form ]", listForm, nullptr);
  put("first", first);
  putBytes("armor", armor, 3);
  putBytes("crit", crit, 3);
  putBytes("size", &size, 1);
}

FormField noHeader[] = {
    {2, 2, "Num   ", 6, &num, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};

void runBadPointer() {
  WINDOW* win = newwin(20, 40, 2, 5);
  drawDoubleFrame(win);
  put("editForm", editForm(noHeader, win));
  put("num", num);
}

// A text variable as a file may leave it: control and non-ASCII bytes,
// with a second field to its right on the same row.
char raw[9] = {'a', '\t', 'b', '\x01', 'c', '\xe9', 'd', '\x1b', 0};
int16_t rawNext = 42;

FormField rawForm[] = {
    {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, nullptr},
    {2, 2, "Raw ", 4, raw, FIELD_TEXT, 8, nullptr, nullptr, nullptr},
    {16, 2, "Next ", 5, &rawNext, FIELD_INT, 3, nullptr, nullptr, nullptr},
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};

void runRawForm() {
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
  world().state.editSlot = static_cast<int16_t>(argc > 2 ? std::atoi(argv[2]) : 0);
  char weapon[3] = {};
  if (argc > 3) std::strncpy(weapon, argv[3], 2);
  FormField field = {2, 2, "Weap ", 5, weapon, FIELD_TEXT, 2, pickWeapon, nullptr, nullptr};
  pickWeapon(&field, screen().main);
  putBytes("weapon", weapon, 3);
}

// mm: the maneuver difficulty routine on the maneuver form's mods.
void runMm() {
  ManeuverForm& m = world().state.maneuver;
  m.roll = 55;
  m.spare = 3;
  m.mods = 12;
  FormField field = {2, 2, "Mods ", 5, &m.mods, FIELD_INT, 4, pickMmDifficulty, nullptr, nullptr};
  pickMmDifficulty(&field, screen().main);
  put("mods", m.mods);
  put("roll", m.roll);
  put("spare", m.spare);
}

void runSmAction() {
  FormField field = {2, 2, "Act ", 4, smAction, FIELD_UPPER, 1, pickSmAction, nullptr, nullptr};
  pickSmAction(&field, screen().main);
  putBytes("smAction", smAction, 2);
}

void runSize(int argc, char** argv) {
  char sizes[2] = {argc > 2 ? argv[2][0] : 'M', 'X'};  // the next byte is not a terminator
  FormField field = {2, 2, "Size ", 5, sizes, FIELD_UPPER, 1, pickSize, nullptr, nullptr};
  pickSize(&field, screen().main);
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
