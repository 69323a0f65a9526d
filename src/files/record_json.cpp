/*
 * Turns the bytes of a party, monster or extras file into JSON, and builds the bytes back from
 * JSON text. Writing walks the records in file order and lets the field tables name and type the
 * values. Reading takes two passes: a SAX parse makes a tree of nodes that remember their lines,
 * then a walk over the tree checks it against the same tables and fills an image of zeros. The
 * kind has to be settled between the passes, since it sets the image's size and the members
 * allowed. The second pass collects its errors, and the bytes are handed over only when there are
 * none.
 */
#include "files/record_json.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "files/record_fields.h"
#include "files/text_scan.h"
#include "model/format_text.h"
#include "rules/tables.h"

namespace {

using OJson = nlohmann::ordered_json;

// --- Writing ------------------------------------------------------------------

template <size_t N>
void putFields(OJson& j, const uint8_t* record, const FieldSpec (&fields)[N]) {
  // ordered_json keeps members in the order they were added, so the fields follow whatever the
  // caller put in first, such as "slot" and "id". A field of the same name as one of those would
  // overwrite it.
  for (const FieldSpec& f : fields) {
    const uint8_t* p = record + f.offset;
    switch (f.type) {
      case FieldType::Text:
        // A record may hold any byte, but dump throws on a string that is not valid UTF-8, so text
        // goes in through printableField and not raw.
        j[f.name] = printableField(reinterpret_cast<const char*>(p), f.size);
        break;
      case FieldType::Number:
        j[f.name] = readInt16(p);
        break;
      case FieldType::Byte:
        j[f.name] = *p;
        break;
      case FieldType::Events: {
        OJson events = OJson::array();
        // The list ends where usedLength says. When it is read back, the bytes past its end are
        // left at 0.
        for (size_t i = 0; i < usedLength(p, f.size); ++i) events.push_back(p[i]);
        j[f.name] = events;
        break;
      }
    }
  }
}

// --- Reading: the document with the line of every value -------------------

struct Node {
  // Integer and Float are kept apart because the parser reports 5 and 5.0 through different
  // callbacks. A number field accepts the first and refuses the second.
  enum class Kind { Null, Bool, Integer, Float, String, Array, Object };
  Kind kind = Kind::Null;
  int line = 0;
  bool boolean = false;
  long long integer = 0;
  // Set for a number above INT64_MAX. `integer` then holds INT64_MAX and not what was written, so
  // test this flag before using it.
  bool integerTooLarge = false;
  std::string string;
  std::vector<Node> items;                        // an array's items, an object's values
  // keys[i] belongs to items[i]: the parser reports a key and then its value, and both are
  // appended as they come.
  std::vector<std::pair<std::string, int>> keys;  // an object's keys and their lines
};

// Where the parser stands: the line of the last character it read.
struct Position {
  int line = 1;  // of the last character read
  int next = 1;  // of the character after it
};

// Walks the text and keeps the position up to date as the parser reads it.
class CountingIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  // Copies share one Position through the pointer, so it does not matter which copy the parser
  // advances. The text may be walked just once, though: a second walk would go on counting from
  // where the first ended.
  CountingIterator(const char* p, Position* position) : p_(p), position_(position) {}
  reference operator*() const { return *p_; }
  CountingIterator& operator++() {
    position_->line = position_->next;
    if (*p_ == '\n') ++position_->next;
    ++p_;
    return *this;
  }
  // The copy returned keeps the old place in the text, but the shared position has moved on.
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return p_ == other.p_; }
  bool operator!=(const CountingIterator& other) const { return p_ != other.p_; }

 private:
  const char* p_;
  Position* position_;
};

// Nothing in a roster nests more than four deep; deeper is refused before
// it costs memory.
constexpr size_t kMaxDepth = 8;

// Receives the parser's events and hangs a node for each value under the innermost open object or
// array. A callback that returns false stops the parse, which is how a syntax error and the depth
// limit end it. `position` has to be the one the iterators advance, since it is read at the moment
// of the event, and it must outlive the builder.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  TreeBuilder(const Position& position, std::string_view text) : position_(position), text_(text) {}

  bool null() override { return value(Node::Kind::Null); }
  bool boolean(bool b) override {
    Node& n = add(Node::Kind::Bool);
    n.boolean = b;
    return true;
  }
  bool number_integer(number_integer_t v) override {
    Node& n = add(Node::Kind::Integer);
    n.integer = v;
    return true;
  }
  // The parser sends whole numbers from 0 up here and negative ones to number_integer.
  // 9223372036854775807 still fits; one more sets the flag and is clamped, because a plain cast
  // would not keep its value.
  bool number_unsigned(number_unsigned_t v) override {
    Node& n = add(Node::Kind::Integer);
    n.integerTooLarge = v > static_cast<number_unsigned_t>(INT64_MAX);
    n.integer = n.integerTooLarge ? INT64_MAX : static_cast<long long>(v);
    return true;
  }
  bool number_float(number_float_t, const string_t&) override { return value(Node::Kind::Float); }
  bool string(string_t& s) override {
    Node& n = add(Node::Kind::String);
    n.string = s;
    return true;
  }
  // JSON text has no binary values, but the SAX interface requires the method.
  bool binary(binary_t&) override { return value(Node::Kind::Null); }
  bool start_object(std::size_t) override { return open(Node::Kind::Object); }
  bool key(string_t& k) override {
    // Until the value's own event arrives, keys is one longer than items.
    stack_.back()->keys.push_back({k, position_.line});
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Node::Kind::Array); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    // The error's line is one more than the number of newlines before its offset. The offset is
    // clamped because it can lie past the end when the text breaks off early.
    const size_t upTo = std::min(position, text_.size());
    errorLine_ = 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + upTo, '\n'));
    // "[json.exception.parse_error.101] parse error at line 3, column 5:
    // syntax error ..." says its place in a way of its own: keep the why.
    std::string why = ex.what();
    // From the example above this keeps "syntax error ...", the part after the first ": " that
    // follows the column. Without "column " in the message, `colon` is npos too and the message is
    // kept whole.
    const size_t column = why.find("column ");
    const size_t colon = column == std::string::npos ? column : why.find(": ", column);
    if (colon != std::string::npos) why = why.substr(colon + 2);
    // The parser quotes what it last read, bytes of the input and all.
    error_ = "not JSON: " + escapedBytes(std::string_view(why).substr(0, 200));
    return false;
  }

  Node& root() { return root_; }
  bool tooDeep() const { return tooDeep_; }
  int errorLine() const { return errorLine_; }
  const std::string& error() const { return error_; }

 private:
  bool value(Node::Kind kind) {
    add(kind);
    return true;
  }
  // Puts the node into the open container, or makes it the root when none is open. The reference
  // returned lasts only until a sibling is added, as the vector may then move its items, so
  // callers fill the node in at once.
  Node& add(Node::Kind kind) {
    Node n;
    n.kind = kind;
    n.line = position_.line;
    if (stack_.empty()) {
      root_ = std::move(n);
      return root_;
    }
    stack_.back()->items.push_back(std::move(n));
    return stack_.back()->items.back();
  }
  bool open(Node::Kind kind) {
    // The stack holds the containers already open, so eight may be open together and the ninth is
    // refused. A slot's xpEvents list is at depth four: document, "slots", entry, list.
    if (stack_.size() >= kMaxDepth) {
      tooDeep_ = true;
      errorLine_ = position_.line;
      error_ = "nested too deeply for a roster";
      return false;
    }
    // The pointers stay good although the nodes live in vectors: new nodes go into the innermost
    // container, and the children it already has are closed and off the stack by then.
    stack_.push_back(&add(kind));
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }

  const Position& position_;
  std::string_view text_;
  Node root_;
  std::vector<Node*> stack_;
  bool tooDeep_ = false;
  int errorLine_ = 0;
  std::string error_;
};

// Worded to follow "not" in messages such as "must be a string, not a list".
const char* kindWord(Node::Kind kind) {
  switch (kind) {
    case Node::Kind::Null:
      return "null";
    case Node::Kind::Bool:
      return "true or false";
    case Node::Kind::Integer:
      return "a number";
    case Node::Kind::Float:
      return "a number with a fraction";
    case Node::Kind::String:
      return "a string";
    case Node::Kind::Array:
      return "a list";
    case Node::Kind::Object:
      return "an object";
  }
  return "?";
}

// --- Reading: from the document to the file's bytes -------------------------

class JsonRoster {
 public:
  // The image has its full size from the start and holds zeros, so a field or a whole record that
  // the document leaves out comes back as 0.
  JsonRoster(RecordFileKind kind, TextMessages& messages)
      : kind_(kind), messages_(messages), image_(recordFileSize(kind), 0) {}

  // Takes the members in whatever order they stand. An unknown member is reported and the walk
  // goes on, so one run can list several errors.
  void top(const Node& doc) {
    forEachMember(doc, "the document", [&](const std::string& key, int line, const Node& v) {
      // It still passes through forEachMember, which reports a second "kind".
      if (key == "kind") return;  // settled before
      if (kind_ != RecordFileKind::Extras && key == "slots") {
        entries(v, "slots", "slot");
      } else if (kind_ == RecordFileKind::Extras && key == kRoundNumberField) {
        // The round number is the 16-bit number at offset 0 of the image and belongs to no record,
        // so it has a field description of its own and goes through the same checks as the record
        // fields.
        static const FieldSpec kRound{kRoundNumberField, 0, sizeof(int16_t), FieldType::Number};
        store(kRound, image_.data(), v, "");
      } else if (kind_ == RecordFileKind::Extras && key == "triggers") {
        entries(v, "triggers", "trigger");
      } else if (kind_ == RecordFileKind::Extras && key == "modifiers") {
        entries(v, "modifiers", "modifier");
      } else {
        error(line, "unknown member " + quotedForMessage(key) + " in " + fileOfKind() +
                        "; it has \"kind\", " +
                        (kind_ == RecordFileKind::Extras
                             ? "\"roundNumber\", \"triggers\" and \"modifiers\""
                             : "and \"slots\""));
      }
    });
  }

  // As the text form: the spare trigger and modifier are built but never
  // used by the program, which a game master who filled them in should know.
  void warnUnused() {
    if (kind_ != RecordFileKind::Extras) return;
    // `key` is the key entry() files the record under: the first index past the used ones, plus
    // 100 or 200. A spare record that was not given, or holds nothing but zeros, brings no
    // warning.
    const struct {
      int key;
      size_t offset, size;
      const char* what;
    } unused[] = {
        {100 + kUsedTriggers, kTriggerTableOffset + kUsedTriggers * sizeof(Trigger),
         sizeof(Trigger),
         "trigger 8: the program never shows or counts down this trigger (it uses triggers "
         "0-7); its bytes are kept"},
        {200 + kUsedModifiers, kModifierTableOffset + kUsedModifiers * sizeof(Modifier),
         sizeof(Modifier),
         "modifier 12: the program never applies or counts down this modifier (it uses "
         "modifiers 0-11); its bytes are kept"},
    };
    for (const auto& u : unused) {
      const auto seen = entriesSeen_.find(u.key);
      if (seen == entriesSeen_.end()) continue;
      const auto begin = image_.begin() + static_cast<long>(u.offset);
      if (std::any_of(begin, begin + static_cast<long>(u.size), [](uint8_t b) { return b != 0; }))
        messages_.warning(seen->second, u.what);
    }
  }

  // Moves the image out. warnUnused reads the image and so has to run first.
  std::vector<uint8_t> take() { return std::move(image_); }

 private:
  void error(int line, const std::string& text) { messages_.error(line, text); }

  std::string fileOfKind() const {
    return std::string(kind_ == RecordFileKind::Extras ? "an " : "a ") + recordKindName(kind_) +
           " file";
  }

  // Calls `each` for every member of an object, after a member given twice
  // has been reported (the first one counts).
  template <typename Each>
  void forEachMember(const Node& object, const std::string& what, Each each) {
    if (object.kind != Node::Kind::Object) {
      error(object.line, what + " must be an object, not " + kindWord(object.kind));
      return;
    }
    std::map<std::string, int> seen;
    for (size_t i = 0; i < object.keys.size() && i < object.items.size(); ++i) {
      const auto& [key, line] = object.keys[i];
      if (const auto it = seen.find(key); it != seen.end()) {
        error(line, quotedForMessage(key) + ": given twice in " + what + " (first on line " +
                        std::to_string(it->second) + ")");
        continue;
      }
      seen[key] = line;
      each(key, line, object.items[i]);
    }
  }

  // A list of slots, triggers or modifiers, each an object with its number
  // under `head`.
  void entries(const Node& list, const char* listName, const char* head) {
    if (list.kind != Node::Kind::Array) {
      error(list.line, std::string(listName) + " must be a list, not " + kindWord(list.kind));
      return;
    }
    for (const Node& entry : list.items) this->entry(entry, head);
  }

  // Returns the first member of that name, the same one forEachMember keeps when a name is given
  // twice, or null when there is none. The pointer leads into `object` and lasts no longer than it
  // does.
  const Node* memberNamed(const Node& object, const char* name, int* line = nullptr) {
    for (size_t i = 0; i < object.keys.size() && i < object.items.size(); ++i)
      if (object.keys[i].first == name) {
        if (line) *line = object.keys[i].second;
        return &object.items[i];
      }
    return nullptr;
  }

  // Looks for the entry's number first, wherever it stands in the object, because it decides which
  // record the other members go to. If the number is missing, of the wrong type, out of range or a
  // repeat, the entry is dropped whole and its fields are not checked.
  void entry(const Node& e, const std::string& head) {
    if (e.kind != Node::Kind::Object) {
      error(e.line, "each of the " + head + "s must be an object, not " + kindWord(e.kind));
      return;
    }
    const bool isSlot = head == "slot";
    int headLine = e.line;
    const Node* number = memberNamed(e, head.c_str(), &headLine);
    if (!number) {
      error(e.line, "this " + head + " has no \"" + head + "\" member to say which it is");
      return;
    }
    long long index = -1;
    std::string named;
    // A string is taken as a slot's ID when it is a single character that isSlotId accepts. So
    // "slot": "12" is refused, while 12 without quotes is read as a number.
    if (isSlot && number->kind == Node::Kind::String && number->string.size() == 1 &&
        isSlotId(number->string[0])) {
      index = slotFromId(number->string[0]);
      named = number->string;
    } else if (number->kind == Node::Kind::Integer && !number->integerTooLarge) {
      index = number->integer;
      named = std::to_string(index);
    } else {
      error(number->line, head + ": must be a number" + (isSlot ? " or an ID" : "") + ", not " +
                              kindWord(number->kind));
      return;
    }
    const std::string what = head + " " + named;
    long long first = 0, last = 0;
    if (isSlot) {
      first = kind_ == RecordFileKind::Party ? kFirstPartySlot : kFirstMonsterSlot;
      last = kind_ == RecordFileKind::Party ? kLastPartySlot : kLastMonsterFileSlot;
    } else {
      last = (head == "trigger" ? kTriggerCount : kModifierCount) - 1;
    }
    if (index < first || index > last) {
      std::string range = std::to_string(first) + "-" + std::to_string(last);
      if (isSlot && kind_ == RecordFileKind::Monster) range += " (A-T; monster U is never stored)";
      error(number->line,
            what + " is out of range: " + fileOfKind() + " holds " + head + "s " + range);
      return;
    }
    // One map serves the three sorts of entry: slot 3 has the key 3, trigger 3 the key 103 and
    // modifier 3 the key 203. The ranges stay apart as long as there are no more than 100
    // triggers.
    const int key = (isSlot ? 0 : head == "trigger" ? 100 : 200) + static_cast<int>(index);
    if (const auto it = entriesSeen_.find(key); it != entriesSeen_.end()) {
      error(number->line,
            what + " is given twice (first on line " + std::to_string(it->second) + ")");
      return;
    }
    // Noted before the fields are read, so a second entry with this number is a repeat even if the
    // first one had errors.
    entriesSeen_[key] = number->line;

    // Records are placed by their position in the file: its first slot is record 0, and the slot
    // two further on starts at 2 * sizeof(Combatant). The range check has to come before this, as
    // a negative difference would become a huge size_t.
    const size_t at = static_cast<size_t>(index - first);
    uint8_t* record =
        image_.data() + (isSlot              ? at * sizeof(Combatant)
                         : head == "trigger" ? kTriggerTableOffset + at * sizeof(Trigger)
                                             : kModifierTableOffset + at * sizeof(Modifier));
    const FieldSpec* fields = isSlot              ? kCombatantFields
                              : head == "trigger" ? kTriggerFields
                                                  : kModifierFields;
    const size_t count = isSlot              ? std::size(kCombatantFields)
                         : head == "trigger" ? std::size(kTriggerFields)
                                             : std::size(kModifierFields);
    bool markedEmpty = false;
    // Read ahead of the other members, because "name" may stand before "empty" in the object and
    // store() must know by then whether the slot is marked empty.
    if (const Node* empty = isSlot ? memberNamed(e, "empty") : nullptr) {
      if (empty->kind != Node::Kind::Bool)
        error(empty->line,
              what + ": \"empty\" must be true or false, not " + kindWord(empty->kind));
      else
        markedEmpty = empty->boolean;
    }
    forEachMember(e, what, [&](const std::string& key, int line, const Node& v) {
      if (key == head || (isSlot && key == "empty")) return;
      // The ID follows from the slot number, so nothing is stored for it. It is compared all the
      // same, and an entry whose number and ID disagree is reported.
      if (isSlot && key == "id") {
        const char id = idFromSlot(static_cast<int>(index));
        if (v.kind != Node::Kind::String || v.string != std::string(1, id))
          error(v.line,
                what + " has the ID \"" + std::string(1, id) + "\", not " +
                    (v.kind == Node::Kind::String ? quotedForMessage(v.string) : kindWord(v.kind)));
        return;
      }
      // Names have to match the table exactly, letter case included; the text form ignores case.
      size_t f = 0;
      while (f < count && key != fields[f].name) ++f;
      if (f == count) {
        error(line, "unknown field " + quotedForMessage(key) + " in " + what +
                        " (\"skirmora-data show --json\" lists the field names)");
        return;
      }
      store(fields[f], record, v, markedEmpty ? what : "");
    });
  }

  // `emptySlot` names a slot marked empty, whose name may not start with
  // a byte other than 0.
  void store(const FieldSpec& f, uint8_t* record, const Node& v, const std::string& emptySlot) {
    const std::string label = std::string(f.name) + ": ";
    switch (f.type) {
      case FieldType::Text: {
        if (v.kind != Node::Kind::String) {
          error(v.line, label + "must be a string, not " + kindWord(v.kind));
          return;
        }
        std::string bytes, why;
        if (!decodeText(v.string, bytes, why)) {
          error(v.line, label + why);
          return;
        }
        if (const std::string refused = storeTextField(f, record, bytes, emptySlot);
            !refused.empty())
          error(v.line, label + refused);
        return;
      }
      case FieldType::Number:
      case FieldType::Byte: {
        const auto [min, max] = fieldRange(f);
        if (v.kind != Node::Kind::Integer) {
          error(v.line, label + "must be a whole number, not " + kindWord(v.kind));
          return;
        }
        // For a number that is too large the message says "the number", since `integer` holds the
        // clamped value and would show a figure that is not in the document.
        if (v.integerTooLarge || v.integer < min || v.integer > max) {
          error(v.line,
                label +
                    (v.integerTooLarge ? std::string("the number") : std::to_string(v.integer)) +
                    " is out of range " + std::to_string(min) + ".." + std::to_string(max));
          return;
        }
        storeNumberField(f, record, v.integer);
        return;
      }
      case FieldType::Events: {
        if (v.kind != Node::Kind::Array) {
          error(v.line, label + "must be a list of event bytes, not " + kindWord(v.kind));
          return;
        }
        // Checked before the loop, because `events` is written by index and has room for
        // sizeof(Combatant::xpEvents) bytes.
        if (const std::string refused = eventCountError(f, v.items.size()); !refused.empty()) {
          error(v.line, label + refused);
          return;
        }
        // The bytes are gathered here first, so a bad item leaves the record untouched. Afterwards
        // only the given ones are copied: [3, 7] writes two bytes and the rest of the field stays
        // 0.
        std::array<uint8_t, sizeof(Combatant::xpEvents)> events{};
        for (size_t i = 0; i < v.items.size(); ++i) {
          const Node& item = v.items[i];
          if (item.kind != Node::Kind::Integer || item.integerTooLarge || item.integer < 0 ||
              item.integer > 255) {
            error(item.line, label + "each event is a byte 0..255");
            return;
          }
          events[i] = static_cast<uint8_t>(item.integer);
        }
        std::memcpy(record + f.offset, events.data(), v.items.size());
        return;
      }
    }
  }

  RecordFileKind kind_;
  TextMessages& messages_;
  std::vector<uint8_t> image_;
  std::map<int, int> entriesSeen_;  // entry key -> line of its number
};

}  // namespace

std::string recordFileJson(std::span<const uint8_t> bytes, RecordFileKind kind) {
  if (bytes.size() != recordFileSize(kind)) return {};
  OJson doc;
  doc["kind"] = recordKindName(kind);
  switch (kind) {
    case RecordFileKind::Party:
    case RecordFileKind::Monster: {
      const int firstSlot = kind == RecordFileKind::Party ? kFirstPartySlot : kFirstMonsterSlot;
      OJson slots = OJson::array();
      // The file size was checked on entry, so the division gives the number of slots this kind
      // holds.
      for (size_t i = 0; i < bytes.size() / sizeof(Combatant); ++i) {
        const uint8_t* record = bytes.data() + i * sizeof(Combatant);
        const int slot = firstSlot + static_cast<int>(i);
        OJson entry;
        entry["slot"] = slot;
        entry["id"] = std::string(1, idFromSlot(slot));
        // As in the text form: an empty slot lists its figures only when
        // it still holds some.
        if (record[0] == 0) {
          entry["empty"] = true;
          if (usedLength(record, sizeof(Combatant)) != 0)
            putFields(entry, record, kCombatantFields);
        } else {
          putFields(entry, record, kCombatantFields);
        }
        slots.push_back(entry);
      }
      doc["slots"] = slots;
      break;
    }
    case RecordFileKind::Extras: {
      // An extras file begins with the round number; the two tables lie at offsets of their own.
      // Their spare records are printed as well, so that a file built from the JSON has those
      // bytes too.
      doc[kRoundNumberField] = readInt16(bytes.data());
      OJson triggers = OJson::array();
      for (int i = 0; i < kTriggerCount; ++i) {
        OJson entry;
        entry["trigger"] = i;
        putFields(entry, bytes.data() + kTriggerTableOffset + i * sizeof(Trigger), kTriggerFields);
        triggers.push_back(entry);
      }
      doc["triggers"] = triggers;
      OJson modifiers = OJson::array();
      for (int i = 0; i < kModifierCount; ++i) {
        OJson entry;
        entry["modifier"] = i;
        putFields(entry, bytes.data() + kModifierTableOffset + i * sizeof(Modifier),
                  kModifierFields);
        modifiers.push_back(entry);
      }
      doc["modifiers"] = modifiers;
      break;
    }
  }
  return doc.dump(2) + "\n";
}

RecordBuild buildRecordFileFromJson(std::string_view text, std::optional<RecordFileKind> kind,
                                    std::string_view fileName) {
  RecordBuild out;
  TextMessages messages(fileName, out.errors, &out.warnings);
  Position position;
  TreeBuilder tree(position, text);
  // Both iterators move the one position that the tree builder reads, which is how the nodes get
  // their lines.
  const bool parsed =
      nlohmann::json::sax_parse(CountingIterator(text.data(), &position),
                                CountingIterator(text.data() + text.size(), &position), &tree);
  if (!parsed) {
    // errorLine() is 0 until an error sets it, so it is raised to 1 for the message.
    messages.error(std::max(tree.errorLine(), 1), tree.error().empty() ? "not JSON" : tree.error());
    return out;
  }
  const Node& doc = tree.root();
  if (doc.kind != Node::Kind::Object) {
    messages.error(doc.line,
                   std::string("the document must be an object, not ") + kindWord(doc.kind));
    return out;
  }
  // The kind is looked up before the roster is made, since JSON members may come in any order and
  // "slots" may stand first. The first "kind" counts.
  for (size_t i = 0; i < doc.keys.size() && i < doc.items.size(); ++i) {
    if (doc.keys[i].first != "kind") continue;
    const Node& k = doc.items[i];
    const std::optional<RecordFileKind> said =
        k.kind == Node::Kind::String ? recordKindFromName(k.string) : std::nullopt;
    if (!said) {
      messages.error(k.line, "kind: " +
                                 (k.kind == Node::Kind::String ? quotedForMessage(k.string)
                                                               : std::string(kindWord(k.kind))) +
                                 " is not party, monster or extras");
      return out;
    }
    // The caller's kind does not override the document's: when both are given they must agree, and
    // when just one is given it is used.
    if (kind && *kind != *said) {
      messages.error(k.line, std::string("kind: the text is a ") + recordKindName(*said) +
                                 " file, the output a " + recordKindName(*kind) + " file");
      return out;
    }
    kind = said;
    break;
  }
  if (!kind) {
    messages.error(
        doc.line, "the document must say the kind: \"kind\": \"party\", \"monster\" or \"extras\"");
    return out;
  }
  out.kind = *kind;
  JsonRoster roster(*kind, messages);
  roster.top(doc);
  roster.warnUnused();
  // A single error withholds the bytes: out.bytes then stays empty, although out.kind is already
  // set.
  out.ok = !messages.anyError();
  if (out.ok) out.bytes = roster.take();
  return out;
}

bool isJsonFileName(std::string_view name) {
  // The length is tested first because size() - 5 would wrap round for a shorter name. The bare
  // name ".json" counts as well.
  return name.size() >= 5 && equalsFolded(name.substr(name.size() - 5), ".json");
}
