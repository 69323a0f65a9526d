/*
 * Moves single fields between a record's bytes and their text or number form. FieldSpec supplies
 * offset and size; the stores write straight into the caller's record, which must be large enough
 * for them. Text going out passes through printableField, and decodeText reverses its escapes
 * before storeTextField checks the length.
 */
#include "files/record_fields.h"

#include <cstdio>
#include <cstring>

#include "files/text_scan.h"

int16_t readInt16(const uint8_t* p) {
  int16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

size_t usedLength(const uint8_t* p, size_t size) {
  while (size > 0 && p[size - 1] == 0) --size;
  return size;
}

std::string printableField(const char* field, size_t size) {
  const size_t length = usedLength(reinterpret_cast<const uint8_t*>(field), size);
  std::string out;
  for (size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(field[i]);
    // Blanks at the ends are escaped so that trimming cannot lose them; zeros inside the used
    // length are kept. The bytes of " a", 0, "b", 0, 0 become \x20a\x00b.
    const bool edge = i == 0 || i + 1 == length;
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7F && !(c == ' ' && edge)) {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

bool decodeText(std::string_view value, std::string& out, std::string& error) {
  out.clear();
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    if (i + 1 < value.size() && value[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (const int byte = hexEscapeAt(value.substr(i)); byte >= 0) {
      out += static_cast<char>(byte);
      // Three here and one from the loop step over the four characters of \xNN.
      i += 3;
    } else {
      error = "unknown escape; use \\\\ or \\xNN";
      return false;
    }
  }
  return true;
}

std::string storeTextField(const FieldSpec& f, uint8_t* record, const std::string& bytes,
                           const std::string& emptySlot) {
  if (bytes.size() > f.size)
    return std::to_string(bytes.size()) + " bytes, at most " + std::to_string(f.size) + " fit";
  if (!emptySlot.empty() && std::strcmp(f.name, "name") == 0 && !bytes.empty() && bytes[0] != 0)
    return emptySlot + " is marked empty, so its name must be left out or start with \\x00";
  // Copies just the given bytes; the rest of the field keeps what the record already held.
  std::memcpy(record + f.offset, bytes.data(), bytes.size());
  return "";
}

std::pair<long long, long long> fieldRange(const FieldSpec& f) {
  return f.type == FieldType::Byte ? std::pair{0LL, 255LL} : std::pair{-32768LL, 32767LL};
}

void storeNumberField(const FieldSpec& f, uint8_t* record, long long value) {
  uint8_t* p = record + f.offset;
  if (f.type == FieldType::Byte) {
    *p = static_cast<uint8_t>(value);
    return;
  }
  // Low byte first, whatever the host's order: -2 is 0xFFFE and is stored as FE FF.
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(value));
  p[0] = static_cast<uint8_t>(u & 0xFF);
  p[1] = static_cast<uint8_t>(u >> 8);
}

std::string eventCountError(const FieldSpec& f, size_t count) {
  if (count <= f.size) return "";
  return std::to_string(count) + " numbers, at most " + std::to_string(f.size) + " fit";
}
