/*
 * Formats, escapes and decodes text without fixed-size output buffers. The two UTF-8 functions
 * work in order: utf8SequenceLength checks the bytes, and only a nonzero length from it may go to
 * utf8CodePoint, which checks nothing itself.
 */
#include "model/format_text.h"

#include <cstdarg>
#include <cstdio>

std::string formatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out;
  if (length > 0) {
    out.resize(static_cast<size_t>(length));
    // The extra byte is for the terminator, which lands on the string's own NUL: "abc" has length
    // 3 and passes 4.
    std::vsnprintf(out.data(), out.size() + 1, format, again);
  }
  va_end(again);
  return out;
}

std::string escapedBytes(std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x20 && b < 0x7f) {
      out += ch;
      continue;
    }
    out += "\\x";
    // High half first: byte 0x1B becomes \x1B. A backslash in the input is printable and stays
    // single.
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
  return out;
}

size_t utf8SequenceLength(std::string_view bytes, size_t at) {
  if (at >= bytes.size()) return 0;
  const auto b = static_cast<unsigned char>(bytes[at]);
  if (b < 0x80) return 1;
  // The lead byte gives the length and the range of the second byte; the
  // narrowed ranges after E0, ED, F0 and F4 shut out the overlong forms,
  // the surrogates and the codes past U+10FFFF.
  size_t length = 0;
  unsigned low = 0x80, high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (bytes.size() - at < length) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto c = static_cast<unsigned char>(bytes[at + k]);
    if (c < low || c > high) return 0;
    // Only the second byte has a narrowed range: E0 80 80 fails because 80 is below A0.
    low = 0x80;
    high = 0xBF;
  }
  return length;
}

char32_t utf8CodePoint(std::string_view bytes, size_t at, size_t length) {
  const auto b = static_cast<unsigned char>(bytes[at]);
  char32_t code = length == 1   ? b
                  : length == 2 ? (b & 0x1Fu)
                  : length == 3 ? (b & 0x0Fu)
                                : (b & 0x07u);
  // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
  for (size_t k = 1; k < length; ++k)
    code = (code << 6) | (static_cast<unsigned char>(bytes[at + k]) & 0x3Fu);
  return code;
}
