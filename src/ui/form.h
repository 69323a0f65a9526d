// The pure half of the form engine: the field type codes of form tables,
// value conversion and formatting, the typed-key filter and the
// edit-buffer operations. Nothing here touches the screen.
//
// An edit buffer is kEditBufferSize + 1 chars. Positions past the text are
// NUL, never blanks, so the value taken from it is the text up to the
// first NUL; the extra char keeps a terminator after a full buffer.
#pragma once

#include <cstddef>
#include <cstdint>

enum FieldType : int16_t {
  FIELD_HEADER = -1,
  FIELD_END = -2,
  FIELD_INT = 1,
  FIELD_FLOAT = 2,
  FIELD_TEXT = 3,
  FIELD_UPPER = 4,
  FIELD_DOUBLE = 5,
  FIELD_INT_RO = 6,
  FIELD_FLOAT_RO = 7,
  FIELD_TEXT_RO = 8,
  FIELD_DOUBLE_RO = 9,
};

constexpr int kEditBufferSize = 80;

constexpr std::size_t kEditBufferBytes = kEditBufferSize + 1;

// Leading blanks and tabs skipped, optional sign, digits up to the first
// other character (none give 0); the value keeps its low 16 bits, so
// 65537 gives 1 and 40000 gives -25536.
int16_t textToInt16(const char* text);
// Decimal conversion independent of the locale: blanks and tabs skipped,
// optional sign, digits with at most one point. No digits give 0.
double textToDouble(const char* text);
// As textToDouble, rounded to 32 bits (out-of-range values become
// infinite rather than undefined).
float textToFloat(const char* text);

// "%f" of `value` (six decimals, '.' as the point whatever the locale).
// `out` receives at most outSize - 1 chars and a terminator.
void formatFixed(double value, char* out, std::size_t outSize);

// The field's width limited to what the edit buffer can hold (0..80).
int editWidth(int width);

// The value of a variable of field type `type` as a form shows it, cut to
// `width` chars, into `out` (kEditBufferBytes, NUL-filled past the text).
// A null `data` gives the empty text. Text variables are read up to
// `width` chars or their first NUL, whichever comes first, because a full
// text field holds no terminator.
void formatFieldValue(int16_t type, const void* data, int width, char* out);

// Stores the buffer text into the variable by type: integers and decimals
// converted, texts copied with a limit of `width` chars and the rest of
// the `width` chars NUL-filled (no terminator when the text is full).
// Protected types, sentinels and a null `data` store nothing.
void storeFieldValue(int16_t type, void* data, int width, const char* buffer);

// Whether a typed key is accepted by a field of `type`; on acceptance
// `*out` is the character to enter (upper-cased for FIELD_UPPER). Key codes
// above 255 are never accepted.
bool acceptTypedKey(int16_t type, int key, char* out);

// The character a form shows for a byte of a value or label: printable
// ASCII as itself, anything else (a tab, a control byte, a byte above 127
// from a file) as one '?', so a value never spreads beyond its columns.
char shownChar(char c);

// Buffer operations over the `width` positions of a field. They do nothing
// when `pos` is not inside the field (0 <= pos < width), as the cursor may
// stand just after a full field.
// Blank at `pos`, the rest moving right, the field's last position dropped.
void bufferInsertBlank(char* buffer, int width, int pos);
// Removes `pos`, the rest moving left, an empty position entering at the end.
void bufferDeleteAt(char* buffer, int width, int pos);
// Empties the positions from `pos` to the end of the field.
void bufferEraseToEnd(char* buffer, int width, int pos);
// Empties every position after the first empty one, dropping anything
// typed beyond a gap.
void bufferClearPastText(char* buffer);
