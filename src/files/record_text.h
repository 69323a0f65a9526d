// Party, monster and extras files as text, one field a line: printed by
// skirmora-data's "show" (and by tests that check saved files field by
// field), and read back by its "build". The layout of the output is kept
// stable on purpose:
//
//   kind: party
//   slot 0 (0)
//     name: Aragorn
//     level: 5
//     ...
//   slot 1 (1) empty
//
// The text carries every byte of the file, so that build gives back the
// very file that was shown: a text field prints up to its last byte that
// is not 0 (a 0 before it as \x00), bytes outside printable ASCII print as
// \xNN, the backslash as \\ and a space at either end of a value as \x20.
// xpEvents prints its bytes as numbers, up to the last that is not 0. An
// empty slot (name starting with byte 0) is noted as "empty" and lists its
// fields only when some byte of it is not 0. An empty value leaves nothing
// after the colon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/combat_state.h"
#include "model/combatant.h"

enum class RecordFileKind { Party, Monster, Extras };

std::optional<RecordFileKind> recordKindForSize(size_t size);
// "party", "monster" or "extras", letter case ignored as in table kinds.
std::optional<RecordFileKind> recordKindFromName(std::string_view name);
// ".pty", ".mon", ".xta" at the end of a file name (letter case ignored).
std::optional<RecordFileKind> recordKindForFileName(std::string_view name);
const char* recordKindName(RecordFileKind kind);
size_t recordFileSize(RecordFileKind kind);

// The block of one combatant: "slot N (ID)" and its fields indented.
std::string combatantText(const Combatant& c, int slot);
std::string triggerText(const Trigger& t, int index);
std::string modifierText(const Modifier& m, int index);

// The whole file; `bytes` must be exactly recordFileSize(kind) long,
// otherwise the result is empty.
std::string recordFileText(std::span<const uint8_t> bytes, RecordFileKind kind);

struct RecordBuild {
  bool ok = false;
  RecordFileKind kind = RecordFileKind::Party;
  // recordFileSize(kind) bytes when ok, else empty.
  std::vector<uint8_t> bytes;
  // "FILE:LINE: text", in line order. Any error means no bytes to write.
  std::vector<std::string> errors;
  // "FILE:LINE: warning: text": what is built but never used by the
  // program (the last trigger and the last modifier of an extras file).
  std::vector<std::string> warnings;
};

// The text form read back: the inverse of recordFileText, and the one
// entry point of the parser (pure, any bytes in, for tests and fuzzing).
// `kind` is the kind of file asked for; when none is given, the text's
// first line "kind: party|monster|extras" decides. A "kind:" line that
// names another kind is an error. Fields left out stay 0. `fileName` only
// labels the messages.
RecordBuild buildRecordFileFromText(std::string_view text, std::optional<RecordFileKind> kind,
                                    std::string_view fileName);
