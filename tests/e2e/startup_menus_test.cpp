// Start-up, the command line, the roster displays and the menu bars of the
// main menu and its sub-menus, on the real program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "harness/fixtures.h"
#include "harness/terminal.h"

namespace {

// Screen rows and columns of the windows these tests look at.
constexpr int kTitleOptionsRow = 15;  // title window row 7, at screen row 8
constexpr int kMainMenuRow = 3;
constexpr int kSubMenuRow = 8;    // Party, Monster and Extras menus
// The party display has three cell rows, 12 to 14, under its title frame at row 11. Slots run down
// a column first, so slot 4 sits at row 13 in the second column.
constexpr int kPartyTopRow = 12;  // first cell row of the party display
// Seven cell rows, 16 to 22. Three columns of seven give 21 cells for the 20 monster slots, so the
// last cell stays blank.
constexpr int kMonsterTopRow = 16;

// A label is looked up at exactly this column, so a menu whose items shift by one column fails the
// tests.
struct Label {
  int col;  // screen column
  const char* text;
};

// In screen order, left to right, with two columns between labels: "RND" starts at 17 and is 3
// long, so "Init" starts at 17 + 3 + 2 = 22. A renamed label moves the ones after it.
const std::vector<Label> kMainLabels = {{17, "RND"},   {22, "Init"},  {28, "Extras"},
                                        {36, "Party"}, {43, "Monst"}, {50, "Calc XP"},
                                        {59, "Quit"}};
// The gap after "Load" is three columns, not two: 38 + 4 + 3 = 45 for "Save". "Edit" and "Exit"
// share a first letter, which the hot key test relies on.
const std::vector<Label> kPartyLabels = {
    {25, "Edit"}, {31, "Reset"}, {38, "Load"}, {45, "Save"}, {51, "Exit"}};
// Here too "Load" is followed by three columns, 30 + 4 + 3 = 37. "Clear" and "Clean" share the hot
// key C.
const std::vector<Label> kMonsterLabels = {{17, "Edit"}, {23, "Clear"},  {30, "Load"},
                                           {37, "Save"}, {43, "Qk Add"}, {51, "Clean"},
                                           {58, "Exit"}};

// Polls every 10 ms. The condition is tested before the clock, so it runs at least once even with
// a timeout of 0, and once more after the last sleep before the wait is given up.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 2000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The label shown in reverse video, "" when none or more than one is, or
// "?" when a label that is not current is not bold.
std::string highlighted(Terminal& t, int row, const std::vector<Label>& labels) {
  std::string current;
  for (const Label& l : labels) {
    // A text mismatch also yields "?". That covers a menu not drawn yet, so waitHighlight keeps
    // polling instead of taking a half-drawn bar for a result.
    if (t.text(row, l.col, static_cast<int>(std::string(l.text).size())) != l.text) return "?";
    // Only the first character of a label is examined for its attributes; the text comparison
    // above covers the full length.
    CellAttr a = t.attr(row, l.col);
    if (a.reverse) {
      // A second reversed label ends the scan at once. This can be seen while the highlight is
      // moving, and "" then matches no label name, so a waiting test tries again.
      if (!current.empty()) return "";
      current = l.text;
    } else if (!a.bold) {
      return "?";
    }
  }
  return current;
}

// Waits up to the default two seconds. Key presses take effect some time after they are sent, so
// tests use this rather than one call of highlighted.
bool waitHighlight(Terminal& t, int row, const std::vector<Label>& labels,
                   const std::string& expected) {
  return waitUntil([&] { return highlighted(t, row, labels) == expected; });
}

// Text of a display cell at a screen position, the cell's full width.
std::string cellAt(Terminal& t, int row, int col) { return t.text(row, col, 25); }

// Strips trailing blanks only; leading ones stay, so a cell that starts too far right still fails
// its comparison.
std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Rows 11 to 23 run from the top frame of the party display to the bottom frame of the monster
// display. Used as the text of failure messages.
std::string displayRows(Terminal& t) {
  std::string out;
  for (int r = 11; r <= 23; ++r) out += t.row(r) + "\n";
  return out;
}

// Opens the Round Menu and returns its title row, then leaves it.
std::string roundMenuTitle(Terminal& t) {
  t.key("Home");  // not a menu key: the highlight stays where it is
  t.type("R");
  // The hot key only moves the highlight, and Enter runs the item, so the move is confirmed first.
  // EXPECT is used because the ASSERT macros return without a value and do not compile in a
  // function that returns a string.
  EXPECT_TRUE(waitHighlight(t, kMainMenuRow, kMainLabels, "RND"));
  t.key("Enter");
  EXPECT_TRUE(t.waitFor("[ Round Menu  RND :")) << t.screenText();
  // The title text can be on screen before the rest of its frame; let the output settle so that
  // the row read next is complete.
  t.waitQuiet(50);
  std::string title = t.row(6);
  t.key("End");
  EXPECT_TRUE(t.waitGone("[ Round Menu"));
  return title;
}

// Extras, "Rnd #", the typed text, Enter; back at the main menu.
void setRoundNumber(Terminal& t, const std::string& typed) {
  // Must be called from the main menu. The ASSERT macros below leave only this function, so
  // callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop their own test as well.
  t.type("e");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Extra Menu ]"));
  t.type("r");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("Enter Round No. :")) << t.screenText();
  // The 19 columns include the blank before and the blank after the prompt text.
  EXPECT_EQ(t.text(2, 0, 19), " Enter Round No. : ");
  t.type(typed);
  // An empty entry echoes nothing, so there is nothing to wait for; Enter then follows directly.
  if (!typed.empty()) {
    // Typed characters are echoed after the prompt.
    ASSERT_TRUE(t.waitForRow(2, " Enter Round No. : " + typed));
  }
  t.key("Enter");
  // The prompt has to close and the menu has to be back before End is sent, or the key could reach
  // the prompt instead of the menu.
  ASSERT_TRUE(t.waitGone("Enter Round No."));
  ASSERT_TRUE(t.waitFor("[ Extra Menu ]"));
  t.key("End");
  ASSERT_TRUE(t.waitGone("[ Extra Menu ]"));
}

// The arguments and the files are independent: naming a file in args does not create it. Tests for
// missing files pass a name with an empty map.
LaunchOptions withFiles(std::vector<std::string> args, std::map<std::string, std::string> files) {
  LaunchOptions o;
  o.args = std::move(args);
  o.files = std::move(files);
  return o;
}

TEST(StartupScreens, NoArgumentsGivesTitleWithoutOptionsAndEmptyDisplays) {
  Terminal t;
  ASSERT_TRUE(t.waitFor("< Press Any Key >"));
  t.waitQuiet(50);
  // The literals are joined at compile time, so SKIRMORA_VERSION has to be a string literal.
  const std::string title = "Skirmora  v" SKIRMORA_VERSION;
  EXPECT_EQ(t.text(9, 28, static_cast<int>(title.size())), title);
  EXPECT_EQ(t.text(16, 32, 17), "< Press Any Key >");
  // The two opposite corners fix the title window at 40 columns by 9 rows: columns 20 to 59, rows
  // 8 to 16.
  EXPECT_EQ(t.cellChar(8, 20), "┌");
  EXPECT_EQ(t.cellChar(16, 59), "┘");
  // find gives a row of -1 when the text is nowhere on the screen.
  EXPECT_EQ(t.find("Options:").first, -1);
  // Two keys are needed to reach the main menu: one leaves the title, the next leaves the notice.
  t.send("x");
  ASSERT_TRUE(t.waitFor("Rules material notice"));
  EXPECT_TRUE(t.attr(7, 25).reverse) << "the notice heading is in standout";
  t.waitQuiet(50);
  t.send("x");
  ASSERT_TRUE(t.waitFor("[ Main Menu ]"));
  t.waitQuiet(50);

  EXPECT_EQ(t.text(11, 31, 19), "[ Party - Display ]");
  EXPECT_EQ(t.text(15, 29, 22), "[ Monsters - Display ]");
  for (int r = 12; r <= 14; ++r) EXPECT_EQ(trimmed(t.text(r, 1, 78)), "") << r;
  for (int r = 16; r <= 22; ++r) EXPECT_EQ(trimmed(t.text(r, 1, 78)), "") << r;
  EXPECT_EQ(t.cellChar(23, 0), "└");
  EXPECT_TRUE(waitHighlight(t, kMainMenuRow, kMainLabels, "RND"));
  // A 65-column window: the title starts at column (65 - 23) / 2.
  std::string frame = "┌";
  // With the corner at column 0, this adds 20 dashes, so the title starts at 21 and ends at 43.
  // The second loop adds 20 more from 44 to 63, and the last corner makes 65 columns.
  for (int i = 1; i < 21; ++i) frame += "─";
  frame += "[ Round Menu  RND : 1 ]";
  for (int i = 21 + 23; i < 64; ++i) frame += "─";
  frame += "┐";
  // The eight blanks are the left edge of the window on the screen. The whole row is compared, so
  // anything left over beside the window fails too.
  EXPECT_EQ(roundMenuTitle(t), std::string(8, ' ') + frame);
}

TEST(StartupScreens, OptionsLineShowsFlagsGivenBeforeTheFirstFile) {
  struct Case {
    std::vector<std::string> args;
    std::vector<Label> parts;        // expected on the options row; none = no line
    std::string log = "battle.log";  // SKRMLOG
  };
  // The pairs show that "/is" counts before a file name but not after it, that upper and lower
  // case both work, and that /r, /c and /b add nothing to the line.
  const std::vector<Case> cases = {
      {{"/is", "p.pty"}, {{22, "Options: "}, {30, "Init"}, {36, "(Sys Gen'ed)"}}},
      {{"p.pty", "/is"}, {}},
      {{"/i"}, {{22, "Options: "}, {30, "Init"}}},
      {{"/IS", "/r", "/c", "/B"}, {{22, "Options: "}, {30, "Init"}, {36, "(Sys Gen'ed)"}}},
      {{"/l", "/T"}, {{22, "Options: "}, {48, "(Log)"}, {53, "(Tab)"}}},
      // A log that cannot be opened turns logging off again.
      {{"/L"}, {}, "no-such-dir/battle.log"},
      {{"/r", "/C", "/b"}, {}},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& a : c.args) name += a + " ";
    SCOPED_TRACE(name);
    // The party file is supplied in every case but is read only where the arguments name it.
    LaunchOptions o = withFiles(c.args, {{"p.pty", partyFile({})}});
    o.env["SKRMLOG"] = c.log;
    Terminal t(o);
    ASSERT_TRUE(t.waitFor("< Press Any Key >"));
    t.waitQuiet(50);
    // Looking at the first argument is enough, as the cases that turn logging on put that option
    // first.
    const bool logOption = c.args[0] == "/l" || c.args[0] == "/L";
    // The log file must exist only when logging was asked for and its path can be opened. Without
    // the option battle.log must be absent, and for the missing directory the path must stay
    // absent.
    EXPECT_EQ(t.fileExists(c.log), logOption && c.log == "battle.log");
    if (c.parts.empty()) {
      EXPECT_EQ(t.find("Options:").first, -1) << t.screenText();
    } else {
      // Each part at its column, nothing else on the line ("Init" covers
      // the blank that ends "Options: ").
      std::string expected(38, ' ');
      for (const Label& part : c.parts) {
        const std::string text = trimmed(part.text);
        // Column 21 is the first inside the window frame, so it is index 0 here. "(Sys Gen'ed)" at
        // column 36 goes to index 15; places that no part covers stay blank and must be blank on
        // screen.
        expected.replace(static_cast<size_t>(part.col - 21), text.size(), text);
      }
      EXPECT_EQ(t.text(kTitleOptionsRow, 21, 38), expected);
    }
  }
}

// The test above shows "/is" and "/IS" taken as options. "/Is" matches neither spelling, so it is
// tried as a party file, which does not exist, and gives both messages.
TEST(StartupScreens, MixedCaseIsOptionIsTakenForAFileName) {
  auto t = startAtMainMenu(withFiles({"/Is"}, {}));
  EXPECT_TRUE(t->waitFor("Unable to Open Party Data")) << t->screenText();
  EXPECT_TRUE(t->waitFor("Unable to READ Party Data"));
}

TEST(StartupScreens, PartyAndMonsterFilesFillTheDisplays) {
  std::vector<Combatant> party;
  for (int i = 0; i < 10; ++i)
    party.push_back(makeCombatant({"Hero" + std::to_string(i), 10, 10, "Ch", "bs", "5A"}));
  // Slot 9 gets a name of its own so that the search below can show that it appears nowhere on the
  // screen.
  party[9] = makeCombatant({"Tenthhero", 10, 10});
  std::vector<Combatant> monsters;
  for (int i = 0; i < 20; ++i)
    monsters.push_back(makeCombatant({"Orc" + std::to_string(i), 5, 10, "RL", "sc", ""}));
  auto t = startAtMainMenu(withFiles(
      {"p.pty", "m.mon"}, {{"p.pty", partyFile(party)}, {"m.mon", monsterFile(monsters)}}));
  t->waitQuiet(50);
  // Slots 0-2 down the first column, 3-5 the second, 6-8 the third.
  const int partyCols[] = {1, 28, 54};
  // The remainder picks the row and the quotient the column: slot 7 is at row 12 + 1 = 13, column
  // 54.
  for (int slot = 0; slot < 9; ++slot)
    EXPECT_EQ(trimmed(cellAt(*t, kPartyTopRow + slot % 3, partyCols[slot / 3])),
              std::to_string(slot) + " Hero" + std::to_string(slot) + "     100%/Ch/bs 5A");
  EXPECT_EQ(t->find("Tenthhero").first, -1) << "slot 9 has no cell";
  for (int slot = 10; slot < 30; ++slot) {
    // Monster slots start at 10. Slot 20 has i = 10, so it is at row 16 + 3 = 19 in the second
    // column and carries the letter K.
    const int i = slot - 10;
    std::string cell = cellAt(*t, kMonsterTopRow + i % 7, partyCols[i / 7]);
    std::string name = "Orc" + std::to_string(i);
    // Names fill nine columns, so "Orc0" and "Orc19" need different padding for the percentage to
    // line up.
    name.resize(9, ' ');
    // No action: the cell ends in two blanks.
    EXPECT_EQ(cell.substr(0, 24),
              std::string(1, static_cast<char>('A' + i)) + " " + name + " 50%/RL/sc   ")
        << slot;
  }
  EXPECT_EQ(trimmed(cellAt(*t, kMonsterTopRow + 6, 54)), "") << "slot 30 is in no file";
  // The last cell covers columns 54 to 78, so the frame at 79 follows it directly and would be
  // overwritten by a cell one column too wide.
  EXPECT_EQ(t->cellChar(kMonsterTopRow + 6, 79), "│");
}

TEST(StartupScreens, ThirdFileOverwritesTheSecondInTheMonsterSlots) {
  auto t = startAtMainMenu(
      withFiles({"p.pty", "a.mon", "b.mon"},
                {{"p.pty", partyFile({makeCombatant({"Aragon"})})},
                 {"a.mon", monsterFile({makeCombatant({"Goblin"}), makeCombatant({"Warg"})})},
                 {"b.mon", monsterFile({makeCombatant({"Troll"})})}}));
  t->waitQuiet(50);
  EXPECT_EQ(trimmed(cellAt(*t, kPartyTopRow, 1)), "0 Aragon    100%/No/");
  EXPECT_EQ(trimmed(cellAt(*t, kMonsterTopRow, 1)), "A Troll     100%/No/");
  // Warg was in slot 11, beyond the one monster given for the third file. Its absence shows that
  // the later file replaces the whole monster range, not only the slots it has names for.
  EXPECT_EQ(trimmed(cellAt(*t, kMonsterTopRow + 1, 1)), "") << "the second file's Warg is gone";
  EXPECT_EQ(t->find("Goblin").first, -1);
}

TEST(StartupScreens, LongerFilesAreReadUpToTheirImageSize) {
  auto t = startAtMainMenu(withFiles(
      {"p.pty", "m.mon"}, {{"p.pty", partyFile({makeCombatant({"Long"})}) + std::string(60, 'x')},
                           {"m.mon", monsterFile({makeCombatant({"Longer"})}) +
                                         recordBytes(makeCombatant({"Surplus"}))}}));
  t->waitQuiet(50);
  // Surplus bytes must raise no message, be they 60 stray characters or a complete extra record.
  EXPECT_EQ(t->find("Unable").first, -1) << t->screenText();
  EXPECT_EQ(trimmed(cellAt(*t, kPartyTopRow, 1)), "0 Long      100%/No/");
  EXPECT_EQ(trimmed(cellAt(*t, kMonsterTopRow, 1)), "A Longer    100%/No/");
  EXPECT_EQ(t->find("Surplus").first, -1) << "slot 30 is not read from a monster file";
}

TEST(StartupScreens, FileThatCannotBeOpenedIsReported) {
  // The messages hold the program until a key is pressed, so the main menu is not there yet and
  // the start has to stop after the notice.
  auto t = startPastNotice(withFiles({"missing.pty", "missing.mon"}, {}));
  // One line each at the top of the main window, more than the two rows
  // above the main menu: they wait for a key before it opens.
  EXPECT_TRUE(t->waitForRow(0, "Unable to Open Party Data")) << t->screenText();
  EXPECT_EQ(t->row(1), "Unable to READ Party Data");
  // The open message has the same wording for both files; the read message after it tells party
  // from monsters.
  EXPECT_EQ(t->row(2), "Unable to Open Party Data");
  EXPECT_EQ(t->row(3), "Unable to READ Monster Data");
  t->send(" ");
  EXPECT_TRUE(waitHighlight(*t, kMainMenuRow, kMainLabels, "RND"));
}

// A pipe, a directory and a device named on the command line are no
// roster files: each gives the open message (and the read message that
// follows) at once, and the start-up goes on to the next file. A pipe
// without a writer would otherwise hold the start-up for ever.
TEST(StartupScreens, PipeDirectoryAndDeviceOnTheCommandLineAreNotOpened) {
  LaunchOptions o;
  o.program = "/bin/sh";
  // With -c, the shell takes the argument after the script as $0, which is the program's path
  // here. exec then replaces the shell, so the terminal talks to the program itself once the pipe
  // and the directory exist.
  o.args = {"-c",
            "mkfifo pipe.pty && mkdir dir.mon && exec \"$0\" pipe.pty dir.mon /dev/zero m.mon",
            std::string(SKIRMORA_BUILD_DIR) + "/skirmora"};
  // The only readable file comes last, so its monster on the display proves that start-up got past
  // the three before it.
  o.files["m.mon"] = monsterFile({makeCombatant({"Orc"})});
  auto t = startPastNotice(o);
  EXPECT_TRUE(t->waitForRow(0, "Unable to Open Party Data")) << t->screenText();
  EXPECT_EQ(t->row(1), "Unable to READ Party Data");
  // Three files give three pairs of messages on rows 0 to 5. For the later pairs just the first 15
  // characters are compared, up to the blank before the kind of data.
  for (int row : {2, 4}) EXPECT_EQ(t->text(row, 0, 15), "Unable to Open ") << t->screenText();
  for (int row : {3, 5}) EXPECT_EQ(t->text(row, 0, 15), "Unable to READ ") << t->screenText();
  EXPECT_EQ(t->row(5), "Unable to READ Monster Data");
  t->send(" ");
  EXPECT_TRUE(waitHighlight(*t, kMainMenuRow, kMainLabels, "RND"));
  EXPECT_EQ(trimmed(cellAt(*t, kMonsterTopRow, 1)), "A Orc       100%/No/");
}

TEST(StartupScreens, ShortPartyFileKeepsWhatWasRead) {
  std::vector<Combatant> party;
  for (int i = 0; i < 10; ++i) {
    Combatant c = makeCombatant({"Pc" + std::to_string(i), 10, 20, "SL", "ss", "1A"});
    // Bytes of slot 9 beyond the first 164 are cut off by the short file.
    c.targets[0] = 'A';
    c.size = 'M';
    party.push_back(c);
  }
  const std::string full = partyFile(party);
  // A record is 204 bytes, so nine of them take 1836. Cutting at 2000 leaves 164 bytes of slot 9
  // and drops the last 40 of the 2040.
  const std::string shortFile = full.substr(0, 2000);
  auto t = startAtMainMenu(withFiles({"short.pty"}, {{"short.pty", shortFile}}));
  EXPECT_TRUE(t->waitFor("Unable to READ Party Data")) << t->screenText();
  // The display shows what was read once a command redraws it.
  t->type("P");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Party Menu ]"));
  t->waitQuiet(50);
  // 10 of 20 hits give 50%. Slot 8, checked next, is the last record that both fits in the short
  // file and has a cell.
  EXPECT_EQ(trimmed(cellAt(*t, kPartyTopRow, 1)), "0 Pc0       50%/SL/ss 1A");
  EXPECT_EQ(trimmed(cellAt(*t, kPartyTopRow + 2, 54)), "8 Pc8       50%/SL/ss 1A");
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Party Menu ]"));
  // A quick save writes the roster back: slot 9 holds its first 164 bytes
  // and zeros after them.
  t->type("R");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Round Menu"));
  t->type("Q");
  t->key("Enter");
  // The saved file has the full 2040 bytes although only 2000 were read, so the size shows when
  // the save has been written.
  ASSERT_TRUE(waitUntil([&] { return t->readFile("0party.pty").size() == 2040; }));
  t->waitQuiet(100);
  const std::string saved = t->readFile("0party.pty");
  EXPECT_EQ(saved.substr(0, 2000), shortFile);
  EXPECT_EQ(saved.substr(2000), std::string(40, '\0'));
}

TEST(StartupScreens, TooSmallTerminalEndsWithStatus255AndAMessage) {
  LaunchOptions o;
  o.rows = 20;
  o.cols = 70;
  Terminal t(o);
  // Waiting for the exit first makes sure that the message has been printed before the screen is
  // searched.
  EXPECT_EQ(t.waitExit(), 255);
  EXPECT_NE(t.screenText().find("needs a terminal of at least 80x25"), std::string::npos)
      << t.screenText();
}

TEST(StartupScreens, RandomBytesFilesLoadDisplayAndSaveBackUnchanged) {
  // Fixed seeds make the random images the same on each run, so a failure can be repeated;
  // SCOPED_TRACE names the seed.
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    // 2040 bytes are 10 party records of 204, and 4080 are 20 monster records. The monster seed is
    // shifted by 100 so that the two images differ.
    std::string party = randomBytes(2040, seed);
    std::string monsters = randomBytes(4080, seed + 100);
    // Hits that stress the percentage: zero and negative maxima, extremes.
    auto setHits = [](std::string& image, int slot, int16_t cur, int16_t max) {
      // The maximum is at offset 0x46 of a record and the current hits at 0x48, as 16-bit values
      // in the machine's own byte order. memcpy is used because a string gives no alignment for
      // int16_t.
      std::memcpy(&image[static_cast<size_t>(slot) * 204 + 0x46], &max, 2);
      std::memcpy(&image[static_cast<size_t>(slot) * 204 + 0x48], &cur, 2);
    };
    setHits(party, 0, 50, 0);
    // -32768 of -1 is 3276800 percent, far outside 16 bits, and the quotient -32768 / -1 alone
    // already overflows them.
    setHits(party, 1, -32768, -1);
    setHits(party, 2, 32767, -32768);
    // -3276800 percent is also the widest text of these four, which tests that a cell stays inside
    // its columns.
    setHits(monsters, 0, -32768, 1);
    auto t =
        startAtMainMenu(withFiles({"r.pty", "r.mon"}, {{"r.pty", party}, {"r.mon", monsters}}));
    t->waitQuiet(50);
    // The frames of both displays stay whole.
    for (int r = 12; r <= 14; ++r) {
      // Random bytes include control characters and bytes that are not plain text. If a cell let
      // them through or ran over its width, the frame characters at columns 0 and 79 would be
      // damaged.
      EXPECT_EQ(t->cellChar(r, 0), "│") << r << "\n" << displayRows(*t);
      EXPECT_EQ(t->cellChar(r, 79), "│") << r << "\n" << displayRows(*t);
    }
    for (int r = 16; r <= 22; ++r) {
      EXPECT_EQ(t->cellChar(r, 0), "│") << r << "\n" << displayRows(*t);
      EXPECT_EQ(t->cellChar(r, 79), "│") << r << "\n" << displayRows(*t);
    }
    t->type("R");
    t->key("Enter");
    ASSERT_TRUE(t->waitFor("[ Round Menu"));
    t->type("Q");
    t->key("Enter");
    ASSERT_TRUE(waitUntil([&] { return t->readFile("0monst.mon").size() == 4080; }));
    t->waitQuiet(100);
    // The images are compared inside EXPECT_TRUE so that a failure prints the short note and not
    // thousands of random bytes.
    EXPECT_TRUE(t->readFile("0party.pty") == party) << "party image changed";
    EXPECT_TRUE(t->readFile("0monst.mon") == monsters) << "monster image changed";
    t->key("End");
    ASSERT_TRUE(t->waitGone("[ Round Menu"));
    t->type("Q");
    t->key("Enter");
    ASSERT_TRUE(t->waitFor("Are You Sure (Y/N) "));
    t->type("y");
    EXPECT_EQ(t->waitExit(), 0);
  }
}

// The cells of the display for the figures that matter: percentages
// truncated toward zero, names cut to nine characters.
TEST(StartupScreens, DisplayCellsShowPercentNameAndCodes) {
  // The percentages work out as 45 of 60 = 75, 400 of 500 = 80, -5 of 40 = -12.5 cut to -12, and 1
  // of 3 = 33. A maximum of 0 shows 0% instead of dividing.
  std::vector<Combatant> monsters = {
      makeCombatant({"Orc Captain", 45, 60, "Ch", "1E", "5A"}),
      makeCombatant({"Big", 400, 500, "Pl", "ha", "4"}),
      makeCombatant({"Ghost", 50, 0, "No", "", ""}),
      makeCombatant({"Wounded", -5, 40, "RL", "sp", "IN"}),
      makeCombatant({"Twelvecharsx", 1, 3, "SL", "da", "0"}),
  };
  auto t = startAtMainMenu(
      withFiles({"p.pty", "m.mon"}, {{"p.pty", partyFile({})}, {"m.mon", monsterFile(monsters)}}));
  t->waitQuiet(50);
  EXPECT_EQ(cellAt(*t, kMonsterTopRow, 1).substr(0, 24), "A Orc Capta 75%/Ch/1E 5A");
  // A one-character action is set to the right in its two columns, hence the two blanks before the
  // 4.
  EXPECT_EQ(cellAt(*t, kMonsterTopRow + 1, 1).substr(0, 24), "B Big       80%/Pl/ha  4");
  // The percentage is not padded, so "0%" pulls the codes one column to the left.
  EXPECT_EQ(cellAt(*t, kMonsterTopRow + 2, 1).substr(0, 20), "C Ghost     0%/No/  ");
  // "-12%" is one column wider than "75%", so the 24th character is the first letter of the
  // action. The next line reads the full 25 columns to see "IN" whole.
  EXPECT_EQ(cellAt(*t, kMonsterTopRow + 3, 1).substr(0, 24), "D Wounded   -12%/RL/sp I");
  EXPECT_EQ(trimmed(cellAt(*t, kMonsterTopRow + 3, 1)), "D Wounded   -12%/RL/sp IN");
  EXPECT_EQ(trimmed(cellAt(*t, kMonsterTopRow + 4, 1)), "E Twelvecha 33%/SL/da  0");
}

TEST(MainMenuCommands, InitAskedNoKeepsTheRosterYesClearsIt) {
  auto t = startAtMainMenu(
      withFiles({"p.pty", "m.mon"}, {{"p.pty", partyFile({makeCombatant({"Keeper"})})},
                                     {"m.mon", monsterFile({makeCombatant({"Orc"})})}}));
  // Opening the party menu redraws the display, so the cell shows the roster in memory and not an
  // older picture. The lambda returns a string, so its checks have to be EXPECT.
  auto openPartyMenuAndRead = [&] {
    t->type("P");
    t->key("Enter");
    EXPECT_TRUE(t->waitFor("[ Party Menu ]"));
    t->waitQuiet(50);
    std::string cell = trimmed(cellAt(*t, kPartyTopRow, 1));
    t->key("End");
    EXPECT_TRUE(t->waitGone("[ Party Menu ]"));
    return cell;
  };
  // The round number is moved off its starting value of 1; otherwise the reset by Init could not
  // be told from no change.
  ASSERT_NO_FATAL_FAILURE(setRoundNumber(*t, "5"));
  t->type("I");
  ASSERT_TRUE(waitHighlight(*t, kMainMenuRow, kMainLabels, "Init"));
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Are You Sure (Y/N) "));
  EXPECT_EQ(t->find("Are You Sure (Y/N)"), std::make_pair(7, 28));
  EXPECT_EQ(t->cellChar(6, 25), "┌");
  // Keys other than y and n are ignored.
  t->type("x");
  t->key("Enter");
  t->key("Escape");
  t->waitQuiet(100);
  // The question is already on screen, so 10 ms are enough to see that it survived the three keys.
  EXPECT_TRUE(t->waitFor("Are You Sure (Y/N) ", 10));
  t->type("N");
  ASSERT_TRUE(t->waitGone("Are You Sure"));
  EXPECT_TRUE(waitHighlight(*t, kMainMenuRow, kMainLabels, "Init")) << "the main menu stays";
  EXPECT_EQ(openPartyMenuAndRead(), "0 Keeper    100%/No/");
  // The closing bracket is part of the search, so a number such as 51 cannot pass for 5.
  EXPECT_NE(roundMenuTitle(*t).find("RND : 5 ]"), std::string::npos);

  t->type("I");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Are You Sure (Y/N) "));
  t->type("Y");
  ASSERT_TRUE(t->waitGone("Are You Sure"));
  EXPECT_EQ(openPartyMenuAndRead(), "");
  EXPECT_NE(roundMenuTitle(*t).find("RND : 1 ]"), std::string::npos);
  t->type("M");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Monster Menu ]"));
  t->waitQuiet(50);
  EXPECT_EQ(t->find("Orc").first, -1) << t->screenText();
}

TEST(MainMenuCommands, QuitAskedNoStaysYesExitsWithStatus0) {
  auto t = startAtMainMenu();
  t->type("Q");
  ASSERT_TRUE(waitHighlight(*t, kMainMenuRow, kMainLabels, "Quit"));
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Are You Sure (Y/N) "));
  EXPECT_EQ(t->find("Are You Sure (Y/N)"), std::make_pair(7, 28));
  t->type("n");
  ASSERT_TRUE(t->waitGone("Are You Sure"));
  EXPECT_TRUE(waitHighlight(*t, kMainMenuRow, kMainLabels, "Quit"));
  // waitExit gives -1 when the program is still running after the time allowed, here 200 ms.
  EXPECT_EQ(t->waitExit(200), -1);
  // The highlight is still on "Quit" after the refusal, so Enter alone asks again.
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Are You Sure (Y/N) "));
  t->type("y");
  EXPECT_EQ(t->waitExit(), 0);
}

TEST(MenuBarKeys, StepKeysWrapAroundAndMoveTheHighlight) {
  auto t = startAtMainMenu();
  ASSERT_TRUE(waitHighlight(*t, kMainMenuRow, kMainLabels, "RND"));
  struct Step {
    const char* key;
    const char* expected;
  };
  // The steps form one chain, each starting from the label the one before left. "Left" from "RND"
  // wraps to "Quit" and "Right" wraps back; the last three keys must not move the highlight off
  // "Party".
  const Step steps[] = {
      {"Left", "Quit"},  {"Right", "RND"}, {"Right", "Init"},        {"Tab", "Extras"},
      {"Down", "Party"}, {"^L", "Monst"},  {"Space", "Calc XP"},     {"Right", "Quit"},
      {"Tab", "RND"},    {"Up", "Quit"},   {"Backspace", "Calc XP"}, {"^K", "Monst"},
      {"^U", "Party"},   {"F2", "Party"},  {"Escape", "Party"},      {"Home", "Party"},
  };
  for (const Step& s : steps) {
    t->key(s.key);
    EXPECT_TRUE(waitHighlight(*t, kMainMenuRow, kMainLabels, s.expected))
        << "after " << s.key << ": " << highlighted(*t, kMainMenuRow, kMainLabels);
  }
  // The cursor sits on the first character of the current label.
  EXPECT_EQ(t->cursor(), std::make_pair(kMainMenuRow, 36));
}

TEST(MenuBarKeys, HotKeysMoveWithoutRunningAndAlternateBetweenSharedLetters) {
  auto t = startAtMainMenu();
  struct Step {
    const char* typed;
    const char* expected;
  };
  // "x" matches no first letter and a second "E" finds only the same label, so both leave the
  // highlight on "Extras".
  for (const Step& s : std::vector<Step>{{"c", "Calc XP"},
                                         {"e", "Extras"},
                                         {"x", "Extras"},
                                         {"E", "Extras"},
                                         {"r", "RND"},
                                         {"q", "Quit"}}) {
    t->type(s.typed);
    EXPECT_TRUE(waitHighlight(*t, kMainMenuRow, kMainLabels, s.expected))
        << "after " << s.typed << ": " << highlighted(*t, kMainMenuRow, kMainLabels);
  }
  EXPECT_EQ(t->find("Are You Sure").first, -1) << "a hot key never runs the item";

  t->type("p");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Party Menu ]"));
  ASSERT_TRUE(waitHighlight(*t, kSubMenuRow, kPartyLabels, "Edit"));
  // The search starts after the current label and wraps: from "Edit" the next E is "Exit", and
  // from "Exit" it is "Edit" again. From "Save" it is "Exit", the nearer one to the right.
  for (const Step& s : std::vector<Step>{{"e", "Exit"},
                                         {"E", "Edit"},
                                         {"e", "Exit"},
                                         {"s", "Save"},
                                         {"e", "Exit"},
                                         {"e", "Edit"}}) {
    t->type(s.typed);
    EXPECT_TRUE(waitHighlight(*t, kSubMenuRow, kPartyLabels, s.expected))
        << "after " << s.typed << ": " << highlighted(*t, kSubMenuRow, kPartyLabels);
  }
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Party Menu ]"));

  t->type("m");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Monster Menu ]"));
  // The same rule from "Qk Add": "Clean" lies to its right and comes first, then the search wraps
  // to "Clear".
  for (const Step& s : std::vector<Step>{{"c", "Clear"},
                                         {"c", "Clean"},
                                         {"C", "Clear"},
                                         {"q", "Qk Add"},
                                         {"c", "Clean"},
                                         {"c", "Clear"}}) {
    t->type(s.typed);
    EXPECT_TRUE(waitHighlight(*t, kSubMenuRow, kMonsterLabels, s.expected))
        << "after " << s.typed << ": " << highlighted(*t, kSubMenuRow, kMonsterLabels);
  }
}

TEST(MenuBarKeys, LeaveKeysAndExitCloseASubMenu) {
  auto t = startAtMainMenu();
  for (const char* leave : {"End", "^E", "^F", "^X", "Exit"}) {
    SCOPED_TRACE(leave);
    t->type("p");
    t->key("Enter");
    ASSERT_TRUE(t->waitFor("[ Party Menu ]"));
    // "Exit" in the list stands for the menu item, which needs its hot key and Enter; the other
    // entries are sent as keys.
    if (std::string(leave) == "Exit") {
      t->type("x");  // no label starts with X: nothing happens
      t->type("e");
      ASSERT_TRUE(waitHighlight(*t, kSubMenuRow, kPartyLabels, "Exit"));
      t->key("Enter");
    } else {
      t->key(leave);
    }
    ASSERT_TRUE(t->waitGone("[ Party Menu ]")) << t->screenText();
    // Back in the main menu, on the item that opened the sub-menu.
    EXPECT_TRUE(waitHighlight(*t, kMainMenuRow, kMainLabels, "Party"))
        << highlighted(*t, kMainMenuRow, kMainLabels) << "\n"
        << t->screenText();
    // Closing the sub-menu must also leave the party display in place below the main menu.
    EXPECT_TRUE(t->waitFor("[ Party - Display ]"));
  }
  // The main menu's own leave key only redraws it.
  t->key("End");
  // The highlight was on "Party" after the loop, so finding it on "RND" shows that the menu was
  // started afresh.
  EXPECT_TRUE(waitHighlight(*t, kMainMenuRow, kMainLabels, "RND"));
  EXPECT_TRUE(t->waitFor("[ Main Menu ]"));
}

TEST(ExtrasMenuCommands, F1OnlyRepaintsTheMenu) {
  auto t = startAtMainMenu();
  t->type("e");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Extra Menu ]"));
  const std::vector<Label> labels = {{14, "Triggers"}, {24, "Modifiers"}, {35, "Load"},
                                     {41, "Save"},     {47, "Rnd #"},     {54, "Config"},
                                     {62, "Exit"}};
  // The highlight is moved off the first item so that a repaint that resets it would be noticed.
  t->type("s");
  ASSERT_TRUE(waitHighlight(*t, kSubMenuRow, labels, "Save"));
  t->waitQuiet(50);
  // The repaint draws the main window and this menu over it; the main menu
  // above comes back when this one closes.
  auto fromMenuDown = [&] {
    // Rows 7 to 24 hold the sub-menu and both displays. Rows 0 to 6 are left out because the
    // repaint may change them.
    std::string out;
    for (int r = 7; r < 25; ++r) out += t->row(r) + "\n";
    return out;
  };
  const std::string before = fromMenuDown();
  for (const char* k : {"F1", "^W"}) {
    t->key(k);
    t->waitQuiet(100);
    EXPECT_EQ(fromMenuDown(), before) << k;
    EXPECT_EQ(t->find("Help").first, -1) << k;
    // The output has settled, so the highlight is read once; a wait could hide one that was wrong
    // at first.
    EXPECT_EQ(highlighted(*t, kSubMenuRow, labels), "Save") << k;
  }
  // The menu still answers keys.
  t->key("Right");
  EXPECT_TRUE(waitHighlight(*t, kSubMenuRow, labels, "Rnd #"));
}

TEST(ExtrasMenuCommands, RoundNumberEntry) {
  auto t = startAtMainMenu();
  struct Case {
    const char* typed;
    const char* shown;  // the round menu's title number afterwards
  };
  // The order matters, since a refused entry keeps the number before it: "x" keeps 7, 40000 is
  // beyond 16 bits and keeps -5, and an empty entry keeps -32768. Both 16-bit limits are accepted,
  // and " 12abc" is read up to its first letter as 12.
  const Case cases[] = {
      {"7", "7"},         {"x", "7"},           {"0", "0"},     {"-5", "-5"},     {"40000", "-5"},
      {"32767", "32767"}, {"-32768", "-32768"}, {"", "-32768"}, {" 12abc", "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");
    ASSERT_NO_FATAL_FAILURE(setRoundNumber(*t, c.typed));
    std::string title = roundMenuTitle(*t);
    // The number is searched together with its bracket, so 7 does not match a title that shows 70.
    EXPECT_NE(title.find(std::string("[ Round Menu  RND : ") + c.shown + " ]"), std::string::npos)
        << title;
  }
}

}  // namespace
