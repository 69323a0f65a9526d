// The plain half of the pick lists: the records their tables are made of,
// and chains of lists in which one list's choice leads to the next (an
// action that is a spell asks which spell). Nothing here draws.
#pragma once

#include <cstdint>

struct PickItem {
  int16_t col;
  int16_t row;
  const char* label;
  const char* code;
};

// Where a list is shown: the window (screen column x, row y, width,
// height) and its title, so every caller opens a list at its one place.
struct PickPlace {
  int x;
  int y;
  int width;
  int height;
  const char* title;
};

// The codes a chain builds have at most two characters.
using PickCode = char[3];

// What a choice does to the code being built: replaces it whole, or
// becomes its second character.
enum class PickWrite : uint8_t { Whole, Second };

// After an item of `from` whose code is `after` (nullptr: any item) is
// chosen, `next` is shown at `place`, and its choice writes as `write` says.
struct PickLink {
  const PickItem* from;
  const char* after;
  const PickItem* next;
  const PickPlace* place;
  PickWrite write;
};

// A chain: its first list (whose choice writes the whole code), shown at
// `place`, and the links after it, ended by a link whose `from` is nullptr.
struct PickChain {
  const PickItem* first;
  const PickPlace* place;
  const PickLink* links;
};

// The code after a choice of `chosen` written as `write` says; Whole keeps
// at most two characters, Second ends the code after its second.
void writePick(PickCode& code, PickWrite write, const char* chosen);

// The link followed after `chosen` was picked in `list`; nullptr when the
// chain ends there.
const PickLink* nextLink(const PickChain& chain, const PickItem* list, const char* chosen);

// The item of `list` (which writes as `write` says) to open the list on
// when the code held is `target`, the code built so far `built`: first
// the item whose choice makes the code exactly `target`, else the first
// item from which the chain can end in exactly `target`; nullptr when no
// item does (the list opens on its first). A list opened on it lets Enter
// at every list keep `target`.
const char* codeLeadingTo(const PickChain& chain, const PickItem* list, PickWrite write,
                          const PickCode& built, const char* target);
