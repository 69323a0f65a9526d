// The record work of the bulk roster commands, kept free of the screen so
// that it can be checked directly: Reset, Clear, Clean and the copies of
// Qk Add.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/combat_state.h"
#include "model/combatant.h"

// Restores every named party member (slots 0-9) to fresh state between
// fights; empty slots are not touched.
void resetPartyRecords(Roster& roster, const CombatState& state);

// Zeroes monster slots firstSlot..lastSlot. Clear stops at 'T' (slot 29),
// so that 'U', which belongs to no monster file, survives it.
void clearMonsterRecords(Roster& roster, int firstSlot = kFirstMonsterSlot,
                         int lastSlot = kLastMonsterFileSlot);

// Where each slot's record went: its new slot, or -1 for a monster slot
// whose record is gone (or that held none). Party slots stay where they are.
using SlotMoves = std::array<int, kSlotCount>;

// Keeps the monsters that are named and have 0 or more hits, packed into
// slots 10, 11, ... in their old order; every slot after them is empty.
// Moves records only: the IDs held elsewhere are followSlotMoves' to mend.
SlotMoves cleanMonsterRecords(Roster& roster);

// The targets of every combatant and the IDs of every modifier follow the
// monsters `moves` moved; an ID of a monster slot that kept no record is
// dropped, so that nothing later put there inherits it. Party IDs and
// characters that name no slot stay as they are.
void followSlotMoves(Roster& roster, CombatState& state, const SlotMoves& moves);

// The slots whose records a command would change, found by running it on
// a copy of the roster: Clear of firstSlot..lastSlot, and Clean.
SlotSet slotsChangedByClear(const Roster& roster, int firstSlot = kFirstMonsterSlot,
                            int lastSlot = kLastMonsterFileSlot);
SlotSet slotsChangedByClean(const Roster& roster);

// The name of copy `number` of a template: "<name> <number>", the
// template's part cut short where the whole would not fit the 21
// characters a name can hold. `out` receives a terminated name padded
// with NUL to its full size.
void quickCopyName(const char* templateName, size_t templateSize, int number,
                   decltype(Combatant::name)& out);

// Copies the template into the first `count` empty monster slots (10-30,
// ascending), naming them with running numbers from 1. Returns the slots
// filled, in order (fewer than `count` when the empty slots run out).
std::vector<int> addQuickCopies(Roster& roster, const Combatant& templ, int count);

// What Qk Add tells the game master it did: "Added Orc 1 - Orc 3 in B-D"
// (the copies' first and last names and their slots, runs joined by a
// dash), with how many of those asked for when the slots ran out.
std::string quickAddReport(const Roster& roster, const std::vector<int>& slots, int asked);

constexpr int kMinOccurrences = 1;
constexpr int kMaxOccurrences = 20;

// Reads a whole number from the start of `text` as "%d" would (leading
// blanks, optional sign, digits). False when nothing scans; a number too
// large for an int is reported as the nearest int, which no range accepts.
bool scanNumber(const char* text, int& value);
