// Field type codes of form tables and the size of the form edit buffer.
// Kept apart from the curses-based engine so the pure buffer helpers and
// their tests need no terminal library.
#pragma once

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
