/*
 * Checks both directions of the conversion between the text form of attack, critical and maneuver
 * tables and their packed row bytes. Text goes through buildTableFromText, which must give exact
 * bytes or else errors that name the file and line; bytes go through showTableAsText, whose text
 * must build again. The round-trip helper chains the two and compares the result with the starting
 * bytes. Hand-written cases fix the layout and the messages, while seeded random bytes cover
 * combinations nobody would type. The tests share only helper functions, no state, so they can run
 * in any order.
 */
#include "files/table_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "rules/tables.h"

namespace {

// A failed build is recorded with EXPECT, not ASSERT, because ASSERT cannot be used in a function
// that returns a value. The caller therefore still gets whatever bytes the build left, and its own
// comparison runs on them.
std::vector<uint8_t> buildOk(const std::string& text) {
  TableBuild b = buildTableFromText(text, "t.txt");
  EXPECT_TRUE(b.ok) << text << (b.errors.empty() ? "" : "\n" + b.errors[0]);
  return b.bytes;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// The generator is taken by reference, so each call continues the sequence instead of repeating
// it. The distribution draws int and the result is narrowed, because the standard does not allow
// uint8_t as a type for uniform_int_distribution.
std::vector<uint8_t> randomBytes(std::mt19937& gen, size_t n) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<uint8_t> out(n);
  for (auto& b : out) b = static_cast<uint8_t>(byte(gen));
  return out;
}

// show -> build gives the same bytes and show says nothing is lost.
void expectRoundTrip(const std::vector<uint8_t>& bytes, TableKind kind) {
  TableShow shown = showTableAsText(bytes, kind, "t.dat");
  // Both checks are needed: a warning means the text drops something, so equal bytes are only
  // promised when there is none.
  EXPECT_TRUE(shown.warnings.empty()) << joined(shown.warnings);
  TableBuild rebuilt = buildTableFromText(shown.text, "shown.txt");
  // ASSERT leaves this helper only, not the test that called it, so later round trips in the same
  // test still run.
  ASSERT_TRUE(rebuilt.ok) << shown.text << joined(rebuilt.errors);
  // The builder is never told the kind; it has to recover it from the "kind" line that show
  // printed.
  EXPECT_EQ(rebuilt.kind, kind);
  EXPECT_EQ(rebuilt.bytes, bytes) << shown.text;
}

}  // namespace

TEST(TableTextBuild, AttackRowsCompileToTheExactLayout) {
  // The input mixes what the parser must tolerate: comments, a blank line, indentation, a CRLF
  // ending, a plus sign, and each way of writing a critical: a letter, "-", nothing, or \xNN.
  auto bytes = buildOk(
      "# a comment line\n"
      "\n"
      "  kind attack   # trailing comment\n"
      "low high Pl Ch RL SL No\n"
      "1 50 -1 5A 7- 3\\x2A 127e\r\n"
      "51 255 -128 0 +2 12T 0  # second row\n");
  // Each row is low, high, then five pairs of hits and critical byte. So "-1" becomes 0xFF 0, "5A"
  // becomes 5 'A', "7-" becomes 7 0, "3\x2A" becomes 3 0x2A, and "127e" keeps its lower-case
  // letter. In the second row -128 is stored as 0x80.
  std::vector<uint8_t> expected = {1,  50,  0xFF, 0, 5, 'A', 7, 0, 3,  0x2A, 127, 'e',
                                   51, 255, 0x80, 0, 0, 0,   2, 0, 12, 'T',  0,   0};
  EXPECT_EQ(bytes, expected);
  // Reads the built bytes back through the lookup, so writer and reader must agree on the layout.
  // 30 lies in the first row, 1..50, and 0xFF has to come back as the signed value -1.
  auto row = findAttackRow(bytes, 30);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->plateHits, -1);
  EXPECT_EQ(row->chainCrit, 'A');
}

TEST(TableTextBuild, CriticalRowsCompileToTheExactLayout) {
  // The three rows take the three message forms. The first has none, which gives an empty message.
  // The second is unquoted, so "#" starts a comment and the blank before it is trimmed. The third
  // is quoted, so its "#" is kept and the escapes for quote, backslash and \x41 are decoded.
  auto bytes = buildOk(
      "kind critical\n"
      "LOW High hits apen bleed stun message\n"
      "0 20 0 0 0 0\n"
      "21 50 max 25 3 2 Rest of line, # not a comment? no: it is\n"
      "51 120 7 1 2 3 \"Quoted \\\"#1\\\" \\\\ \\x41\"   # comment\n");
  // This must be an ASSERT: the memcpy below copies bytes.size() bytes into an array of exactly
  // three rows and would overrun it if the build gave more.
  ASSERT_EQ(bytes.size(), 3 * sizeof(CriticalRow));
  CriticalRow rows[3];
  std::memcpy(rows, bytes.data(), bytes.size());
  EXPECT_EQ(rows[0].message[0], 0);
  // The word "max" in the hits column stands for 255, the largest value the byte can hold.
  EXPECT_EQ(rows[1].hits, 255);
  EXPECT_EQ(rows[1].activityPenalty, 25);
  EXPECT_EQ(rows[1].bleeding, 3);
  EXPECT_EQ(rows[1].stun, 2);
  EXPECT_STREQ(rows[1].message, "Rest of line,");
  EXPECT_STREQ(rows[2].message, "Quoted \"#1\" \\ A");
  // The bytes after the terminator are zero, so a rebuild is predictable.
  for (size_t i = std::strlen(rows[2].message); i < sizeof rows[2].message; ++i)
    EXPECT_EQ(rows[2].message[i], 0);
}

TEST(TableTextBuild, ManeuverRowsCompileToTheExactLayout) {
  auto bytes = buildOk(
      "kind maneuver\n"
      "low high routine easy light medium hard vhard xhard sheer absurd\n"
      "-300 300 0 10 20 30 40 50 60 70 255\n");
  // The bounds are 16-bit, low byte first: -300 is 0xFED4, stored as D4 FE, and 300 is 0x012C,
  // stored as 2C 01. Nine percent bytes follow, and the last 0 is the unused byte, which has no
  // column in the text.
  std::vector<uint8_t> expected = {0xD4, 0xFE, 0x2C, 0x01, 0, 10, 20, 30, 40, 50, 60, 70, 255, 0};
  EXPECT_EQ(bytes, expected);
}

TEST(TableTextRoundTrip, FixtureLikeTablesOfEveryKind) {
  expectRoundTrip(
      buildOk("kind attack\nlow high Pl Ch RL SL No\n1 4 -1 -1 -1 -1 -1\n5 255 3A 4b 5T 6 7E\n"),
      TableKind::Attack);
  expectRoundTrip(buildOk("kind critical\nlow high hits apen bleed stun message\n0 50 0 0 0 0\n"
                          "51 120 max 10 2 1 \"Killing \\\"blow\\\" \\\\ \\x7F\"\n"),
                  TableKind::Critical);
  // The bounds are the two ends of the int16_t range, so a narrower type or a lost sign on either
  // path would show up here.
  expectRoundTrip(
      buildOk("kind maneuver\nlow high routine easy light medium hard vhard xhard sheer absurd\n"
              "-32768 32767 0 1 2 3 4 5 6 7 8\n"),
      TableKind::Maneuver);
  // Without rows the kind survives only in the printed header. The build warns about an empty
  // table, but the helper looks at the warnings of show alone, so this passes.
  expectRoundTrip({}, TableKind::Attack);  // no rows at all
}

TEST(TableTextRoundTrip, AnyBytesTheTextCanCarryComeBackIdentical) {
  // A fixed seed gives the same tables on every run with the same standard library, so a failing
  // trial can be repeated.
  std::mt19937 gen(20260101);
  for (int trial = 0; trial < 50; ++trial) {
    std::uniform_int_distribution<int> rows(1, 25);
    // Attack rows need no preparation: all 12 bytes have a place in the text. The count stops at
    // 25 because show warns about rows past that limit.
    expectRoundTrip(randomBytes(gen, sizeof(AttackRow) * static_cast<size_t>(rows(gen))),
                    TableKind::Attack);

    // 19 rows is the most a critical table may hold. The numeric bytes stay random; only the
    // message has to be put into a form that text can carry.
    auto critical = randomBytes(gen, sizeof(CriticalRow) * 19);
    for (size_t r = 0; r < 19; ++r) {
      uint8_t* message = critical.data() + r * sizeof(CriticalRow) + offsetof(CriticalRow, message);
      // The random first byte also picks the length. If it is 200, the length is 200 % 46 = 16:
      // bytes 0..15 are made non-zero, so the message cannot end early, and bytes 16..45 are
      // cleared. At the maximum of 45 one byte is still left for the terminator.
      size_t length = static_cast<size_t>(message[0]) % 46;  // 0..45
      for (size_t i = 0; i < length; ++i)
        if (message[i] == 0) message[i] = 1;
      // Leftover bytes behind the terminator would make show warn, and a rebuild would write zeros
      // there.
      std::memset(message + length, 0, 46 - length);
    }
    expectRoundTrip(critical, TableKind::Critical);

    auto maneuver = randomBytes(gen, sizeof(ManeuverRow) * 23);
    // Offset 13 is the unused byte of the 14-byte row. Anything but zero there brings a warning
    // and is not rebuilt.
    for (size_t r = 0; r < 23; ++r) maneuver[r * sizeof(ManeuverRow) + 13] = 0;
    expectRoundTrip(maneuver, TableKind::Maneuver);
  }
}

TEST(TableTextShow, WarnsAboutWhatTheTextCannotCarry) {
  struct Case {
    TableKind kind;
    std::vector<uint8_t> bytes;
    const char* warning;
    size_t rebuiltSize;
  };
  std::vector<uint8_t> unusedSet(14, 0);
  unusedSet[13] = 7;
  // Bytes 0 and 1 are the bounds 0..10; the message from offset 6 to 51 is 'x' throughout, so no
  // zero ends it.
  std::vector<uint8_t> unterminated(52, 'x');
  unterminated[0] = 0;
  unterminated[1] = 10;
  // 'A' at offset 6 is the whole message, ended by the zero at 7. 'Z' at 40 lies behind that
  // terminator but still inside the message field.
  std::vector<uint8_t> stale(52, 0);
  stale[6] = 'A';
  stale[40] = 'Z';
  // rebuiltSize is what remains after the loss. 13 bytes keep one row of 12; 26 attack rows keep
  // 25, so 300 bytes; 20 critical rows plus 51 loose bytes keep 19 rows, 19 * 52 = 988. The last
  // three cases lose content but no row, so their size stays the same.
  std::vector<Case> cases = {
      {TableKind::Attack, std::vector<uint8_t>(13, 0), "1 trailing bytes do not form a 12-byte row",
       12},
      {TableKind::Attack, std::vector<uint8_t>(26 * 12, 0), "1 rows past the limit of 25", 300},
      {TableKind::Critical, std::vector<uint8_t>(20 * 52 + 51, 0), "1 rows past the limit of 19",
       988},
      {TableKind::Maneuver, unusedSet, "row 1: the unused byte is 0x07; a rebuild writes 0", 14},
      {TableKind::Critical, unterminated, "row 1: the message has no terminator", 52},
      {TableKind::Critical, stale, "row 1: bytes after the message's terminator", 52},
  };
  for (const Case& c : cases) {
    TableShow shown = showTableAsText(c.bytes, c.kind, "f.dat");
    // Looks for the text anywhere in the joined warnings, because one table may give several: the
    // critical case has both an extra row and trailing bytes.
    EXPECT_NE(joined(shown.warnings).find(std::string("f.dat: warning: ") + c.warning),
              std::string::npos)
        << joined(shown.warnings);
    // What show prints always builds again.
    TableBuild rebuilt = buildTableFromText(shown.text, "s.txt");
    ASSERT_TRUE(rebuilt.ok) << shown.text << joined(rebuilt.errors);
    EXPECT_EQ(rebuilt.bytes.size(), c.rebuiltSize);
  }
  // The 13-byte table still shows its one row.
  EXPECT_NE(showTableAsText(std::vector<uint8_t>(13, 0), TableKind::Attack, "f")
                .text.find("   0    0     0"),
            std::string::npos);
}

TEST(TableTextBuild, EveryBadRowIsNamedWithItsLine) {
  const std::string attack = "kind attack\nlow high Pl Ch RL SL No\n";
  const std::string critical = "kind critical\nlow high hits apen bleed stun message\n";
  const std::string maneuver =
      "kind maneuver\nlow high routine easy light medium hard vhard xhard sheer absurd\n";
  std::string tooMany = attack;
  for (int i = 0; i < 26; ++i) tooMany += "1 2 0 0 0 0 0\n";
  struct Case {
    std::string text;
    std::string error;
  };
  std::vector<Case> cases = {
      {"", "t.txt:1: no \"kind\" line"},
      {"# only a comment\n\n", "t.txt:2: no \"kind\" line"},
      {"kind table\n", "t.txt:1: unknown kind 'table'; expected attack, critical or maneuver"},
      {"\nlow high Pl Ch RL SL No\n", "t.txt:2: the first line must be \"kind attack\""},
      {"kind attack\n", "t.txt:1: the column header \"low high Pl Ch RL SL No\" is missing"},
      {"kind attack\nlow high Pl Ch RL SL\n1 2 0 0 0 0 0\n",
       "t.txt:2: expected the column header \"low high Pl Ch RL SL No\""},
      {attack + "1 2 0 0 0 0\n",
       "t.txt:3: 6 columns; an attack row has 7 (low high Pl Ch RL SL No)"},
      {attack + "1 2 0 0 0 0 0 0\n", "t.txt:3: 8 columns; an attack row has 7"},
      {attack + "\n# x\n1 256 0 0 0 0 0\n", "t.txt:5: high: 256 is out of range 0..255"},
      {attack + "-1 2 0 0 0 0 0\n", "t.txt:3: low: -1 is out of range 0..255"},
      {attack + "1 2 128 0 0 0 0\n", "t.txt:3: Pl: 128 is out of range -128..127"},
      {attack + "1 2 0 -129 0 0 0\n", "t.txt:3: Ch: -129 is out of range -128..127"},
      {attack + "1 2 0 0 5AB 0 0\n",
       "t.txt:3: RL: critical 'AB' must be one letter, '-' for none, or \\xNN"},
      {attack + "1 2 0 0 0 A 0\n",
       "t.txt:3: SL: 'A' is not hits followed by an optional critical letter"},
      {attack + "1 x 0 0 0 0 0\n", "t.txt:3: high: 'x' is not a number"},
      {attack + "1 99999999999999999999 0 0 0 0 0\n",
       "t.txt:3: high: '99999999999999999999' is not a number"},
      {tooMany, "t.txt:28: too many rows: an attack table holds at most 25"},
      {critical + "0 5 256 0 0 0\n", "t.txt:3: hits: 256 is out of range 0..255"},
      {critical + "0 5 0 0 0\n",
       "t.txt:3: 5 columns; a critical row has low high hits apen bleed stun and a message"},
      {critical + "0 5 0 0 0 0 " + std::string(46, 'm') + "\n",
       "t.txt:3: message: 46 characters, at most 45 fit"},
      {critical + "0 5 0 0 0 0 \"" + std::string(44, 'm') + "\\x41\\x42\"\n",
       "t.txt:3: message: 46 characters"},
      {critical + "0 5 0 0 0 0 \"open\n", "t.txt:3: message: the closing quote is missing"},
      {critical + "0 5 0 0 0 0 \"a\" b\n",
       "t.txt:3: message: unexpected text after the closing quote"},
      {critical + "0 5 0 0 0 0 \"a\\n\"\n", "t.txt:3: message: unknown escape"},
      {critical + "0 5 0 0 0 0 \"a\\x00\"\n", "t.txt:3: message: \\x00 would end the message"},
      // A NUL byte typed as it is ends the message as \x00 would: the bytes
      // after it could never be shown, and a rebuild would drop them.
      {critical + "0 5 0 0 0 0 \"a" + std::string(1, '\0') + "b\"\n",
       "t.txt:3: message: a NUL byte would end the message"},
      {critical + "0 5 0 0 0 0 a" + std::string(1, '\0') + "b\n",
       "t.txt:3: message: a NUL byte would end the message"},
      {maneuver + "-32769 0 0 0 0 0 0 0 0 0 0\n",
       "t.txt:3: low: -32769 is out of range -32768..32767"},
      {maneuver + "0 0 0 0 0 0 0 0 0 0 256\n", "t.txt:3: absurd: 256 is out of range 0..255"},
      {maneuver + "0 0 0 0 0 0 0 0 0 0\n", "t.txt:3: 10 columns; a maneuver row has 11"},
  };
  for (const Case& c : cases) {
    TableBuild b = buildTableFromText(c.text, "t.txt");
    EXPECT_FALSE(b.ok) << c.text;
    // A refused table must give no bytes at all, not the rows that were good before the error.
    EXPECT_TRUE(b.bytes.empty());
    EXPECT_NE(joined(b.errors).find(c.error), std::string::npos)
        << "want: " << c.error << "\ngot: " << joined(b.errors);
  }
}

TEST(TableTextBuild, ReportsEveryBadLineNotJustTheFirst) {
  TableBuild b = buildTableFromText(
      "kind attack\nlow high Pl Ch RL SL No\n1 300 0 0 0 0 0\n1 2 0 0 0 0 0\n1 2 0 0 0 0 999\n",
      "t.txt");
  EXPECT_FALSE(b.ok);
  ASSERT_EQ(b.errors.size(), 2u) << joined(b.errors);
  EXPECT_EQ(b.errors[0], "t.txt:3: high: 300 is out of range 0..255");
  EXPECT_EQ(b.errors[1], "t.txt:5: No: 999 is out of range -128..127");

  // A long path is kept whole in the message.
  std::string longName = std::string(300, 'd') + "/t.txt";
  TableBuild named = buildTableFromText("kind x\n", longName);
  ASSERT_EQ(named.errors.size(), 1u);
  // rfind with position 0 can match only at the start, so this tests that the error begins with
  // the full name.
  EXPECT_EQ(named.errors[0].rfind(longName + ":1: unknown kind 'x'", 0), 0u) << named.errors[0];
}

TEST(TableTextBuild, WarnsAboutRowsThatNeverMatchAndEmptyTables) {
  // A range the wrong way round, 9 to 3, is legal input: the row is still written, as the 12 bytes
  // show, and only a warning tells that no value can fall into it.
  TableBuild b =
      buildTableFromText("kind attack\nlow high Pl Ch RL SL No\n9 3 0 0 0 0 0\n", "t.txt");
  EXPECT_TRUE(b.ok);
  EXPECT_EQ(b.bytes.size(), 12u);
  EXPECT_EQ(joined(b.warnings), "t.txt:3: warning: low is above high: the row never matches\n");

  TableBuild empty = buildTableFromText(
      "kind maneuver\nlow high routine easy light medium hard vhard xhard sheer absurd\n", "t.txt");
  EXPECT_TRUE(empty.ok);
  EXPECT_TRUE(empty.bytes.empty());
  EXPECT_NE(joined(empty.warnings).find("the table has no rows"), std::string::npos);
}

// A row of one value (low equal to high) matches that value: no warning.
// One above is a row that never matches, for every kind of table.
TEST(TableTextBuild, ARowOfOneValueIsNoWarning) {
  // The cases come in pairs that differ only in low, equal to high and then one above it. This
  // puts the limit of the warning exactly between the two.
  struct Case {
    const char* table;
    bool warns;
  } cases[] = {
      {"kind attack\nlow high Pl Ch RL SL No\n90 90 2 2 2 2 2\n", false},
      {"kind attack\nlow high Pl Ch RL SL No\n91 90 2 2 2 2 2\n", true},
      {"kind critical\nlow high hits apen bleed stun message\n5 5 1 0 0 0 \"x\"\n", false},
      {"kind critical\nlow high hits apen bleed stun message\n6 5 1 0 0 0 \"x\"\n", true},
      {"kind maneuver\nlow high routine easy light medium hard vhard xhard sheer absurd\n"
       "-5 -5 1 1 1 1 1 1 1 1 1\n",
       false},
      {"kind maneuver\nlow high routine easy light medium hard vhard xhard sheer absurd\n"
       "-4 -5 1 1 1 1 1 1 1 1 1\n",
       true},
  };
  for (const Case& c : cases) {
    const TableBuild b = buildTableFromText(c.table, "t.txt");
    EXPECT_TRUE(b.ok) << c.table << joined(b.errors);
    EXPECT_EQ(b.warnings.empty(), !c.warns) << c.table << joined(b.warnings);
  }
}

TEST(TableTextBuild, BinaryGarbageIsRefusedCleanly) {
  std::mt19937 gen(7);
  for (int trial = 0; trial < 200; ++trial) {
    // Sizes grow from 0 to 597 bytes, so the first trial is empty text.
    auto bytes = randomBytes(gen, static_cast<size_t>(trial) * 3);
    std::string text(bytes.begin(), bytes.end());
    // Random bytes alone hardly get past the "kind" line. Odd trials put a valid header in front,
    // so the garbage reaches the row and message parsing.
    if (trial % 2) text = "kind critical\nlow high hits apen bleed stun message\n" + text;
    TableBuild b = buildTableFromText(text, "g.txt");
    // Garbage may by chance be valid, so the test does not demand failure. It demands that ok and
    // the error list agree, and that the list stays bounded however bad the input is.
    EXPECT_EQ(b.ok, b.errors.empty());
    EXPECT_LE(b.errors.size(), 101u);
  }
}
