/*
 * Fills form fields from popup lists of codes, so that nobody has to type one. A pick routine
 * reads what the field holds where that matters, runs a list through runPickList and pickLoop, and
 * stores the code of the chosen item; a null result, from a cancel or a window that could not be
 * opened, leaves the field's own value alone. The tables are shared constants, and the codes
 * returned point into them, so nothing is freed. The action lists are also joined into chains by
 * link tables, which say which list follows a choice and how it changes the code.
 */
#include "ui/picklist_screen.h"

#include <cstring>

#include "model/combatant.h"
#include "model/world.h"
#include "ui/form.h"
#include "ui/key_bindings_screen.h"
#include "ui/keyboard_screen.h"
#include "ui/windows_screen.h"

// Each table needs its header entry (col -1), which the drawing and the loop check, and its end
// entry (col -2), where the counting stops. Rows and columns are relative to the popup, whose
// frame takes row and column 0, so item n stands on row n.
const PickItem kArmorList[] = {
    {-1, 0, "", ""},       {1, 1, "None", "No"},  {1, 2, "S Lthr", "SL"}, {1, 3, "R Lthr", "RL"},
    {1, 4, "Chain", "Ch"}, {1, 5, "Plate", "Pl"}, {-2, 0, "", ""},
};

const PickItem kPartyWeaponList[] = {
    {-1, 0, "", ""},      {1, 1, "1H Edge", "1E"}, {1, 2, "1H Con", "1C"},    {1, 3, "2Hand", "2H"},
    {1, 4, "Miss", "Ms"}, {1, 5, "Thrwn", "Th"},   {1, 6, "Pole Arms", "PA"}, {-2, 0, "", ""},
};

// The first six items repeat the party's list with the same codes. Several labels share a first
// letter: from the top, T goes to Thrwn (5), then Tiny (15), then Trample (16).
const PickItem kMonsterWeaponList[] = {
    {-1, 0, "", ""},           {1, 1, "1H Edge", "1E"},  {1, 2, "1H Con", "1C"},
    {1, 3, "2Hand", "2H"},     {1, 4, "Miss", "Ms"},     {1, 5, "Thrwn", "Th"},
    {1, 6, "Pole Arms", "PA"}, {1, 7, "Pincher", "Pi"},  {1, 8, "Bite", "Bi"},
    {1, 9, "Claw", "Cl"},      {1, 10, "Grapple", "Gr"}, {1, 11, "Crush", "Cr"},
    {1, 12, "Fist", "Fi"},     {1, 13, "Stinger", "St"}, {1, 14, "Bash", "Ba"},
    {1, 15, "Tiny", "Ti"},     {1, 16, "Trample", "Tr"}, {1, 17, "Kick", "Ki"},
    {1, 18, "Wrestle", "Wr"},  {-2, 0, "", ""},
};

const PickItem kCritList[] = {
    {-1, 0, "", ""},          {1, 1, "Slash", "S"},   {1, 2, "Crush", "C"}, {1, 3, "Puncture", "P"},
    {1, 4, "Unbalance", "U"}, {1, 5, "Grapple", "G"}, {-2, 0, "", ""},
};

const PickItem kSizeList[] = {
    {-1, 0, "", ""},      {1, 1, "Small", "S"}, {1, 2, "Medium", "M"},
    {1, 3, "Large", "L"}, {1, 4, "Huge", "H"},  {-2, 0, "", ""},
};

const PickItem kSmActionList[] = {
    {-1, 0, "", ""},
    {1, 1, "Perception", "P"},
    {1, 2, "Tracking", "T"},
    {1, 3, "Influence", "I"},
    {1, 4, "Use Items", "U"},
    {1, 5, "Read Runes", "R"},
    {1, 6, "Disarm Trap", "D"},
    {1, 7, "Pick Locks", "L"},
    {-2, 0, "", ""},
};

// These codes are numbers written as text; pickMmDifficulty converts the chosen one before storing
// it.
const PickItem kMmModsList[] = {
    {-1, 0, "", ""},
    {1, 1, "0 Routine", "+30"},
    {1, 2, "1 Easy", "+20"},
    {1, 3, "2 Light", "+10"},
    {1, 4, "3 Medium", "0"},
    {1, 5, "4 Hard", "-10"},
    {1, 6, "5 V Hard", "-20"},
    {1, 7, "6 Ex Hard", "-30"},
    {1, 8, "7 Shr Folly", "-50"},
    {1, 9, "8 Absurd", "-70"},
    {-2, 0, "", ""},
};

// The label's first character is the hot key and has nothing to do with the code: key 4 finds "4
// Sp Cast", whose code is "1A". The codes "1A" and "O" are also named in the link tables below, so
// changing one here means changing it there.
const PickItem kActionList[] = {
    {-1, 0, "", ""},
    {1, 1, "1 Attack", "5A"},
    {1, 2, "2 Mis Attack", "2A"},
    {1, 3, "3 Mis Load", "2L"},
    {1, 4, "4 Sp Cast", "1A"},
    {1, 5, "5 Sp Charge", "1C"},
    {1, 6, "6 Mis Throw", "3A"},
    {1, 7, "7 M & M", "4"},
    {1, 8, "8 St M & M", "7"},
    {1, 9, "9 Move", "6"},
    {1, 10, "0 Parry", "5P"},
    {1, 11, "A Special", "9"},
    {1, 12, "B Mis Parry", "2P"},
    {1, 13, "C Opp Act", "O"},
    {1, 14, "D Inactive", "IN"},
    {1, 15, "E None", "0"},
    {-2, 0, "", ""},
};

// A subset of kActionList with the same labels and codes, so hot keys and stored values mean the
// same in both. Neither link table starts from this list.
const PickItem kStunActList[] = {
    {-1, 0, "", ""},       {1, 1, "0 Parry", "5P"},  {1, 2, "7 M & M", "4"},
    {1, 3, "9 Move", "6"}, {1, 4, "A Special", "9"}, {1, 5, "D Inactive", "IN"},
    {1, 6, "E None", "0"}, {-2, 0, "", ""},
};

// One-character codes, because this choice replaces the whole code and leaves the second place to
// the list that follows.
const PickItem kOpOccurList[] = {
    {-1, 0, "", ""},           {1, 1, "1 Attack", "5"},    {1, 2, "2 Missile", "2"},
    {1, 3, "4 Spell", "1"},    {1, 4, "6 Mis Throw", "3"}, {1, 5, "7 M & M", "4"},
    {1, 6, "8 St M & M", "7"}, {1, 7, "9 Move", "6"},      {1, 8, "A Special", "9"},
    {-2, 0, "", ""},
};

const PickItem kOpActsList[] = {
    {-1, 0, "", ""},        {1, 1, "1 Attack", "5"},    {1, 2, "2 Missile", "2"},
    {1, 3, "3 Spell", "1"}, {1, 4, "6 Mis Throw", "3"}, {1, 5, "9 Move", "6"},
    {-2, 0, "", ""},
};

// Each letter becomes the second character of the code: after "1A", Fire Ball gives "1R", while
// Base Spell leaves "1A" as it was.
const PickItem kSpellAtksList[] = {
    {-1, 0, "", ""},
    {1, 1, "A Base Spell", "A"},
    {1, 2, "O Cold Ball", "O"},
    {1, 3, "R Fire Ball", "R"},
    {1, 4, "S Shock Bolt", "S"},
    {1, 5, "W Water Bolt", "W"},
    {1, 6, "I Ice Bolt", "I"},
    {1, 7, "F Fire Bolt", "F"},
    {1, 8, "L Lightning", "L"},
    {-2, 0, "", ""},
};

// Each height is the list's item count plus two frame rows: armor has 5 + 2 = 7, the monsters'
// weapons 18 + 2 = 20. A list that grows needs its height raised with it, and the popup must still
// fit the 80 by 25 screen.
const PickPlace kArmorPlace = {55, 10, 12, 7, "[ Armor ]"};
const PickPlace kPartyWeaponPlace = {55, 10, 12, 8, "[ Weapon ]"};
const PickPlace kMonsterWeaponPlace = {55, 3, 12, 20, "[ Weapon ]"};
const PickPlace kCritPlace = {55, 9, 12, 7, "[ Crits ]"};
const PickPlace kSizePlace = {55, 9, 10, 6, "[ Size ]"};
const PickPlace kSmActionPlace = {62, 1, 14, 9, "[ S M Acts ]"};
const PickPlace kMmModsPlace = {62, 1, 16, 11, "[ M&M Mods ]"};
const PickPlace kActionPlace = {63, 2, 14, 17, "[ Action ]"};
const PickPlace kStunActPlace = {63, 2, 14, 8, "[ Stun Act ]"};
const PickPlace kOpOccurPlace = {63, 2, 14, 10, "[ Op Occur ]"};
const PickPlace kOpActsPlace = {63, 2, 14, 7, "[ Op Acts ]"};
const PickPlace kSpellAtksPlace = {63, 2, 16, 10, "[ Spell Atks ]"};

namespace {

// An opportunity action goes through up to three more lists. "O" is replaced by the first choice,
// say "5"; the next adds its character, "51" for a spell; the spell list then overwrites that one,
// so Fire Ball ends in "5R".
const PickLink kActionLinksAskingPhase[] = {
    {kActionList, "1A", kSpellAtksList, &kSpellAtksPlace, PickWrite::Second},
    {kActionList, "O", kOpOccurList, &kOpOccurPlace, PickWrite::Whole},
    {kOpOccurList, nullptr, kOpActsList, &kOpActsPlace, PickWrite::Second},
    {kOpActsList, "1", kSpellAtksList, &kSpellAtksPlace, PickWrite::Second},
    {nullptr, nullptr, nullptr, nullptr, PickWrite::Whole},
};

// Here "O" stays as the first character: a missile gives "O2", and a spell gives "O1" and then,
// with Fire Ball, "OR".
const PickLink kActionLinksWithoutPhase[] = {
    {kActionList, "1A", kSpellAtksList, &kSpellAtksPlace, PickWrite::Second},
    {kActionList, "O", kOpActsList, &kOpActsPlace, PickWrite::Second},
    {kOpActsList, "1", kSpellAtksList, &kSpellAtksPlace, PickWrite::Second},
    {nullptr, nullptr, nullptr, nullptr, PickWrite::Whole},
};

}  // namespace

const PickChain kActionChainAskingPhase = {kActionList, &kActionPlace, kActionLinksAskingPhase};
const PickChain kActionChainWithoutPhase = {kActionList, &kActionPlace, kActionLinksWithoutPhase};

namespace {

// Bounds the hot-key table, not the list: items past the 64th can still be reached with the next
// and previous keys.
constexpr int kMaxItems = 64;

int pickCount(const PickItem* items) {
  int n = 0;
  while (items[n + 1].col != kEndCol) ++n;
  return n;
}

void drawPickLabel(WINDOW* win, const PickItem& item, attr_t attr) {
  wattrset(win, attr);
  mvwaddstr(win, item.row, item.col, item.label);
}

// The code a field's variable holds. Armor, weapon and critical variables
// are three bytes: a code of up to two characters and its terminator, so
// no more than two are read whatever the field's width, and a code such as
// the two-letter critical "SP" stays whole and matches no item.
constexpr int kCodeRoom = 2;

// `out` needs room for kCodeRoom characters and a terminator. The count is tested before the
// character, so a third byte of the variable is never read.
void currentText(const FormField* field, char* out) {
  const char* text = static_cast<const char*>(field->data);
  int n = 0;
  while (n < kCodeRoom && text[n] != '\0') {
    out[n] = text[n];
    ++n;
  }
  out[n] = '\0';
}

// Runs a list preselecting what the field holds and stores the chosen
// code with its terminator.
void pickIntoText(FormField* field, const PickPlace& place, const PickItem* items) {
  if (!field->data) return;
  char current[kCodeRoom + 1];
  currentText(field, current);
  const char* code = runPickList(place, items, current);
  // Up to three bytes are written, a two-letter code and its terminator, so the variable must be
  // that large.
  if (code) std::memcpy(field->data, code, std::strlen(code) + 1);
}

}  // namespace

int16_t drawPickItems(const PickItem* items, WINDOW* win) {
  if (items[0].col != kHeaderCol) return -1;
  wattrset(win, A_BOLD);
  for (const PickItem* item = items + 1; item->col != kEndCol; ++item)
    mvwaddstr(win, item->row, item->col, item->label);
  stageWindow(win);
  return 0;
}

// Returns the code of the item chosen, a pointer into `items`, or nullptr on a cancel or a table
// with no header or no items.
const char* pickLoop(const PickItem* items, WINDOW* win, const char* current) {
  if (items[0].col != kHeaderCol) return nullptr;
  const int count = pickCount(items);
  if (count == 0) return nullptr;
  char firstChars[kMaxItems] = {};
  for (int i = 1; i <= count && i <= kMaxItems; ++i) firstChars[i - 1] = items[i].label[0];
  const int searchable = count < kMaxItems ? count : kMaxItems;

  int chosen = 1;
  if (current) {
    for (int i = 1; i <= count; ++i) {
      // The whole code must match. When none does, or `current` is null, the list opens on item 1.
      if (std::strcmp(items[i].code, current) == 0) {
        chosen = i;
        break;
      }
    }
  }
  for (;;) {
    drawPickLabel(win, items[chosen], A_REVERSE);
    cbreak();
    noecho();
    wmove(win, items[chosen].row, items[chosen].col);
    wrefresh(win);
    const int key = readKey(win);
    const PickKey action = pickKey(key);
    if (action == PickKey::Choose) return items[chosen].code;
    if (action == PickKey::Cancel) return nullptr;
    // Taken off before the move; the top of the loop draws the highlight again, even when the key
    // found no other item.
    drawPickLabel(win, items[chosen], A_BOLD);
    if (action == PickKey::Next) {
      chosen = chosen == count ? 1 : chosen + 1;
    } else if (action == PickKey::Previous) {
      chosen = chosen == 1 ? count : chosen - 1;
    } else if (chosen <= searchable) {
      chosen = hotKeySearch(firstChars, searchable, chosen, key);
    }
  }
}

const char* runPickList(int x, int y, int width, int height, const char* title,
                        const PickItem* items, const char* current) {
  WINDOW* win = openPopup(x, y, width, height, Frame::Single, title);
  if (!win) return nullptr;
  drawPickItems(items, win);
  // Must come before the loop, or a cursor key would arrive as several characters instead of one
  // key.
  keypad(win, TRUE);
  const char* code = pickLoop(items, win, current);
  // No repaint of the main window: the form behind repaints its own
  // window at the top of its key loop.
  closePopup(win);
  // Undoes the modes pickLoop set. A menu loop further back sets its own again on its next pass.
  nocbreak();
  echo();
  return code;
}

const char* runPickList(const PickPlace& place, const PickItem* items, const char* current) {
  return runPickList(place.x, place.y, place.width, place.height, place.title, items, current);
}

int16_t pickArmor(FormField* field, WINDOW*) {
  pickIntoText(field, kArmorPlace, kArmorList);
  return 0;
}

int16_t pickWeapon(FormField* field, WINDOW*) {
  // The list follows the slot being edited, not the field, so editSlot must already name the
  // combatant when the form calls this.
  if (world().state.editSlot < kFirstMonsterSlot)
    pickIntoText(field, kPartyWeaponPlace, kPartyWeaponList);
  else
    pickIntoText(field, kMonsterWeaponPlace, kMonsterWeaponList);
  return 0;
}

int16_t pickCrit(FormField* field, WINDOW*) {
  pickIntoText(field, kCritPlace, kCritList);
  return 0;
}

int16_t pickSize(FormField* field, WINDOW*) {
  if (!field->data) return 0;
  char* size = static_cast<char*>(field->data);
  // The field is a single character without a terminator, so it is made into a string for the
  // comparison: 'M' becomes "M" and the list opens on Medium.
  const char current[2] = {*size, '\0'};
  const char* code = runPickList(kSizePlace, kSizeList, current);
  // Stores the letter alone; copying a terminator too would write past that one character.
  if (code) *size = code[0];
  return 0;
}

int16_t pickSmAction(FormField* field, WINDOW*) {
  if (!field->data) return 0;
  // What the field holds is not read here, unlike in pickIntoText.
  const char* code = runPickList(kSmActionPlace, kSmActionList, "");
  if (code) std::memcpy(field->data, code, std::strlen(code) + 1);
  return 0;
}

int16_t pickMmDifficulty(FormField* field, WINDOW*) {
  if (!field->data) return 0;
  ManeuverForm& maneuver = world().state.maneuver;
  // Cleared before the list opens, so the roll and the modifiers are zero afterwards even when the
  // choice is cancelled and the difficulty stays.
  maneuver.roll = 0;
  maneuver.spare = 0;
  maneuver.mods = 0;
  const char* code = runPickList(kMmModsPlace, kMmModsList, "");
  if (code) {
    const int16_t value = textToInt16(code);
    // The field holds a 16-bit number, not text: "6 Ex Hard", with the code "-30", is stored as
    // two bytes of binary value.
    std::memcpy(field->data, &value, sizeof value);
  }
  return 0;
}
