/*
 * Converts rule tables between their packed binary rows and an editable text form, in both
 * directions. Building expects a kind line, a column header, then one row a line; a Scanner splits
 * each line and a row function packs its bytes. Problems are collected through one Builder, so a
 * single pass can report many, and any error leaves no bytes. Showing copies each record out of
 * the image and prints it in the grammar the builder reads, with warnings for bytes the text does
 * not carry. The order of columns is fixed in the name arrays, the row functions and the printing
 * code, so a change to it must reach all three.
 */
#include "files/table_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "files/text_scan.h"
#include "rules/tables.h"

namespace {

// The last byte of the field is kept for the terminator, so a message must be shorter than the
// field by at least one.
constexpr size_t kMaxMessageLength = sizeof(CriticalRow::message) - 1;  // 45

// The names serve the header check, the header quoted in errors and the column named in a cell's
// error. The five armour columns start at index 2, after the range.
const std::array<const char*, 7> kAttackColumns = {"low", "high", "Pl", "Ch", "RL", "SL", "No"};
const std::array<const char*, 7> kCriticalColumns = {"low",   "high", "hits",   "apen",
                                                     "bleed", "stun", "message"};
const std::array<const char*, 11> kManeuverColumns = {"low",   "high",   "routine", "easy",
                                                      "light", "medium", "hard",    "vhard",
                                                      "xhard", "sheer",  "absurd"};

// Tests ASCII ranges directly, so the answer does not depend on the locale and bytes from 0x80 up
// are never letters.
bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Runs snprintf twice: once with no buffer to measure, then into a string of that size. The extra
// byte holds the terminator snprintf writes and is cut off at the end. A formatting failure and an
// empty result both give an empty string.
std::string format(const char* fmt, auto... args) {
  int length = std::snprintf(nullptr, 0, fmt, args...);
  if (length <= 0) return {};
  std::string out(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(out.data(), out.size(), fmt, args...);
  out.resize(static_cast<size_t>(length));
  return out;
}

template <size_t N>
std::string joinColumns(const std::array<const char*, N>& columns) {
  std::string out;
  for (const char* c : columns) {
    if (!out.empty()) out += ' ';
    out += c;
  }
  return out;
}

// Whitespace-separated tokens; "#" outside a quoted message starts a comment.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : s_(text) {}
  // A comment counts as the end, so a line holding only "# note" is treated like a blank one.
  bool atEnd() {
    skipBlanks();
    return pos_ >= s_.size() || s_[pos_] == '#';
  }
  // Stops at a blank or at '#', so "5#x" gives "5". At the end or at a comment it returns an empty
  // view without moving, so a loop must ask atEnd() first or it would never finish.
  std::string_view token() {
    skipBlanks();
    size_t start = pos_;
    while (pos_ < s_.size() && !isBlankChar(s_[pos_]) && s_[pos_] != '#') ++pos_;
    return s_.substr(start, pos_ - start);
  }
  char peek() {
    skipBlanks();
    return pos_ < s_.size() ? s_[pos_] : '\0';
  }
  // Takes everything up to '#' with inner blanks kept and trailing ones removed: "Deep cut  #
  // note" gives "Deep cut". A bare message therefore cannot contain '#'; it has to be quoted for
  // that.
  std::string_view restBeforeComment() {
    skipBlanks();
    size_t end = s_.find('#', pos_);
    if (end == std::string_view::npos) end = s_.size();
    std::string_view rest = s_.substr(pos_, end - pos_);
    pos_ = end;
    while (!rest.empty() && isBlankChar(rest.back())) rest.remove_suffix(1);
    return rest;
  }
  std::string_view raw() const { return s_; }
  // Handed out by reference so that criticalMessage can step through a quoted string itself, where
  // blanks and '#' are ordinary characters, and leave the scanner just behind the closing quote.
  size_t& pos() { return pos_; }

 private:
  void skipBlanks() {
    while (pos_ < s_.size() && isBlankChar(s_[pos_])) ++pos_;
  }
  std::string_view s_;
  size_t pos_ = 0;
};

// The tokens are views into the scanned line, not copies, so they are good only while that text
// lives.
std::vector<std::string_view> allTokens(Scanner& scanner) {
  std::vector<std::string_view> tokens;
  while (!scanner.atEnd()) tokens.push_back(scanner.token());
  return tokens;
}

// Errors and warnings land straight in the TableBuild given here, which must outlive the Builder.
class Builder : public TextMessages {
 public:
  Builder(std::string_view fileName, TableBuild& out)
      : TextMessages(fileName, out.errors, &out.warnings) {}

  // A number in [min, max], or an error naming the column.
  bool number(int line, const char* column, std::string_view token, long long min, long long max,
              long long& v) {
    std::string why;
    if (parseNumberInRange(token, min, max, v, why)) return true;
    error(line, std::string(column) + ": " + why);
    return false;
  }
};

// Stores a signed 16-bit value low byte first: -2 becomes FE FF. The caller has to check the range
// beforehand, since the casts would silently drop higher bits.
void put16(std::vector<uint8_t>& out, long long v) {
  uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
  out.push_back(static_cast<uint8_t>(u & 0xFF));
  out.push_back(static_cast<uint8_t>(u >> 8));
}

// "12", "12C", "12-", "-1", "5\x2A": hits with an optional critical.
bool attackCell(Builder& b, int line, const char* column, std::string_view cell, uint8_t& hits,
                uint8_t& crit) {
  // Finds where the number ends, past an optional sign. For "12C" it stops at 2, leaving "C"; for
  // "-1" it also stops at 2, leaving nothing. A lone "-" has a sign but no digits and is refused.
  size_t digitsEnd = 0;
  if (digitsEnd < cell.size() && (cell[0] == '-' || cell[0] == '+')) ++digitsEnd;
  size_t digitsStart = digitsEnd;
  while (digitsEnd < cell.size() && cell[digitsEnd] >= '0' && cell[digitsEnd] <= '9') ++digitsEnd;
  if (digitsEnd == digitsStart) {
    b.error(line, format("%s: ", column) + quotedForMessage(cell) +
                      " is not hits followed by an optional critical letter (e.g. 7, 12C, -1)");
    return false;
  }
  long long value = 0;
  if (!b.number(line, column, cell.substr(0, digitsEnd), -128, 127, value)) return false;
  // Hits are signed but travel as a raw byte, so -1 is stored as 0xFF and read back through the
  // int8_t field.
  hits = static_cast<uint8_t>(static_cast<int8_t>(value));

  std::string_view critText = cell.substr(digitsEnd);
  // A missing critical and an explicit "-" both store 0, which attackCellText prints as nothing.
  // So "12-" comes back as "12" with the same bytes.
  if (critText.empty() || critText == "-") {
    crit = 0;
  } else if (critText.size() == 1 && isLetter(static_cast<unsigned char>(critText[0]))) {
    crit = static_cast<uint8_t>(critText[0]);
  } else if (critText.size() == 4 && hexEscapeAt(critText) >= 0) {
    crit = static_cast<uint8_t>(hexEscapeAt(critText));
  } else {
    b.error(line, format("%s: critical ", column) + quotedForMessage(critText) +
                      " must be one letter, '-' for none, or \\xNN");
    return false;
  }
  return true;
}

// The message of a critical row: a quoted string with \" \\ \xNN escapes,
// or the rest of the line before any comment.
bool criticalMessage(Builder& b, int line, Scanner& scanner, std::string& message) {
  message.clear();
  // Only a quote as the first character selects the quoted form. Anything else, even an empty rest
  // of line, is taken as a bare message in which backslashes have no special meaning.
  if (scanner.peek() != '"') {
    message = std::string(scanner.restBeforeComment());
  } else {
    // pos is the scanner's own cursor, so the atEnd() check after the loop continues from wherever
    // this loop stops.
    std::string_view s = scanner.raw();
    size_t& pos = scanner.pos();
    ++pos;  // opening quote
    bool closed = false;
    while (pos < s.size()) {
      char c = s[pos++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\') {
        message += c;
        continue;
      }
      if (pos < s.size() && (s[pos] == '"' || s[pos] == '\\')) {
        // Here pos already stands behind the backslash. The hex case below steps back one so that
        // hexEscapeAt sees the whole escape, then skips its remaining three characters: \x41 adds
        // 'A'.
        message += s[pos++];
      } else if (const int escaped = hexEscapeAt(s.substr(pos - 1)); escaped >= 0) {
        const char byte = static_cast<char>(escaped);
        pos += 3;
        if (byte == 0) {
          b.error(line, "message: \\x00 would end the message; leave the rest out instead");
          return false;
        }
        message += byte;
      } else {
        b.error(line, "message: unknown escape; use \\\", \\\\ or \\xNN");
        return false;
      }
    }
    if (!closed) {
      b.error(line, "message: the closing quote is missing");
      return false;
    }
    // A comment may follow the closing quote, since atEnd() accepts '#'.
    if (!scanner.atEnd()) {
      b.error(line, "message: unexpected text after the closing quote");
      return false;
    }
  }
  // The terminator ends a message however it was typed: bytes after it
  // could never be shown, and a rebuild would drop them.
  if (message.find('\0') != std::string::npos) {
    b.error(line, "message: a NUL byte would end the message; leave the rest out instead");
    return false;
  }
  if (message.size() > kMaxMessageLength) {
    b.error(line,
            format("message: %zu characters, at most %zu fit", message.size(), kMaxMessageLength));
    return false;
  }
  return true;
}

// Packs low, high, then a hits and critical byte for each of the five armour columns: 2 + 5 * 2 =
// 12 bytes. With a wrong number of columns it leaves the row empty, and the caller then adds
// nothing.
void attackRow(Builder& b, int line, Scanner& scanner, std::vector<uint8_t>& row) {
  auto tokens = allTokens(scanner);
  if (tokens.size() != kAttackColumns.size()) {
    b.error(line,
            format("%zu columns; an attack row has %zu (", tokens.size(), kAttackColumns.size()) +
                joinColumns(kAttackColumns) + ")");
    return;
  }
  long long low = 0, high = 0;
  bool ok = b.number(line, "low", tokens[0], 0, 255, low);
  // The check stands to the left of "&& ok" so that it still runs after an earlier failure; the
  // other way round, only the first bad cell of a row would be reported.
  ok = b.number(line, "high", tokens[1], 0, 255, high) && ok;
  row.push_back(static_cast<uint8_t>(low));
  row.push_back(static_cast<uint8_t>(high));
  for (size_t armour = 0; armour < 5; ++armour) {
    uint8_t hits = 0, crit = 0;
    ok = attackCell(b, line, kAttackColumns[armour + 2], tokens[armour + 2], hits, crit) && ok;
    row.push_back(hits);
    row.push_back(crit);
  }
  // The range is compared only when every cell was read, so a bad number does not bring a
  // misleading second message. Equal bounds are fine, and a reversed range is a warning that does
  // not stop the build.
  if (ok && low > high) b.warning(line, "low is above high: the row never matches");
}

void criticalRow(Builder& b, int line, Scanner& scanner, std::vector<uint8_t>& row) {
  static constexpr const char* kNumbers[] = {"low", "high", "hits", "apen", "bleed", "stun"};
  std::array<std::string_view, 6> tokens;
  size_t count = 0;
  // Only the first six tokens are numbers; the rest of the line is left for criticalMessage.
  // Stopping at a quote keeps a row with too few numbers from having its message read as one of
  // them, so the error can give the true count.
  while (count < tokens.size() && !scanner.atEnd() && scanner.peek() != '"')
    tokens[count++] = scanner.token();
  if (count < tokens.size()) {
    b.error(line,
            format("%zu columns; a critical row has low high hits apen bleed stun and a message",
                   count));
    return;
  }
  std::array<long long, 6> values{};
  bool ok = true;
  for (size_t i = 0; i < tokens.size(); ++i) {
    // Only the hits column takes the word "max". It stands for 255, which showTableAsText prints
    // as "max" again; a typed 255 gives the same byte.
    if (i == 2 && equalsFolded(tokens[i], "max")) {
      values[i] = 255;
      continue;
    }
    ok = b.number(line, kNumbers[i], tokens[i], 0, 255, values[i]) && ok;
  }
  std::string message;
  ok = criticalMessage(b, line, scanner, message) && ok;
  for (long long v : values) row.push_back(static_cast<uint8_t>(v));
  size_t messageStart = row.size();
  // The zero fill supplies the terminator and clears the rest of the field. It also brings a row
  // with a bad value to full size; such a row is dropped later with all the bytes.
  row.resize(messageStart + sizeof(CriticalRow::message), 0);
  // A message that was refused as too long still arrives here, so the copy is capped to keep it
  // inside the field and its last byte 0.
  std::memcpy(row.data() + messageStart, message.data(),
              std::min(message.size(), kMaxMessageLength));
  if (ok && values[0] > values[1]) b.warning(line, "low is above high: the row never matches");
}

// Packs two 16-bit bounds, nine one-byte percentages and a padding byte: 4 + 9 + 1 = 14 bytes. The
// bounds may be negative, unlike those of the other two kinds.
void maneuverRow(Builder& b, int line, Scanner& scanner, std::vector<uint8_t>& row) {
  auto tokens = allTokens(scanner);
  if (tokens.size() != kManeuverColumns.size()) {
    b.error(line, format("%zu columns; a maneuver row has %zu (", tokens.size(),
                         kManeuverColumns.size()) +
                      joinColumns(kManeuverColumns) + ")");
    return;
  }
  long long low = 0, high = 0;
  bool ok = b.number(line, "low", tokens[0], -32768, 32767, low);
  ok = b.number(line, "high", tokens[1], -32768, 32767, high) && ok;
  put16(row, low);
  put16(row, high);
  for (size_t i = 2; i < tokens.size(); ++i) {
    long long percent = 0;
    ok = b.number(line, kManeuverColumns[i], tokens[i], 0, 255, percent) && ok;
    row.push_back(static_cast<uint8_t>(percent));
  }
  row.push_back(0);  // the unused byte
  if (ok && low > high) b.warning(line, "low is above high: the row never matches");
}

template <size_t N>
bool headerMatches(const std::vector<std::string_view>& tokens,
                   const std::array<const char*, N>& columns) {
  // The count is checked first because the loop below indexes tokens up to N.
  if (tokens.size() != N) return false;
  for (size_t i = 0; i < N; ++i)
    if (!equalsFolded(tokens[i], columns[i])) return false;
  return true;
}

std::string headerFor(TableKind kind) {
  switch (kind) {
    case TableKind::Attack:
      return joinColumns(kAttackColumns);
    case TableKind::Critical:
      return joinColumns(kCriticalColumns);
    case TableKind::Maneuver:
      return joinColumns(kManeuverColumns);
  }
  return {};
}

bool isHeader(TableKind kind, const std::vector<std::string_view>& tokens) {
  switch (kind) {
    case TableKind::Attack:
      return headerMatches(tokens, kAttackColumns);
    case TableKind::Critical:
      return headerMatches(tokens, kCriticalColumns);
    case TableKind::Maneuver:
      return headerMatches(tokens, kManeuverColumns);
  }
  return false;
}

// Bytes of a message as the text form writes them: always quoted.
std::string quotedMessage(const char* bytes, size_t length) {
  // Writes what criticalMessage can read back. Quoting always keeps leading and trailing blanks
  // and any '#', which a bare message would lose.
  std::string out = "\"";
  for (size_t i = 0; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += format("\\x%02X", c);
    }
  }
  return out + "\"";
}

std::string attackCellText(int8_t hits, char crit) {
  std::string out = format("%d", hits);
  unsigned char c = static_cast<unsigned char>(crit);
  if (c == 0) return out;
  // Any critical byte that is not a letter is written in hex, so it cannot merge with the number
  // or be taken for "none": 12 with the byte '5' prints as 12\x35, not 125, and a '-' byte prints
  // as \x2D.
  if (isLetter(c)) return out + crit;
  return out + format("\\x%02X", c);
}

}  // namespace

std::optional<TableKind> tableKindFromName(std::string_view name) {
  if (equalsFolded(name, "attack")) return TableKind::Attack;
  if (equalsFolded(name, "critical")) return TableKind::Critical;
  if (equalsFolded(name, "maneuver")) return TableKind::Maneuver;
  return std::nullopt;
}

const char* tableKindName(TableKind kind) {
  switch (kind) {
    case TableKind::Attack:
      return "attack";
    case TableKind::Critical:
      return "critical";
    case TableKind::Maneuver:
      return "maneuver";
  }
  return "?";
}

size_t tableRowSize(TableKind kind) {
  switch (kind) {
    case TableKind::Attack:
      return sizeof(AttackRow);
    case TableKind::Critical:
      return sizeof(CriticalRow);
    case TableKind::Maneuver:
      return sizeof(ManeuverRow);
  }
  // A fallback of 1 rather than 0, because showTableAsText divides by this size.
  return 1;
}

int tableRowLimit(TableKind kind) {
  switch (kind) {
    case TableKind::Attack:
      return kMaxAttackRows;
    case TableKind::Critical:
      return kMaxCriticalRows;
    case TableKind::Maneuver:
      return kMaxManeuverRows;
  }
  return 0;
}

TableBuild buildTableFromText(std::string_view text, std::string_view fileName) {
  TableBuild out;
  Builder b(fileName, out);
  // The stage only moves forward, and blank and comment lines do not advance it. Without a valid
  // kind there is no way to judge later lines, so that failure returns at once; later errors let
  // the reading go on.
  enum { WantKind, WantHeader, Rows } stage = WantKind;
  int rows = 0;
  int kindLine = 0;

  TextLines lines(text);
  std::string_view line;
  while (lines.next(line)) {
    const int lineNumber = lines.number();

    Scanner scanner(line);
    if (scanner.atEnd()) continue;  // blank or comment

    if (stage == WantKind) {
      kindLine = lineNumber;
      auto tokens = allTokens(scanner);
      if (tokens.size() != 2 || !equalsFolded(tokens[0], "kind")) {
        b.error(lineNumber,
                "the first line must be \"kind attack\", \"kind critical\" or \"kind maneuver\"");
        return out;
      }
      auto kind = tableKindFromName(tokens[1]);
      if (!kind) {
        b.error(lineNumber, "unknown kind " + quotedForMessage(tokens[1]) +
                                "; expected attack, critical or maneuver");
        return out;
      }
      out.kind = *kind;
      stage = WantHeader;
      continue;
    }

    if (stage == WantHeader) {
      // The stage advances even when the header is wrong, so there is one header error and the
      // following lines are still checked as rows. If the header was left out, the first data row
      // is the line consumed here.
      stage = Rows;
      Scanner look(line);
      if (!isHeader(out.kind, allTokens(look))) {
        b.error(lineNumber, "expected the column header \"" + headerFor(out.kind) + "\"");
        continue;
      }
      continue;
    }

    // Tested with == because rows keeps counting past the limit, so the message appears once, at
    // the first row too many. Later rows are still parsed and their own errors reported.
    if (rows == tableRowLimit(out.kind)) {
      b.error(lineNumber, format("too many rows: a%s %s table holds at most %d",
                                 out.kind == TableKind::Attack ? "n" : "", tableKindName(out.kind),
                                 tableRowLimit(out.kind)));
    }
    std::vector<uint8_t> row;
    switch (out.kind) {
      case TableKind::Attack:
        attackRow(b, lineNumber, scanner, row);
        break;
      case TableKind::Critical:
        criticalRow(b, lineNumber, scanner, row);
        break;
      case TableKind::Maneuver:
        maneuverRow(b, lineNumber, scanner, row);
        break;
    }
    ++rows;
    // A row with the wrong number of columns comes back short and is left out here, so the bytes
    // always stay a whole number of rows.
    if (row.size() == tableRowSize(out.kind) && rows <= tableRowLimit(out.kind))
      out.bytes.insert(out.bytes.end(), row.begin(), row.end());
  }

  if (stage == WantKind) {
    b.error(std::max(lines.number(), 1), "no \"kind\" line: the description is empty");
  } else if (stage == WantHeader) {
    b.error(kindLine, "the column header \"" + headerFor(out.kind) + "\" is missing");
  } else if (rows == 0 && !b.anyError()) {
    // A table with a kind and a header but no rows is still a success, with empty bytes.
    b.warning(lines.number(), "the table has no rows");
  }
  out.ok = !b.anyError();
  // Rows gathered before or after an error are thrown away, so a caller never gets a partial
  // table.
  if (!out.ok) out.bytes.clear();
  return out;
}

TableShow showTableAsText(std::span<const uint8_t> bytes, TableKind kind,
                          std::string_view fileName) {
  TableShow out;
  std::string file(fileName);
  auto warn = [&](const std::string& text) { out.warnings.push_back(file + ": warning: " + text); };

  const size_t rowSize = tableRowSize(kind);
  // Only complete rows are decoded. With 12-byte attack rows, 30 bytes make 2 rows and leave 6
  // trailing bytes, which are warned about at the end.
  const size_t whole = bytes.size() / rowSize;
  const size_t limit = static_cast<size_t>(tableRowLimit(kind));
  const size_t shown = std::min(whole, limit);

  out.text = format("kind %s\n", tableKindName(kind));
  switch (kind) {
    case TableKind::Attack:
      out.text +=
          format("%4s %4s %5s %5s %5s %5s %5s\n", "low", "high", "Pl", "Ch", "RL", "SL", "No");
      break;
    case TableKind::Critical:
      out.text += format("%4s %4s %4s %4s %5s %4s %s\n", "low", "high", "hits", "apen", "bleed",
                         "stun", "message");
      break;
    case TableKind::Maneuver:
      out.text += format("%6s %6s", "low", "high");
      for (size_t i = 2; i < kManeuverColumns.size(); ++i)
        out.text += format(" %7s", kManeuverColumns[i]);
      out.text += '\n';
      break;
  }

  for (size_t i = 0; i < shown; ++i) {
    const uint8_t* p = bytes.data() + i * rowSize;
    switch (kind) {
      case TableKind::Attack: {
        AttackRow r;
        // Copied into a local struct rather than read through a cast pointer, since a row can
        // start at any address in the byte span.
        std::memcpy(&r, p, sizeof r);
        out.text += format("%4u %4u %5s %5s %5s %5s %5s\n", r.low, r.high,
                           attackCellText(r.plateHits, r.plateCrit).c_str(),
                           attackCellText(r.chainHits, r.chainCrit).c_str(),
                           attackCellText(r.rigidHits, r.rigidCrit).c_str(),
                           attackCellText(r.softHits, r.softCrit).c_str(),
                           attackCellText(r.noneHits, r.noneCrit).c_str());
        break;
      }
      case TableKind::Critical: {
        CriticalRow r;
        std::memcpy(&r, p, sizeof r);
        // No zero in the whole field gives the full field size as length, one more than the
        // longest message allowed, which is what the next test catches. A terminator in the very
        // last byte is still a full, valid message.
        const char* end = static_cast<const char*>(std::memchr(r.message, 0, sizeof r.message));
        size_t length = end ? static_cast<size_t>(end - r.message) : sizeof r.message;
        if (length > kMaxMessageLength) {
          warn(
              format("row %zu: the message has no terminator; shown and rebuilt as its first %zu "
                     "characters",
                     i + 1, kMaxMessageLength));
          length = kMaxMessageLength;
        } else {
          bool stale = false;
          // The text ends at the terminator, so anything but 0 behind it would be lost in a
          // rebuild. The row is still shown, with one warning however many such bytes there are.
          for (size_t k = length; k < sizeof r.message; ++k) stale = stale || r.message[k] != 0;
          if (stale)
            warn(format(
                "row %zu: bytes after the message's terminator are not shown; a rebuild writes 0",
                i + 1));
        }
        std::string hits = r.hits == 255 ? std::string("max") : format("%u", r.hits);
        out.text += format("%4u %4u %4s %4u %5u %4u ", r.low, r.high, hits.c_str(),
                           r.activityPenalty, r.bleeding, r.stun) +
                    quotedMessage(r.message, length) + "\n";
        break;
      }
      case TableKind::Maneuver: {
        ManeuverRow r;
        std::memcpy(&r, p, sizeof r);
        out.text += format("%6d %6d", r.low, r.high);
        for (uint8_t percent : r.percent) out.text += format(" %7u", percent);
        out.text += '\n';
        if (r.unused != 0)
          warn(format("row %zu: the unused byte is 0x%02X; a rebuild writes 0", i + 1, r.unused));
        break;
      }
    }
  }

  if (whole > limit)
    warn(format("%zu rows past the limit of %zu are never read and not shown", whole - limit,
                limit));
  // This is separate from the row limit: a file can have both surplus rows and a broken tail, and
  // then both warnings appear.
  if (size_t trailing = bytes.size() % rowSize; trailing != 0)
    warn(format("%zu trailing bytes do not form a %zu-byte row; a rebuild drops them", trailing,
                rowSize));
  return out;
}
