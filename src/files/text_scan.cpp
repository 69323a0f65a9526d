/*
 * Cuts text into lines, reads numbers and escapes from it, and collects messages about it. The
 * range check builds on the decimal parser and quotes the input that parser rejects. The line
 * reader keeps its own offset and count, while messages go into lists the caller owns.
 */
#include "files/text_scan.h"

#include <cstdio>

namespace {

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool isBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool parseDecimal(std::string_view t, long long& value) {
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  // Stops empty text and a lone sign. With at most 12 digits the sum below cannot overflow a long
  // long.
  if (i == t.size() || t.size() - i > 12) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
  }
  value = negative ? -v : v;
  return true;
}

bool parseNumberInRange(std::string_view text, long long min, long long max, long long& value,
                        std::string& why) {
  if (!parseDecimal(text, value)) {
    why = quotedForMessage(text) + " is not a number";
    return false;
  }
  // By now `value` is already set, so it holds the number even when the range refuses it.
  if (value < min || value > max) {
    why = std::to_string(value) + " is out of range " + std::to_string(min) + ".." +
          std::to_string(max);
    return false;
  }
  return true;
}

std::string quotedForMessage(std::string_view text) {
  std::string out = "'";
  // Unsigned, so that byte 0xE9 prints as \xE9 instead of being sign-extended to a negative int.
  for (unsigned char c : text.substr(0, 40)) {
    if (c >= 0x20 && c < 0x7F && c != '\'' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  if (text.size() > 40) out += "...";
  return out + "'";
}

int hexEscapeAt(std::string_view text) {
  if (text.size() < 4 || text[0] != '\\' || (text[1] != 'x' && text[1] != 'X')) return -1;
  const int high = hexDigitValue(text[2]);
  const int low = hexDigitValue(text[3]);
  // "\x4A" gives 4 * 16 + 10 = 74.
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

TextLines::TextLines(std::string_view text) : text_(text) {
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text_.starts_with(kByteOrderMark)) start_ = kByteOrderMark.size();
}

bool TextLines::next(std::string_view& line) {
  if (start_ >= text_.size()) return false;
  size_t end = text_.find('\n', start_);
  if (end == std::string_view::npos) end = text_.size();
  line = text_.substr(start_, end - start_);
  // Steps past the newline, so "a\n" is one line with no empty one after it. Without a final
  // newline this lands beyond the end, which the first test accepts.
  start_ = end + 1;
  ++number_;
  return true;
}

void TextMessages::error(int line, const std::string& text) {
  // The closing line makes the list one longer than the cap, so later errors match neither branch
  // and it appears once.
  if (errors_.size() < kMaxMessages)
    errors_.push_back(std::string(file_) + ":" + std::to_string(line) + ": " + text);
  else if (errors_.size() == kMaxMessages)
    errors_.push_back(std::string(file_) + ": too many errors, the rest are not shown");
}

void TextMessages::warning(int line, const std::string& text) {
  if (warnings_ && warnings_->size() < kMaxMessages)
    warnings_->push_back(std::string(file_) + ":" + std::to_string(line) + ": warning: " + text);
}
