// Party, monster and extras files as JSON, for moving rosters between
// tools: printed by "skirmora-data show --json" and read back by "build"
// from a .json text (or --format json). The field names and values are
// those of the text form (files/record_text.h): a text field is a string
// with the same \\ and \xNN escapes, so that every byte comes back; a
// number is a number, xpEvents an array of numbers.
//
//   {
//     "kind": "party",
//     "slots": [
//       {"slot": 0, "id": "0", "name": "Aragorn", "level": 5, ...},
//       {"slot": 1, "id": "1", "empty": true},
//       ...
//     ]
//   }
//
// An extras file is {"kind": "extras", "roundNumber": 1, "triggers":
// [{"trigger": 0, ...}], "modifiers": [{"modifier": 0, ...}]}.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/record_text.h"

// The whole file as JSON; `bytes` must be exactly recordFileSize(kind)
// long, otherwise the result is empty.
std::string recordFileJson(std::span<const uint8_t> bytes, RecordFileKind kind);

// The JSON form read back: the inverse of recordFileJson, with the same
// rules as the text form (a field left out is 0, the kind from `kind` or
// else the document's "kind") and errors as "FILE:LINE: message". Pure,
// any bytes in.
RecordBuild buildRecordFileFromJson(std::string_view text, std::optional<RecordFileKind> kind,
                                    std::string_view fileName);

// Whether a roster text is JSON: by the file name's ".json" (letter case
// ignored).
bool isJsonFileName(std::string_view name);
