/*
 * Moves values between program variables and the text a user edits. formatFieldValue fills an edit
 * buffer, acceptTypedKey filters keys, the buffer functions shift and clear characters, and
 * storeFieldValue converts the text back into the variable. The field type code picks the
 * conversion in both directions, so the type must match the variable behind the untyped pointer.
 * The functions keep no state between calls.
 */
#include "ui/form.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

const char* skipBlanks(const char* p) {
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Relies on the order of the codes: editable types run from 1 to 5, sentinels are negative and
// read-only types start at 6. A new editable type has to fall inside that range or it will never
// be stored.
bool isProtectedOrSentinel(int16_t type) { return type < FIELD_INT || type > FIELD_DOUBLE; }

// Copies at most `limit` chars of `src`, stopping at its first NUL.
void copyBounded(char* out, const char* src, int limit) {
  // The terminator comes on top of the limit, so the target needs limit + 1 bytes.
  int n = 0;
  while (n < limit && src[n] != '\0') {
    out[n] = src[n];
    ++n;
  }
  out[n] = '\0';
}

}  // namespace

int16_t textToInt16(const char* text) {
  const char* p = skipBlanks(text);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // Working modulo 2^16 gives the low 16 bits of any length of digits
  // without overflow.
  uint16_t value = 0;
  for (; isDigit(*p); ++p)
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
  // Negation wraps as well: "-5" gives 0 - 5 = 65531 in 16 bits, which reads as -5 when signed.
  if (negative) value = static_cast<uint16_t>(0u - value);
  return static_cast<int16_t>(value);
}

double textToDouble(const char* text) {
  const char* p = skipBlanks(text);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // Only digits and one point: the typed-key filter lets nothing else in,
  // and a formatted "inf" or "nan" is not a number the user typed.
  const char* start = p;
  bool point = false;
  while (isDigit(*p) || (*p == '.' && !point)) {
    if (*p == '.') point = true;
    ++p;
  }
  double value = 0.0;
  // Only the span scanned above is converted, so "1.5.2" gives 1.5. A second sign ends the scan at
  // once, which makes "--5" an empty span and the result 0.
  auto result = std::from_chars(start, p, value, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
  // No digits (nothing, or a lone "."): plain zero, never a negative zero
  // that a narrow field would show as "-0.".
  else if (result.ec != std::errc())
    return 0.0;
  return negative ? -value : value;
}

float textToFloat(const char* text) {
  double value = textToDouble(text);
  // Only finite values are tested: an infinity from textToDouble passes through the cast below
  // unchanged.
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
    return value < 0 ? -std::numeric_limits<float>::infinity()
                     : std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

void formatFixed(double value, char* out, std::size_t outSize) {
  if (outSize == 0) return;
  // Room for the 309 integer digits of the largest double.
  char text[400];
  // A sign, 309 digits, the point and six decimals come to 317 chars, well within the buffer.
  auto result = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 6);
  std::size_t length = result.ec == std::errc() ? static_cast<std::size_t>(result.ptr - text) : 0;
  // Too long a text loses its right end without rounding: 1234.5 with outSize 6 becomes "1234.".
  if (length > outSize - 1) length = outSize - 1;
  std::memcpy(out, text, length);
  out[length] = '\0';
}

int editWidth(int width) {
  if (width < 0) return 0;
  return width > kEditBufferSize ? kEditBufferSize : width;
}

void formatFieldValue(int16_t type, const void* data, int width, char* out) {
  // Cleared before any early return, so a null pointer or an unknown type still leaves a valid
  // empty text.
  std::memset(out, 0, kEditBufferBytes);
  const int limit = editWidth(width);
  if (!data) return;
  char text[kEditBufferBytes] = {};
  switch (type) {
    case FIELD_INT:
    case FIELD_INT_RO: {
      int16_t value;
      std::memcpy(&value, data, sizeof value);
      std::snprintf(text, sizeof text, "%d", value);
      break;
    }
    case FIELD_FLOAT:
    case FIELD_FLOAT_RO: {
      float value;
      std::memcpy(&value, data, sizeof value);
      formatFixed(value, text, sizeof text);
      break;
    }
    case FIELD_DOUBLE:
    case FIELD_DOUBLE_RO: {
      double value;
      std::memcpy(&value, data, sizeof value);
      formatFixed(value, text, sizeof text);
      break;
    }
    case FIELD_TEXT:
    case FIELD_UPPER:
    case FIELD_TEXT_RO:
      copyBounded(text, static_cast<const char*>(data), limit);
      break;
    default:
      return;
  }
  // The width cuts characters and does not round: 2.75 in a width of 3 shows as "2.7", and storing
  // that text back gives 2.7.
  copyBounded(out, text, limit);
}

void storeFieldValue(int16_t type, void* data, int width, const char* buffer) {
  if (!data || isProtectedOrSentinel(type)) return;
  switch (type) {
    case FIELD_INT: {
      int16_t value = textToInt16(buffer);
      std::memcpy(data, &value, sizeof value);
      break;
    }
    case FIELD_FLOAT: {
      float value = textToFloat(buffer);
      std::memcpy(data, &value, sizeof value);
      break;
    }
    case FIELD_DOUBLE: {
      double value = textToDouble(buffer);
      std::memcpy(data, &value, sizeof value);
      break;
    }
    case FIELD_TEXT:
    case FIELD_UPPER: {
      char* dest = static_cast<char*>(data);
      const int limit = editWidth(width);
      int n = 0;
      for (; n < limit && buffer[n] != '\0'; ++n) dest[n] = buffer[n];
      // Clears what remains of a longer old text: "SAM" over "FRODO" in a width of 5 leaves two
      // NULs after the M.
      for (; n < limit; ++n) dest[n] = '\0';
      break;
    }
    default:
      break;
  }
}

bool acceptTypedKey(int16_t type, int key, char* out) {
  // Must come before the cast to char, which keeps only the low 8 bits: a key code of 304 would
  // otherwise pass as 48, the digit 0.
  if (key < 0 || key > 255) return false;
  char c = static_cast<char>(key);
  switch (type) {
    case FIELD_INT:
      // Checks the character and not its place, so "1-2" can be typed; textToInt16 then stops at
      // the second sign and gives 1.
      if (!isDigit(c) && c != '+' && c != '-') return false;
      break;
    case FIELD_FLOAT:
    case FIELD_DOUBLE:
      if (!isDigit(c) && c != '+' && c != '-' && c != '.') return false;
      break;
    case FIELD_TEXT:
      if (key < 32 || key > 126) return false;
      break;
    case FIELD_UPPER:
      if (key < 32 || key > 126) return false;
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      break;
    default:
      return false;
  }
  *out = c;
  return true;
}

char shownChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 32 && u <= 126 ? c : '?';
}

void bufferInsertBlank(char* buffer, int width, int pos) {
  width = editWidth(width);
  if (pos < 0 || pos >= width) return;
  // Moves width - pos - 1 chars, so nothing is written past the field. "ABC" in a width of 5 with
  // pos 1 becomes "A BC".
  std::memmove(buffer + pos + 1, buffer + pos, static_cast<std::size_t>(width - pos - 1));
  buffer[pos] = ' ';
}

void bufferDeleteAt(char* buffer, int width, int pos) {
  width = editWidth(width);
  if (pos < 0 || pos >= width) return;
  std::memmove(buffer + pos, buffer + pos + 1, static_cast<std::size_t>(width - pos - 1));
  // The move leaves a copy of the last character behind, which has to be emptied or it would show
  // twice.
  buffer[width - 1] = '\0';
}

void bufferEraseToEnd(char* buffer, int width, int pos) {
  width = editWidth(width);
  if (pos < 0 || pos >= width) return;
  std::memset(buffer + pos, 0, static_cast<std::size_t>(width - pos));
}

void bufferClearPastText(char* buffer) {
  std::size_t length = std::strlen(buffer);
  // Clears to the end of the whole buffer, not just the field's width. With "AB", a NUL and then
  // "C", the stray C goes and "AB" stays.
  std::memset(buffer + length, 0, kEditBufferBytes - length);
}
