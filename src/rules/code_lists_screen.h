// The pick lists of the codes a combatant's record holds for the rules:
// armour, weapon classes (each names the attack table of that class),
// critical types and sizes, with the list routines of the editor fields
// that hold them.
#pragma once

#include <curses.h>

#include "model/combatant.h"
#include "ui/form_screen.h"
#include "ui/picklist.h"

extern const PickItem kArmorList[];
extern const PickItem kPartyWeaponList[];
extern const PickItem kMonsterWeaponList[];
extern const PickItem kCritList[];
extern const PickItem kSizeList[];

extern const PickPlace kArmorPlace;          // (55, 10, 12, 7) "[ Armor ]"
extern const PickPlace kPartyWeaponPlace;    // (55, 10, 12, 8) "[ Weapon ]"
extern const PickPlace kMonsterWeaponPlace;  // (55, 3, 12, 20) "[ Weapon ]"
extern const PickPlace kCritPlace;           // (55, 9, 12, 7) "[ Crits ]"
extern const PickPlace kSizePlace;           // (55, 9, 10, 6) "[ Size ]"

// Each preselects the code the field's variable holds, stores the chosen
// code there and leaves the variable alone when the list is cancelled.
// pickWeapon offers the party's weapons to a party slot and the monsters'
// to a monster slot and the quick-add template. pickSize stores one
// letter without terminator.
void pickArmor(FormField& field, WINDOW* formWindow);
void pickWeapon(FormField& field, WINDOW* formWindow, EditedRecord& edited);
void pickCrit(FormField& field, WINDOW* formWindow);
void pickSize(FormField& field, WINDOW* formWindow);
