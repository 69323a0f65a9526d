// Party, monster and extras files printed as text, one field a line, for
// skirmora-data's "show" and for tests that check saved files field by
// field. The layout of the output is kept stable on purpose:
//
//   kind: party
//   slot 0 (0)
//     name: Aragorn
//     level: 5
//     ...
//   slot 1 (1) empty
//
// Text fields print up to their terminator (or the field's end); bytes
// outside printable ASCII, and the backslash, print as \xNN and \\.
// An empty value leaves nothing after the colon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/combat_state.h"
#include "model/combatant.h"

enum class RecordFileKind { Party, Monster, Extras };

std::optional<RecordFileKind> recordKindForSize(size_t size);
std::optional<RecordFileKind> recordKindFromName(std::string_view name);
const char* recordKindName(RecordFileKind kind);
size_t recordFileSize(RecordFileKind kind);

// A fixed text field made safe to print: stops at the first NUL or after
// `size` bytes, whichever comes first.
std::string printableField(const char* text, size_t size);

// The block of one combatant: "slot N (ID)" and its fields indented.
std::string combatantText(const Combatant& c, int slot);
std::string triggerText(const Trigger& t, int index);
std::string modifierText(const Modifier& m, int index);

// The whole file; `bytes` must be exactly recordFileSize(kind) long,
// otherwise the result is empty.
std::string recordFileText(std::span<const uint8_t> bytes, RecordFileKind kind);
