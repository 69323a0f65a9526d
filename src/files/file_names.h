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
// extension (with a beep), or the extension is appended. Of a name with a
// directory ("../trav") only the part after the last "/" is looked at.
ExtendedName ensureExtension(std::string_view typed, std::string_view extension);

// The first whitespace-delimited word of a typed line; "" when none.
std::string firstWord(std::string_view line);

// Ordinary, not hidden files of `dir` whose name ends in `extension`,
// letter case as given (the test ensureExtension makes), in byte order of
// their names. A name longer than a typed name can be is left out: it
// could never be opened from the prompt.
std::vector<std::string> matchingFiles(const std::string& dir, std::string_view extension);

// A listed name as it is shown: control bytes (any byte but "/" may stand
// in a file name) become '?', so that none moves the cursor.
std::string listedName(std::string_view name);

// The columns of a listing: five 15 apart, as long as every name shown
// fits in 14 characters; otherwise four 20 apart, three 26 apart or two
// 40 apart, the most that hold every name they show whole, with a blank
// after it. At most 10 rows, so fewer columns show fewer names.
constexpr int kListRows = 10;
struct ListLayout {
  int columns;
  int width;
  int capacity() const { return columns * kListRows; }
};
ListLayout listLayout(const std::vector<std::string>& names);

// Where listFiles writes the i-th name: rows from 1, columns from 1.
struct ListPlace {
  int row;
  int col;
};
constexpr ListPlace listPlace(int index, const ListLayout& layout) {
  return {1 + index / layout.columns, 1 + layout.width * (index % layout.columns)};
}

// The parts of a path: "a/b/c" is in "a/b" and named "c"; a bare name is
// in "."; "/c" is in "/".
std::string directoryOf(const std::string& path);
std::string baseOf(const std::string& path);
// `name` in `dir`, where "" and "." are the working directory.
std::string pathIn(const std::string& dir, const std::string& name);
