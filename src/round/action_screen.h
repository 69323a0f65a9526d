// "Pty Acts" and "Mon Acts": the 10-row action form and its routines, and
// the pick lists of an action choice.
#pragma once

#include <curses.h>

#include <vector>

#include "model/combatant.h"
#include "ui/form_screen.h"
#include "ui/menu_screen.h"
#include "ui/picklist.h"

constexpr int kActionRows = 10;

// The combatant one row of the action form shows: what the routines of
// that row's fields work on.
struct ActionRow {
  Combatant& combatant;
  int slot;
};

// What the action form lets change. Entry takes new actions, and the
// initiatives while their fields are open; the form of "Opp Acts" only
// lets the held actions be aimed.
enum class ActionFormUse { Entry, Opportunity };

// The action form over `rows` (at most kActionRows, top to bottom; the
// rest of the ten rows stay empty), header and end entry included, in Tab
// order. Also sets the row IDs the form shows (CombatState::actionRowIds).
// `rows` must outlive the form.
std::vector<FormField> actionForm(std::vector<ActionRow>& rows, ActionFormUse use);

MenuResult enterPartyActions(WINDOW* menuWindow);
MenuResult enterMonsterActions(WINDOW* menuWindow);

// The list routine of the editor's Action field: the action lists for the
// record being edited.
void pickEditorAction(FormField& field, WINDOW* formWindow, EditedRecord& edited);

// The action lists. "[ Stun Act ]" is offered instead of "[ Action ]"
// while the combatant is stunned; its row depends on who opens it, so
// its callers move it down from the corner given here.
extern const PickItem kActionList[];
extern const PickItem kStunActList[];
extern const PickItem kOpOccurList[];
extern const PickItem kOpActsList[];
extern const PickItem kSpellAtksList[];
extern const PickPlace kActionPlace;     // (63, 2, 14, 17) "[ Action ]"
extern const PickPlace kStunActPlace;    // (63, 2, 14, 8) "[ Stun Act ]"
extern const PickPlace kOpOccurPlace;    // (63, 2, 14, 10) "[ Op Occur ]"
extern const PickPlace kOpActsPlace;     // (63, 2, 14, 7) "[ Op Acts ]"
extern const PickPlace kSpellAtksPlace;  // (63, 2, 16, 10) "[ Spell Atks ]"

// The chains of an action choice, from "[ Action ]": a cast asks which
// spell; an opportunity action asks its phase in "[ Op Occur ]" (the
// first chain: without initiatives, and always in the editor), then its
// act, and an act that is a spell which spell.
extern const PickChain kActionChainAskingPhase;
extern const PickChain kActionChainWithoutPhase;
