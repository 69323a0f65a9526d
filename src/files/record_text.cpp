/*
 * Prints party, monster and extras files as "field: value" lines under headings, and builds the
 * bytes back from such text. Printing copies each record out of the file and runs it through the
 * field table for its type. Reading goes line by line: the first line with content settles the
 * kind and creates the parser, a heading chooses a record, and the field lines below write into it
 * until the next heading. Once the kind is known, errors are gathered over the whole text, and
 * bytes are returned only when there are none. The kind, name and size helpers serve the JSON form
 * too.
 */
#include "files/record_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>

#include "files/record_fields.h"
#include "files/text_scan.h"
#include "rules/tables.h"

namespace {

// Gives the value in the form store() reads back: numbers in decimal, and events as decimals with
// a blank between them, so the bytes 3 and 7 give "3 7". An events field with nothing in use gives
// an empty string.
std::string valueText(const uint8_t* record, const FieldSpec& f) {
  const uint8_t* p = record + f.offset;
  switch (f.type) {
    case FieldType::Text:
      return printableField(reinterpret_cast<const char*>(p), f.size);
    case FieldType::Number:
      return std::to_string(readInt16(p));
    case FieldType::Byte:
      return std::to_string(*p);
    case FieldType::Events: {
      std::string out;
      for (size_t i = 0; i < usedLength(p, f.size); ++i) {
        if (!out.empty()) out += ' ';
        out += std::to_string(p[i]);
      }
      return out;
    }
  }
  return {};
}

// An empty value leaves no blank behind the colon, so the line ends in "name:".
std::string line(const char* field, const std::string& value) {
  std::string out = "  ";
  out += field;
  out += ':';
  if (!value.empty()) {
    out += ' ';
    out += value;
  }
  out += '\n';
  return out;
}

// `record` must point at the struct the table describes, since the table's offsets are applied to
// that address.
template <size_t N>
std::string fieldsText(const void* record, const FieldSpec (&fields)[N]) {
  const auto* bytes = static_cast<const uint8_t*>(record);
  std::string out;
  for (const FieldSpec& f : fields) out += line(f.name, valueText(bytes, f));
  return out;
}

// --- Reading the text back ---------------------------------------------------

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlankChar(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlankChar(s.back())) s.remove_suffix(1);
  return s;
}

// The words are views into `s`, so the text behind it must outlive them. A string of blanks gives
// no words.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isBlankChar(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !isBlankChar(s[i])) ++i;
    // Blanks at the end of the text leave `start` at its end, and without this test they would add
    // an empty word.
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// The block the field lines below a heading go into. After a bad heading
// the fields are still checked, but land in a scratch record.
struct Block {
  std::string what;  // "slot 3", "trigger 0": names the block in messages
  // Points into the parser's image_ or scratch_ and is not owned here. Neither buffer is resized
  // while lines are read, so the pointer holds from one line to the next.
  uint8_t* record = nullptr;
  // Null until the first heading, good or bad, which is how field() knows that no block has begun.
  const FieldSpec* fields = nullptr;
  size_t fieldCount = 0;
  bool markedEmpty = false;
  std::map<size_t, int> seen;  // field index -> line it was given on
};

// Keeps one block open at a time: heading() replaces it and field() writes through it, so the
// lines must arrive in the order of the text. block_.record may point into the parser's own
// scratch_, so a copied or moved parser would write into the old one; it is therefore built in
// place and stays there.
class Parser {
 public:
  Parser(RecordFileKind kind, TextMessages& messages)
      : kind_(kind), messages_(messages), image_(recordFileSize(kind), 0) {}

  // The line must hold at least one word, as w[0] is read without a test. The caller sees to that
  // by skipping blank lines.
  void takeLine(int number, std::string_view text) {
    const std::vector<std::string_view> w = words(text);
    const std::string_view head = w[0];
    if (head == "slot" || head == "trigger" || head == "modifier") {
      heading(number, w);
      return;
    }
    // The first colon splits the line, so a value may hold colons of its own: "name: A: B" gives
    // the value "A: B".
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
      error(number, "expected \"field: value\" or a heading such as " + exampleHeading() +
                        ", not " + quotedForMessage(text));
      return;
    }
    // Blanks at the ends of a value are dropped here. One that belongs to the stored text has to
    // be written as an escape, such as \x20.
    field(number, trimmed(text.substr(0, colon)), trimmed(text.substr(colon + 1)));
  }

  std::vector<uint8_t> take() { return std::move(image_); }

  // The records of an extras file the program carries along but never
  // shows, counts down or sums: trigger 8 and modifier 12. Their bytes are
  // built all the same, so that show and build go on giving back the very
  // file; holding anything, they are warned about.
  void warnUnusedRecords() {
    if (kind_ != RecordFileKind::Extras) return;
    // `key` must be made the way heading() makes it, or the lookup below finds nothing. A spare
    // record without a heading, or with nothing but zeros in it, is passed over.
    struct Unused {
      int key;
      size_t offset, size;
      const char* what;
    } const unused[] = {
        {100 + kUsedTriggers, kTriggerTableOffset + kUsedTriggers * sizeof(Trigger),
         sizeof(Trigger),
         "the program never shows or counts down this trigger (it uses triggers 0-7); "
         "its bytes are kept"},
        {200 + kUsedModifiers, kModifierTableOffset + kUsedModifiers * sizeof(Modifier),
         sizeof(Modifier),
         "the program never applies or counts down this modifier (it uses modifiers 0-11); "
         "its bytes are kept"},
    };
    std::vector<std::pair<int, std::string>> warnings;  // in line order, as the errors
    for (const Unused& u : unused) {
      const auto seen = blocksSeen_.find(u.key);
      if (seen == blocksSeen_.end()) continue;
      const auto begin = image_.begin() + static_cast<long>(u.offset);
      if (std::all_of(begin, begin + static_cast<long>(u.size), [](uint8_t b) { return b == 0; }))
        continue;
      // Trigger keys lie below 200 and modifier keys from 200 up, so the key alone tells which
      // word to print.
      const bool trigger = u.key < 200;
      warnings.emplace_back(seen->second,
                            std::string(trigger ? "trigger " : "modifier ") +
                                std::to_string(trigger ? kUsedTriggers : kUsedModifiers) + ": " +
                                u.what);
    }
    // Pairs sort by line first, so a modifier block that stands above the trigger block is also
    // warned about first.
    std::sort(warnings.begin(), warnings.end());
    for (const auto& [line, text] : warnings) messages_.warning(line, text);
  }

 private:
  void error(int line, const std::string& text) { messages_.error(line, text); }

  std::string fileOfKind() const {
    return std::string(kind_ == RecordFileKind::Extras ? "an " : "a ") + recordKindName(kind_) +
           " file";
  }

  std::string exampleHeading() const {
    return kind_ == RecordFileKind::Extras  ? "\"trigger 0\" or \"modifier 0\""
           : kind_ == RecordFileKind::Party ? "\"slot 0\""
                                            : "\"slot 10\"";
  }

  // Starts a block; a bad heading starts a scratch block.
  void heading(int number, const std::vector<std::string_view>& w) {
    // Done before the checks, so that whichever of them returns early leaves the block on a
    // cleared scratch record.
    scratch_.fill(0);
    block_ = Block{};
    block_.record = scratch_.data();
    const std::string_view head = w[0];
    const bool isSlot = head == "slot";
    // The heading's word picks the table even where this kind of file has no such block, so the
    // lines below are still checked against fitting field names.
    if (isSlot) {
      block_.fields = kCombatantFields;
      block_.fieldCount = std::size(kCombatantFields);
    } else if (head == "trigger") {
      block_.fields = kTriggerFields;
      block_.fieldCount = std::size(kTriggerFields);
    } else {
      block_.fields = kModifierFields;
      block_.fieldCount = std::size(kModifierFields);
    }
    block_.what = "this " + std::string(head);
    // True for the two mismatches: a slot in an extras file, and a trigger or modifier in a party
    // or monster file.
    if (isSlot != (kind_ != RecordFileKind::Extras)) {
      error(number, fileOfKind() + " has no " + std::string(head) + " blocks; its headings are " +
                        exampleHeading());
      return;
    }
    if (w.size() < 2) {
      error(number, std::string(head) + ": the number is missing");
      return;
    }
    long long index = 0;
    if (isSlot && w[1].size() == 1 && isSlotId(w[1][0])) {
      index = slotFromId(w[1][0]);  // the ID, or a party slot's number
    } else if (!parseDecimal(w[1], index)) {
      error(number, std::string(head) + ": " + quotedForMessage(w[1]) + " is not a number" +
                        (isSlot ? " or an ID" : ""));
      return;
    }
    block_.what = std::string(head) + " " + std::string(w[1]);
    // `next` steps over the optional words, first the ID in brackets and then "empty". For "slot 1
    // (1) empty" it goes from 2 to 3 to 4 and meets the end. In "slot 1 empty (1)" the last word
    // is left over and is reported.
    size_t next = 2;
    if (isSlot && next < w.size() && w[next].size() == 3 && w[next][0] == '(' &&
        w[next][2] == ')') {
      // The index has not been held against the file's range yet, so idFromSlot is asked only
      // about numbers that are slots at all. Others pass here and are refused by the range check
      // below.
      if (index >= 0 && index < kSlotCount && w[next][1] != idFromSlot(static_cast<int>(index))) {
        error(number, block_.what + " has the ID (" + idFromSlot(static_cast<int>(index)) +
                          "), not " + quotedForMessage(w[next]));
        return;
      }
      ++next;
    }
    if (isSlot && next < w.size() && w[next] == "empty") {
      block_.markedEmpty = true;
      ++next;
    }
    if (next < w.size()) {
      error(number,
            block_.what + ": unexpected " + quotedForMessage(w[next]) + " after the heading");
      return;
    }
    long long first = 0, last = 0;
    if (isSlot) {
      first = kind_ == RecordFileKind::Party ? kFirstPartySlot : kFirstMonsterSlot;
      last = kind_ == RecordFileKind::Party ? kLastPartySlot : kLastMonsterFileSlot;
    } else if (head == "trigger") {
      last = kTriggerCount - 1;
    } else {
      last = kModifierCount - 1;
    }
    if (index < first || index > last) {
      std::string range = std::to_string(first) + "-" + std::to_string(last);
      if (isSlot && kind_ == RecordFileKind::Monster) range += " (A-T; monster U is never stored)";
      error(number, block_.what + " is out of range: " + fileOfKind() + " holds " +
                        std::string(head) + "s " + range);
      return;
    }
    // Counted from the file's first slot, which is record 0. For triggers and modifiers `first` is
    // 0 and the index is used as it is.
    const size_t at = static_cast<size_t>(index - first);
    const size_t offset = isSlot              ? at * sizeof(Combatant)
                          : head == "trigger" ? kTriggerTableOffset + at * sizeof(Trigger)
                                              : kModifierTableOffset + at * sizeof(Modifier);
    // One map for the three sorts of block: trigger 2 becomes 102 and modifier 2 becomes 202.
    // warnUnusedRecords relies on the same numbers, so change both together.
    const int key = (isSlot ? 0 : head == "trigger" ? 100 : 200) + static_cast<int>(index);
    // A repeated heading stays on the scratch record, so its fields cannot overwrite those of the
    // first block.
    if (const auto it = blocksSeen_.find(key); it != blocksSeen_.end()) {
      error(number,
            block_.what + " is given twice (first on line " + std::to_string(it->second) + ")");
      return;
    }
    blocksSeen_[key] = number;
    // From here on the field lines write into the file's image; a heading refused above does not
    // get this far.
    block_.record = image_.data() + offset;
  }

  void field(int number, std::string_view name, std::string_view value) {
    // Tested before the block is looked at, so the round number may stand above the first heading
    // or below one. Even inside a trigger block it goes to the start of the file.
    if (kind_ == RecordFileKind::Extras && equalsFolded(name, kRoundNumberField)) {
      if (roundNumberLine_ != 0) {
        error(number, std::string(kRoundNumberField) + ": given twice (first on line " +
                          std::to_string(roundNumberLine_) + ")");
        return;
      }
      // Noted before the value is checked, so a second line is a repeat even if the first one was
      // refused.
      roundNumberLine_ = number;
      static const FieldSpec kRound{kRoundNumberField, 0, sizeof(int16_t), FieldType::Number};
      store(number, kRound, image_.data(), value);
      return;
    }
    if (!block_.fields) {
      error(number,
            quotedForMessage(name) + " stands before any heading such as " + exampleHeading());
      return;
    }
    // The index found here is also the key in `seen`. As letter case is ignored, "Level" and
    // "level" count as the same field.
    size_t index = 0;
    while (index < block_.fieldCount && !equalsFolded(block_.fields[index].name, name)) ++index;
    if (index == block_.fieldCount) {
      error(number, "unknown field " + quotedForMessage(name) + " in " + block_.what +
                        " (\"skirmora-data show\" lists the field names)");
      return;
    }
    const FieldSpec& f = block_.fields[index];
    if (const auto it = block_.seen.find(index); it != block_.seen.end()) {
      error(number, std::string(f.name) + ": given twice in " + block_.what + " (first on line " +
                        std::to_string(it->second) + ")");
      return;
    }
    block_.seen[index] = number;
    store(number, f, block_.record, value);
  }

  void store(int number, const FieldSpec& f, uint8_t* record, std::string_view value) {
    const std::string label = std::string(f.name) + ": ";
    switch (f.type) {
      case FieldType::Text: {
        std::string bytes, why;
        if (!decodeText(value, bytes, why)) {
          error(number, label + why);
          return;
        }
        // A block marked empty passes its name along, and a text that would give the empty slot a
        // name is then refused.
        if (const std::string refused =
                storeTextField(f, record, bytes, block_.markedEmpty ? block_.what : "");
            !refused.empty())
          error(number, label + refused);
        return;
      }
      case FieldType::Number:
      case FieldType::Byte: {
        const auto [min, max] = fieldRange(f);
        long long v = 0;
        std::string why;
        // The parsed number reaches the record only after it has passed the field's own range,
        // which differs between Number and Byte fields as fieldRange decides.
        if (!parseNumberInRange(value, min, max, v, why)) {
          error(number, label + why);
          return;
        }
        storeNumberField(f, record, v);
        return;
      }
      case FieldType::Events: {
        const std::vector<std::string_view> numbers = words(value);
        // The count is checked before the loop, which writes `events` by index.
        if (const std::string refused = eventCountError(f, numbers.size()); !refused.empty()) {
          error(number, label + refused);
          return;
        }
        // Gathered first and copied at the end, so one bad byte leaves the whole field unwritten:
        // "3 300" reports 300 and does not store the 3 either.
        std::array<uint8_t, sizeof(Combatant::xpEvents)> events{};
        for (size_t i = 0; i < numbers.size(); ++i) {
          long long v = 0;
          if (!parseDecimal(numbers[i], v) || v < 0 || v > 255) {
            error(number, label + quotedForMessage(numbers[i]) + " is not an event byte 0..255");
            return;
          }
          events[i] = static_cast<uint8_t>(v);
        }
        std::memcpy(record + f.offset, events.data(), numbers.size());
        return;
      }
    }
  }

  RecordFileKind kind_;
  TextMessages& messages_;
  std::vector<uint8_t> image_;
  // Trigger and modifier fields land here too after a bad heading, so neither of those records may
  // grow larger than a Combatant.
  std::array<uint8_t, sizeof(Combatant)> scratch_{};
  Block block_;
  std::map<int, int> blocksSeen_;  // block key -> line of its heading
  // 0 as long as no line has given the round number.
  int roundNumberLine_ = 0;
};

}  // namespace

// Works as long as the three sizes differ; if two were equal, the kind tested first would win.
std::optional<RecordFileKind> recordKindForSize(size_t size) {
  if (size == static_cast<size_t>(kPartyImageSize)) return RecordFileKind::Party;
  if (size == static_cast<size_t>(kMonsterImageSize)) return RecordFileKind::Monster;
  if (size == static_cast<size_t>(kExtrasImageSize)) return RecordFileKind::Extras;
  return std::nullopt;
}

std::optional<RecordFileKind> recordKindFromName(std::string_view name) {
  if (equalsFolded(name, "party")) return RecordFileKind::Party;
  if (equalsFolded(name, "monster")) return RecordFileKind::Monster;
  if (equalsFolded(name, "extras")) return RecordFileKind::Extras;
  return std::nullopt;
}

// The last four characters decide, letter case ignored. Shorter names are turned away first,
// because size() - 4 would wrap round.
std::optional<RecordFileKind> recordKindForFileName(std::string_view name) {
  if (name.size() < 4) return std::nullopt;
  const std::string_view extension = name.substr(name.size() - 4);
  if (equalsFolded(extension, ".pty")) return RecordFileKind::Party;
  if (equalsFolded(extension, ".mon")) return RecordFileKind::Monster;
  if (equalsFolded(extension, ".xta")) return RecordFileKind::Extras;
  return std::nullopt;
}

const char* recordKindName(RecordFileKind kind) {
  switch (kind) {
    case RecordFileKind::Party:
      return "party";
    case RecordFileKind::Monster:
      return "monster";
    case RecordFileKind::Extras:
      return "extras";
  }
  return "?";
}

// Both builders make an image of this length and both printers insist on it, so a file that was
// built can also be printed.
size_t recordFileSize(RecordFileKind kind) {
  switch (kind) {
    case RecordFileKind::Party:
      return kPartyImageSize;
    case RecordFileKind::Monster:
      return kMonsterImageSize;
    case RecordFileKind::Extras:
      return kExtrasImageSize;
  }
  return 0;
}

// The first byte of the name alone decides whether a slot is empty. With nothing left in it, such
// a slot is a single line like "slot 1 (1) empty"; otherwise its fields follow that heading, and
// the parser reads either form.
std::string combatantText(const Combatant& c, int slot) {
  std::string out = "slot " + std::to_string(slot) + " (" + idFromSlot(slot) + ")";
  if (c.name[0] != 0) return out + "\n" + fieldsText(&c, kCombatantFields);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&c);
  out += " empty\n";
  // Stale figures of an empty slot are bytes of the file like any others.
  if (usedLength(bytes, sizeof c) != 0) out += fieldsText(&c, kCombatantFields);
  return out;
}

std::string triggerText(const Trigger& t, int index) {
  return "trigger " + std::to_string(index) + "\n" + fieldsText(&t, kTriggerFields);
}

std::string modifierText(const Modifier& m, int index) {
  return "modifier " + std::to_string(index) + "\n" + fieldsText(&m, kModifierFields);
}

std::string recordFileText(std::span<const uint8_t> bytes, RecordFileKind kind) {
  if (bytes.size() != recordFileSize(kind)) return {};
  std::string out = std::string("kind: ") + recordKindName(kind) + "\n";
  switch (kind) {
    case RecordFileKind::Party:
    case RecordFileKind::Monster: {
      int firstSlot = kind == RecordFileKind::Party ? kFirstPartySlot : kFirstMonsterSlot;
      size_t count = bytes.size() / sizeof(Combatant);
      for (size_t i = 0; i < count; ++i) {
        Combatant c;
        // Copied into a local struct and not read through a cast pointer, since a span of bytes
        // promises no alignment for a Combatant.
        std::memcpy(&c, bytes.data() + i * sizeof c, sizeof c);
        out += combatantText(c, firstSlot + static_cast<int>(i));
      }
      break;
    }
    case RecordFileKind::Extras: {
      out += std::string(kRoundNumberField) + ": " + std::to_string(readInt16(bytes.data())) + "\n";
      // Runs over the spare records too, so that a text built again gives back their bytes.
      for (int i = 0; i < kTriggerCount; ++i) {
        Trigger t;
        std::memcpy(&t, bytes.data() + kTriggerTableOffset + i * sizeof t, sizeof t);
        out += triggerText(t, i);
      }
      for (int i = 0; i < kModifierCount; ++i) {
        Modifier m;
        std::memcpy(&m, bytes.data() + kModifierTableOffset + i * sizeof m, sizeof m);
        out += modifierText(m, i);
      }
      break;
    }
  }
  return out;
}

RecordBuild buildRecordFileFromText(std::string_view text, std::optional<RecordFileKind> kind,
                                    std::string_view fileName) {
  RecordBuild out;
  TextMessages messages(fileName, out.errors, &out.warnings);
  // Optional because a parser needs the kind, which is known no earlier than the first line with
  // content. Whether it exists also tells the loop if that line has passed.
  std::optional<Parser> parser;
  TextLines lines(text);
  std::string_view raw;
  while (lines.next(raw)) {
    const int number = lines.number();
    const std::string_view content = trimmed(raw);
    // A # makes a comment only at the start of a line; further on it belongs to the value.
    if (content.empty() || content[0] == '#') continue;

    const bool kindLine = content.substr(0, 5) == "kind:";
    if (!parser) {
      if (kindLine) {
        const std::string_view named = trimmed(content.substr(5));
        const std::optional<RecordFileKind> said = recordKindFromName(named);
        if (!said) {
          messages.error(number,
                         "kind: " + quotedForMessage(named) + " is not party, monster or extras");
          return out;
        }
        if (kind && *kind != *said) {
          messages.error(number, std::string("kind: the text is a ") + recordKindName(*said) +
                                     " file, the output a " + recordKindName(*kind) + " file");
          return out;
        }
        kind = said;
      } else if (!kind) {
        messages.error(number,
                       "the first line must say the kind: \"kind: party\", \"kind: monster\" or "
                       "\"kind: extras\"");
        return out;
      }
      out.kind = *kind;
      parser.emplace(*kind, messages);
      // When the caller has given the kind, the first line may already be a heading or a field,
      // and it goes on to the parser below.
      if (kindLine) continue;
    } else if (kindLine) {
      messages.error(number, "kind: only the first line may say the kind");
      continue;
    }
    parser->takeLine(number, content);
  }
  // Blank lines and comments do not create a parser. A text with nothing but its kind line does,
  // and it builds a file of zeros.
  if (!parser) {
    messages.error(std::max(lines.number(), 1), "the text is empty: nothing to build");
    return out;
  }
  out.ok = !messages.anyError();
  if (!out.ok) return out;
  // Has to come before take(), which moves away the image it looks at. A text with errors has
  // returned by now and gets no such warnings.
  parser->warnUnusedRecords();
  out.bytes = parser->take();
  return out;
}
