// Typed file names: the default extension, the 30-byte name buffer, and
// the listing of the files a load or save offers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The name buffer holds the name, the extension when it is added, and the
// terminator: names of 29 characters at most.
constexpr size_t kFileNameBuffer = 30;
constexpr size_t kMaxFileNameLength = kFileNameBuffer - 1;

struct ExtendedName {
  std::string name;  // the name to open
  bool announce;     // "Now using (...)" is shown and a key awaited
  bool beep;         // an extension that was typed has been replaced
  bool fits;         // false: too long for the name buffer; no file is touched
};

// A name that holds the extension anywhere (case-sensitive) is used as
// typed; otherwise everything from the first "." is replaced by the
// extension (with a beep), or the extension is appended.
ExtendedName ensureExtension(std::string_view typed, std::string_view extension);

// The first whitespace-delimited word of a typed line; "" when none.
std::string firstWord(std::string_view line);

// Ordinary, not hidden files of `dir` whose name ends in `extension`,
// letter case as given (the test ensureExtension makes), in byte order of
// their names.
std::vector<std::string> matchingFiles(const std::string& dir, std::string_view extension);

// A listed name as it is shown: control bytes (any byte but "/" may stand
// in a file name) become '?', so that none moves the cursor.
std::string listedName(std::string_view name);

// Where listFiles writes the i-th name: five columns 15 apart from column
// 1, rows from 1, at most 10 rows.
constexpr int kListColumns = 5;
constexpr int kListRows = 10;
constexpr int kListedNames = kListColumns * kListRows;
struct ListPlace {
  int row;
  int col;
};
constexpr ListPlace listPlace(int index) {
  return {1 + index / kListColumns, 1 + 15 * (index % kListColumns)};
}
