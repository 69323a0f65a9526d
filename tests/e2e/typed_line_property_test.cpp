// A property of every typed line of the program, under each common
// terminal description: whatever is typed (printable characters, every
// erase code, ^U, cursor, function and keypad keys, control bytes,
// characters outside ASCII), what the line stores once Enter is pressed is
// what the screen showed just before, and what it showed is what a line
// that takes printable ASCII and erases on every erase code holds. The
// stored value is read back from what the program did with it: the round
// number an extras file holds, the name of the file a save wrote, the
// count of monsters Qk Add made.
//
// Seeded: the same keys every run. TYPED_LINE_RUNS=<n> multiplies the
// prompts per terminal (make check runs 1), TYPED_LINE_SEED=<n> picks
// other keys; a failure names the seed and the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "fight_steps.h"
#include "harness/terminal.h"

namespace fs = std::filesystem;

namespace {

const char* const kTerminals[] = {"xterm",         "xterm-256color", "screen", "screen-256color",
                                  "tmux-256color", "linux",          "vt100",  "vt220"};

int envNumber(const char* name, int otherwise) {
  const char* s = std::getenv(name);
  return s && *s ? std::atoi(s) : otherwise;
}

// One key as typed, and what it should do to a line that takes printable
// ASCII: add `adds`, erase one, erase all, or nothing.
struct TypedKey {
  std::string bytes;
  std::string shown;  // for the failure message
  enum Effect { Adds, Erases, Kills, Nothing } effect;
  char adds = 0;
};

class KeyMaker {
 public:
  KeyMaker(const std::string& term, uint32_t seed, int eraseChar)
      : term_(term), gen_(seed), eraseChar_(eraseChar) {}

  // Up to 12 keys; `alphabet` is the printable characters the prompt
  // sees most (digits for numbers, name characters for files).
  std::vector<TypedKey> sequence(const std::string& alphabet) {
    std::vector<TypedKey> keys;
    const int length = static_cast<int>(gen_() % 13);
    for (int i = 0; i < length; ++i) keys.push_back(next(alphabet));
    return keys;
  }

 private:
  TypedKey next(const std::string& alphabet) {
    const int kind = static_cast<int>(gen_() % 100);
    if (kind < 45) {
      const char c = alphabet[gen_() % alphabet.size()];
      return {std::string(1, c), std::string(1, c), TypedKey::Adds, c};
    }
    if (kind < 60) {
      std::vector<std::pair<std::string, std::string>> erases = {
          {"\x7f", "DEL"}, {"\x08", "^H"}, {keySequence(term_, "Backspace"), "Backspace"}};
      if (eraseChar_ >= 0)
        erases.push_back({std::string(1, static_cast<char>(eraseChar_)), "erase"});
      const auto& e = erases[gen_() % erases.size()];
      return {e.first, "<" + e.second + ">", TypedKey::Erases};
    }
    if (kind < 63) return {"\x15", "<^U>", TypedKey::Kills};
    if (kind < 75) {
      static const char* const kNames[] = {"Up",   "Down", "Left", "Right", "Home", "End",
                                           "PgUp", "PgDn", "Ins",  "Del",   "F1",   "BackTab"};
      const char* name = kNames[gen_() % (sizeof kNames / sizeof *kNames)];
      if (gen_() % 6 == 0) return {"\x1b[1;5D", "<ctrl-Left>", TypedKey::Nothing};
      return {keySequence(term_, name), std::string("<") + name + ">", TypedKey::Nothing};
    }
    if (kind < 83) {
      // The keypad in application mode: its digits and signs.
      static const char kKeypad[] = "pqrstuvwxykm";
      static const char kTyped[] = "0123456789+-";
      const size_t i = gen_() % (sizeof kKeypad - 1);
      return {std::string("\x1bO") + kKeypad[i], std::string("<kp") + kTyped[i] + ">",
              TypedKey::Adds, kTyped[i]};
    }
    if (kind < 89) {
      // Control bytes that are neither signals, flow control, erase, kill
      // nor Enter; ESC alone among them.
      static const char kControls[] =
          "\x01\x02\x04\x05\x06\x07\x0b\x0c\x0e\x10\x12\x14\x18\x19\x1b";
      const char c = kControls[gen_() % (sizeof kControls - 1)];
      if (c == eraseChar_) return {std::string(1, c), "<erase>", TypedKey::Erases};
      return {std::string(1, c), "<^" + std::string(1, static_cast<char>(c ^ 0x40)) + ">",
              TypedKey::Nothing};
    }
    static const char* const kWide[] = {"\xc3\xa9", "\xc3\xb6", "\xc3\xb1", "\xe2\x82\xac",
                                        "\xf0\x9f\x98\x80"};
    const char* w = kWide[gen_() % 5];
    return {w, w, TypedKey::Nothing};
  }

  std::string term_;
  std::mt19937 gen_;
  int eraseChar_;
};

std::string described(const std::vector<TypedKey>& keys) {
  std::string out;
  for (const TypedKey& k : keys) out += k.shown;
  return out.empty() ? "(nothing)" : out;
}

// What a line holds after `keys`: printable ASCII added, erase codes take
// one back, ^U all.
std::string modelLine(const std::vector<TypedKey>& keys) {
  std::string line;
  for (const TypedKey& k : keys) {
    if (k.effect == TypedKey::Adds) line += k.adds;
    if (k.effect == TypedKey::Erases && !line.empty()) line.pop_back();
    if (k.effect == TypedKey::Kills) line.clear();
  }
  return line;
}

// The number a "%d" scan takes from the start of `text`, if any.
std::optional<long> leadingNumber(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  const size_t start = i;
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
  return std::strtol(text.c_str() + start, nullptr, 10);
}

struct Checker {
  Terminal& t;
  KeyMaker keys;
  std::string context;  // terminal and seed

  // Types `typed` at the line prompt now waiting, and returns what the line
  // shows between where the cursor stood and where it stands.
  std::string typeAndRead(const std::vector<TypedKey>& typed) {
    const auto [row, col] = t.cursor();
    for (const TypedKey& k : typed) t.send(k.bytes);
    const auto [endRow, endCol] = t.cursor();
    if (endRow != row || endCol < col) return "(cursor left the line)";
    const std::string shown = t.text(row, col, endCol - col);
    EXPECT_EQ(shown, modelLine(typed)) << context << ": typed " << described(typed);
    return shown;
  }

  void removeFiles(const std::string& extension) {
    t.waitIdle();
    for (const auto& entry : fs::directory_iterator(t.dir()))
      if (entry.path().extension() == extension) fs::remove(entry.path());
  }

  std::vector<std::string> files(const std::string& extension) {
    t.waitIdle();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(t.dir()))
      if (entry.path().extension() == extension) names.push_back(entry.path().filename());
    return names;
  }

  // A save of the menu open now under a typed name: the file written is
  // the name shown with the extension; returns its bytes.
  std::string save(const std::string& prompt, const std::string& extension) {
    removeFiles(extension);
    fight::runItem(t, "S");
    EXPECT_TRUE(t.waitFor(prompt)) << context << "\n" << t.screenText();
    const std::vector<TypedKey> typed = keys.sequence("abcdefghijklmnopqrstuvwxyz0123456789_-");
    const std::string shown = typeAndRead(typed);
    t.key("Enter");
    const std::vector<std::string> written = files(extension);
    if (shown.empty()) {
      EXPECT_TRUE(written.empty()) << context << ": typed " << described(typed);
      return "";
    }
    EXPECT_TRUE(t.waitFor("Now using (" + shown + extension + ")")) << context << "\n"
                                                                    << t.screenText();
    t.key("Space");
    EXPECT_EQ(files(extension), std::vector<std::string>{shown + extension})
        << context << ": typed " << described(typed) << ", shown " << shown;
    return t.readFile(shown + extension);
  }
};

class TypedLineProperty : public ::testing::TestWithParam<const char*> {};

TEST_P(TypedLineProperty, ALineStoresWhatItShowed) {
  const std::string term = GetParam();
  const int runs = std::max(1, envNumber("TYPED_LINE_RUNS", 1));
  const uint32_t seed = static_cast<uint32_t>(envNumber("TYPED_LINE_SEED", 21)) +
                        static_cast<uint32_t>(std::hash<std::string>()(term) % 1000);
  // Half the terminals have an erase character of their own besides DEL.
  const int eraseChar = term.size() % 2 ? 0x17 : -1;
  LaunchOptions o;
  o.term = term;
  o.eraseChar = eraseChar;
  auto t = startAtMainMenu(o);
  Checker c{*t, KeyMaker(term, seed, eraseChar), term + ", seed " + std::to_string(seed)};

  // Rnd #, each number read back from an extras file saved under a typed
  // name.
  ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "E", "[ Extra Menu ]"));
  long round = 1;
  for (int i = 0; i < 10 * runs; ++i) {
    fight::runItem(*t, "R");
    ASSERT_TRUE(t->waitFor("Enter Round No. :")) << t->screenText();
    const std::vector<TypedKey> typed = c.keys.sequence("0123456789-+ 7a");
    const std::string shown = c.typeAndRead(typed);
    t->key("Enter");
    if (const std::optional<long> n = leadingNumber(shown); n && *n >= INT16_MIN && *n <= INT16_MAX)
      round = *n;
    const std::string extras = c.save("Enter Extras Save File Name :", ".xta");
    if (extras.size() < 2) continue;
    int16_t stored = 0;
    std::memcpy(&stored, extras.data(), sizeof stored);
    EXPECT_EQ(stored, round) << c.context << ": typed " << described(typed) << ", shown \"" << shown
                             << "\"";
    if (HasFailure()) return;
  }
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Extra Menu ]"));

  // Qk Add's count, on an emptied monster side, and monster saves.
  ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "M", "[ Monster Menu ]"));
  for (int i = 0; i < 6 * runs; ++i) {
    fight::runItem(*t, "Q");
    ASSERT_TRUE(t->waitFor("Clear Monsters First (Y/N) :")) << t->screenText();
    t->type("Y");
    ASSERT_TRUE(t->waitFor("Occurs ? :")) << t->screenText();
    const std::vector<TypedKey> typed = c.keys.sequence("0123456789 x");
    const std::string shown = c.typeAndRead(typed);
    t->key("Enter");
    std::optional<long> n = leadingNumber(shown);
    if (!n || *n < 1 || *n > 20) {
      // The prompt stays for another line: nothing is added yet.
      EXPECT_FALSE(t->waitFor("[ Quick Monster Add ]", 200))
          << c.context << ": typed " << described(typed) << ", shown \"" << shown << "\"";
      t->type("1");
      t->key("Enter");
      n = 1;
    }
    ASSERT_TRUE(t->waitFor("[ Quick Monster Add ]")) << c.context << "\n" << t->screenText();
    t->type("Orc");
    t->key("End");
    ASSERT_TRUE(t->waitGone("[ Quick Monster Add ]")) << t->screenText();
    const std::string last =
        std::string(1, static_cast<char>('A' + *n - 1)) + " Orc " + std::to_string(*n);
    EXPECT_TRUE(t->waitFor(last, 1000))
        << c.context << ": typed " << described(typed) << ", shown \"" << shown << "\"\n"
        << t->screenText();
    const std::string after = std::string(1, static_cast<char>('A' + *n)) + " Orc ";
    EXPECT_FALSE(t->waitFor(after, 50)) << c.context << ": more than " << *n << " added";
    c.save("Enter Monster Save File Name :", ".mon");
    if (HasFailure()) return;
  }
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Monster Menu ]"));

  ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "P", "[ Party Menu ]"));
  for (int i = 0; i < 6 * runs && !HasFailure(); ++i)
    c.save("Enter Party Save File Name :", ".pty");
}

INSTANTIATE_TEST_SUITE_P(Terminals, TypedLineProperty, ::testing::ValuesIn(kTerminals),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
