// Pop-up pick lists: a framed list of labels, each paired with the short
// code stored when it is chosen. Tables have the menu sentinels.
#pragma once

#include <curses.h>

#include <cstdint>

#include "ui/form_screen.h"
#include "ui/picklist.h"

// The chosen item's code, or nullptr when nothing was chosen. `current`
// (may be null) preselects the first item with exactly that code.
const char* runPickList(int x, int y, int width, int height, const char* title,
                        const PickItem* items, const char* current);
int16_t drawPickItems(const PickItem* items, WINDOW* win);
const char* pickLoop(const PickItem* items, WINDOW* win, const char* current);

// runPickList at a list's place.
const char* runPickList(const PickPlace& place, const PickItem* items, const char* current);

// The lists.
extern const PickItem kArmorList[];
extern const PickItem kPartyWeaponList[];
extern const PickItem kMonsterWeaponList[];
extern const PickItem kCritList[];
extern const PickItem kSizeList[];
extern const PickItem kSmActionList[];
extern const PickItem kMmModsList[];
extern const PickItem kActionList[];
extern const PickItem kStunActList[];
extern const PickItem kOpOccurList[];
extern const PickItem kOpActsList[];
extern const PickItem kSpellAtksList[];

// Their places. The stun list's row depends on who opens it (row 7 under
// the action form, row 3 under the editor), so its callers move it down
// from the Action list's corner given here.
extern const PickPlace kArmorPlace;          // (55, 10, 12, 7) "[ Armor ]"
extern const PickPlace kPartyWeaponPlace;    // (55, 10, 12, 8) "[ Weapon ]"
extern const PickPlace kMonsterWeaponPlace;  // (55, 3, 12, 20) "[ Weapon ]"
extern const PickPlace kCritPlace;           // (55, 9, 12, 7) "[ Crits ]"
extern const PickPlace kSizePlace;           // (55, 9, 10, 6) "[ Size ]"
extern const PickPlace kSmActionPlace;       // (62, 1, 14, 9) "[ S M Acts ]"
extern const PickPlace kMmModsPlace;         // (62, 1, 16, 11) "[ M&M Mods ]"
extern const PickPlace kActionPlace;         // (63, 2, 14, 17) "[ Action ]"
extern const PickPlace kStunActPlace;        // (63, 2, 14, 8) "[ Stun Act ]"
extern const PickPlace kOpOccurPlace;        // (63, 2, 14, 10) "[ Op Occur ]"
extern const PickPlace kOpActsPlace;         // (63, 2, 14, 7) "[ Op Acts ]"
extern const PickPlace kSpellAtksPlace;      // (63, 2, 16, 10) "[ Spell Atks ]"

// The chains of an action choice, from "[ Action ]": a cast asks which
// spell; an opportunity action asks its phase in "[ Op Occur ]" (the
// first chain: without initiatives, and always in the editor), then its
// act, and an act that is a spell which spell.
extern const PickChain kActionChainAskingPhase;
extern const PickChain kActionChainWithoutPhase;

// List routines of form fields (result 0). Each preselects the code the
// field's variable holds (the maneuver ones nothing), stores the chosen
// code there and leaves the variable alone when the list is cancelled.
// pickWeapon shows the party list while world().state.editSlot is below
// 10, else the monster list (monster slots and the quick-add template).
// pickSize stores one letter without terminator; pickMmDifficulty first
// zeroes the maneuver form's roll, spare and mods, then stores the
// difficulty bonus as a number into the field's int16_t.
int16_t pickArmor(FormField* field, WINDOW* win);
int16_t pickWeapon(FormField* field, WINDOW* win);
int16_t pickCrit(FormField* field, WINDOW* win);
int16_t pickSize(FormField* field, WINDOW* win);
int16_t pickSmAction(FormField* field, WINDOW* win);
int16_t pickMmDifficulty(FormField* field, WINDOW* win);
