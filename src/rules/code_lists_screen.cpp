/*
 * Holds the pick lists for a combatant's coded fields and the handlers that open them. The armour,
 * weapon and critical handlers pass a list and its place to pickTextCode, while pickSize runs its
 * list directly and stores one character.
 */
#include "rules/code_lists_screen.h"

#include "ui/picklist_screen.h"

// A -1 row opens each list and a -2 row closes it, so new choices belong between them. armourEntry
// tells armours apart by first letter alone, so these codes need different ones.
const PickItem kArmorList[] = {
    {-1, 0, "", ""},       {1, 1, "None", "No"},  {1, 2, "S Lthr", "SL"}, {1, 3, "R Lthr", "RL"},
    {1, 4, "Chain", "Ch"}, {1, 5, "Plate", "Pl"}, {-2, 0, "", ""},
};

const PickItem kPartyWeaponList[] = {
    {-1, 0, "", ""},      {1, 1, "1H Edge", "1E"}, {1, 2, "1H Con", "1C"},    {1, 3, "2Hand", "2H"},
    {1, 4, "Miss", "Ms"}, {1, 5, "Thrwn", "Th"},   {1, 6, "Pole Arms", "PA"}, {-2, 0, "", ""},
};

// When a weapon has no table of its own, meleeChoice goes by these letters: "Bi" falls back to
// "TC" and "Ba" to "GR".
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

// sizeCap has no case for L, which takes its default of 135.
const PickItem kSizeList[] = {
    {-1, 0, "", ""},      {1, 1, "Small", "S"}, {1, 2, "Medium", "M"},
    {1, 3, "Large", "L"}, {1, 4, "Huge", "H"},  {-2, 0, "", ""},
};

const PickPlace kArmorPlace = {55, 10, 12, 7, "[ Armor ]"};
const PickPlace kPartyWeaponPlace = {55, 10, 12, 8, "[ Weapon ]"};
const PickPlace kMonsterWeaponPlace = {55, 3, 12, 20, "[ Weapon ]"};
const PickPlace kCritPlace = {55, 9, 12, 7, "[ Crits ]"};
const PickPlace kSizePlace = {55, 9, 10, 6, "[ Size ]"};

void pickArmor(FormField& field, WINDOW*) { pickTextCode(field, kArmorPlace, kArmorList); }

void pickWeapon(FormField& field, WINDOW*, EditedRecord& edited) {
  if (edited.asMonster())
    pickTextCode(field, kMonsterWeaponPlace, kMonsterWeaponList);
  else
    pickTextCode(field, kPartyWeaponPlace, kPartyWeaponList);
}

void pickCrit(FormField& field, WINDOW*) { pickTextCode(field, kCritPlace, kCritList); }

void pickSize(FormField& field, WINDOW*) {
  if (!field.data) return;
  char* size = static_cast<char*>(field.data);
  // The field is a single character without a terminator, so it is copied into a string for the
  // list.
  const char current[2] = {*size, '\0'};
  const char* code = runPickList(kSizePlace, kSizeList, current);
  // A null result leaves the old size in place.
  if (code) *size = code[0];
}
