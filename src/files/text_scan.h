// Small pieces shared by the two text forms skirmora-data reads (table
// descriptions and roster texts): lines, blanks, numbers, escapes, input
// quoted so that an error message stays one readable line whatever bytes
// the input holds, and the capped list of messages about a text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

bool isBlankChar(char c);
// Decimal integer with an optional sign, at most 12 digits; false for
// anything else.
bool parseDecimal(std::string_view text, long long& value);
// A decimal number in [min, max]. Otherwise false, and `why` says so:
// "'x' is not a number" or "300 is out of range 0..255".
bool parseNumberInRange(std::string_view text, long long min, long long max, long long& value,
                        std::string& why);
// 'text' with every byte outside printable ASCII (and ' and \) as \xNN,
// cut after 40 bytes with "...".
std::string quotedForMessage(std::string_view text);
// The byte a "\xNN" (or "\XNN") at the start of `text` stands for, or -1
// when it does not start with one.
int hexEscapeAt(std::string_view text);

// The lines of a text, split at '\n' (a last line needs none) and
// numbered from 1. A UTF-8 byte-order mark at the very start, which
// Notepad and other editors write, is no part of the first line.
class TextLines {
 public:
  explicit TextLines(std::string_view text);
  // The next line, false after the last.
  bool next(std::string_view& line);
  // The number of the line `next` gave last; 0 before the first.
  int number() const { return number_; }

 private:
  std::string_view text_;
  size_t start_ = 0;
  int number_ = 0;
};

// The errors and warnings about one text, each "FILE:LINE: text" (a
// warning "FILE:LINE: warning: text"). A text with a fault on every line
// would otherwise print without bound, so each list keeps its first
// kMaxMessages; past them the errors end with one line saying so.
class TextMessages {
 public:
  static constexpr size_t kMaxMessages = 100;

  TextMessages(std::string_view file, std::vector<std::string>& errors,
               std::vector<std::string>* warnings = nullptr)
      : file_(file), errors_(errors), warnings_(warnings) {}
  void error(int line, const std::string& text);
  void warning(int line, const std::string& text);
  bool anyError() const { return !errors_.empty(); }

 private:
  std::string_view file_;
  std::vector<std::string>& errors_;
  std::vector<std::string>* warnings_;
};
