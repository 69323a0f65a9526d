// Typed lines and keys on the real program, as terminals send them: a line
// stores what it shows whatever erase code, cursor key or character comes;
// ^C and ^\ at a line end the program with the rescue save as at any key;
// the keypad's Enter is Enter where the description lacks it; keypad mode
// is sent once; double frames keep to the line-drawing set in the C
// locale; a terminal that cannot address the cursor is refused.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fight_steps.h"
#include "harness/fixtures.h"
#include "harness/terminal.h"

namespace fs = std::filesystem;

namespace {

enum class LinePrompt { RoundNumber, PartySave, Occurs };

const char* promptText(LinePrompt p) {
  switch (p) {
    case LinePrompt::RoundNumber:
      return "Enter Round No. : ";
    case LinePrompt::PartySave:
      return "Enter Party Save File Name : ";
    case LinePrompt::Occurs:
      return "Occurs ? : ";
  }
  return "";
}

// From the main menu to the prompt, the cursor after it; Qk Add keeps the
// monsters there are.
void openPrompt(Terminal& t, LinePrompt p) {
  switch (p) {
    case LinePrompt::RoundNumber:
      ASSERT_NO_FATAL_FAILURE(fight::openMenu(t, "E", "[ Extra Menu ]"));
      fight::runItem(t, "R");
      break;
    case LinePrompt::PartySave:
      ASSERT_NO_FATAL_FAILURE(fight::openMenu(t, "P", "[ Party Menu ]"));
      fight::runItem(t, "S");
      break;
    case LinePrompt::Occurs:
      ASSERT_NO_FATAL_FAILURE(fight::openMenu(t, "M", "[ Monster Menu ]"));
      fight::runItem(t, "Q");
      ASSERT_TRUE(t.waitFor("Clear Monsters First (Y/N) :")) << t.screenText();
      t.type("N");
      break;
  }
  std::string text = promptText(p);
  text.pop_back();  // the screen's rows have no trailing blank
  ASSERT_TRUE(t.waitFor(text)) << t.screenText();
}

// What the line shows from the prompt to the cursor.
std::string shownLine(Terminal& t, LinePrompt p) {
  std::string text = promptText(p);
  text.pop_back();
  const auto [row, col] = t.find(text);
  if (row < 0) return "(no prompt)";
  const int start = col + static_cast<int>(std::string(promptText(p)).size());
  const auto [cursorRow, cursorCol] = t.cursor();
  if (cursorRow != row || cursorCol < start) return "(cursor elsewhere)";
  return t.text(row, start, cursorCol - start);
}

// The round number the Round Menu's title shows, from the Extra Menu.
int roundNumberShown(Terminal& t) {
  fight::leaveMenu(t, "[ Extra Menu ]");
  fight::runItem(t, "R");
  if (!t.waitFor("[ Round Menu  RND : ")) return -99999;
  const auto [row, col] = t.find("[ Round Menu  RND : ");
  const std::string rest = t.text(row, col + 20, 8);
  fight::leaveMenu(t, "[ Round Menu");
  return std::atoi(rest.c_str());
}

std::vector<std::string> filesEndingIn(Terminal& t, const std::string& extension) {
  t.waitIdle();
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(t.dir())) {
    const std::string name = entry.path().filename().string();
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
      names.push_back(name);
  }
  return names;
}

LaunchOptions under(const std::string& term, int eraseChar = -1) {
  LaunchOptions o;
  o.term = term;
  o.eraseChar = eraseChar;
  return o;
}

// Every erase code erases one character, on terminals whose Backspace
// sends DEL and ^H alike and with the terminal's erase character set to
// either (and to a third); the line stores what it shows.
TEST(TypedLine, EveryEraseCodeTakesBackOneCharacter) {
  struct Case {
    const char* term;
    int eraseChar;
    std::string erase;  // what is sent
  };
  const std::vector<Case> cases = {
      {"xterm", -1, "\x08"},       {"tmux-256color", -1, "\x08"}, {"tmux-256color", -1, "\x7f"},
      {"vt220", -1, "\x7f"},       {"xterm", 0x08, "\x7f"},       {"xterm", 0x17, "\x17"},
      {"screen", -1, "Backspace"}, {"vt100", -1, "Backspace"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " erase " + std::to_string(c.eraseChar));
    auto t = startAtMainMenu(under(c.term, c.eraseChar));
    ASSERT_NO_FATAL_FAILURE(openPrompt(*t, LinePrompt::RoundNumber));
    t->type("12");
    if (c.erase == "Backspace")
      t->key("Backspace");
    else
      t->send(c.erase);
    t->type("3");
    EXPECT_EQ(shownLine(*t, LinePrompt::RoundNumber), "13");
    t->key("Enter");
    EXPECT_EQ(roundNumberShown(*t), 13);
  }
}

// Keys a line does not take change nothing and show nothing: cursor and
// function keys (the two kinds that leaked their escape bytes), a key no
// description knows, a control byte and a character outside ASCII, which
// beeps once.
TEST(TypedLine, KeysTheLineDoesNotTakeChangeNothing) {
  for (const char* term : {"xterm-256color", "tmux-256color", "linux"}) {
    SCOPED_TRACE(term);
    auto t = startAtMainMenu(under(term));
    ASSERT_NO_FATAL_FAILURE(openPrompt(*t, LinePrompt::RoundNumber));
    t->type("12");
    for (const char* key : {"Left", "End", "Up", "F1", "Home", "Del"}) t->key(key);
    t->send("\x1b[1;5C");  // ctrl-Right
    t->send("\x01");
    const int beeps = t->beeps();
    t->send("\xc3\xa9");
    EXPECT_EQ(t->beeps(), beeps + 1) << "one beep for the whole character";
    t->type("3");
    EXPECT_EQ(shownLine(*t, LinePrompt::RoundNumber), "123");
    t->key("Enter");
    EXPECT_EQ(roundNumberShown(*t), 123);
  }
}

// The file name is what the line showed: a character outside ASCII is
// refused whole, so two Backspaces after "tém" leave "t" and not half a
// character.
TEST(TypedLine, AFileNameIsWrittenAsTheLineShowedIt) {
  auto t = startAtMainMenu(under("tmux-256color"));
  ASSERT_NO_FATAL_FAILURE(openPrompt(*t, LinePrompt::PartySave));
  t->type("teamx");
  t->send("\x08");
  t->type("a");
  EXPECT_EQ(shownLine(*t, LinePrompt::PartySave), "teama");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("Now using (teama.pty)")) << t->screenText();
  t->key("Space");
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Party Menu ]"));
  EXPECT_EQ(filesEndingIn(*t, ".pty"), std::vector<std::string>{"teama.pty"});

  ASSERT_NO_FATAL_FAILURE(openPrompt(*t, LinePrompt::PartySave));
  t->type("t");
  t->send("\xc3\xa9");
  t->type("m");
  t->key("Backspace");
  t->type("a.pty");
  EXPECT_EQ(shownLine(*t, LinePrompt::PartySave), "ta.pty");
  t->key("Enter");
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Party Menu ]"));
  std::vector<std::string> names = filesEndingIn(*t, ".pty");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ta.pty", "teama.pty"}));
}

// "Occurs ? :" counts what it shows: 3, ^H, 5 adds five monsters, and a
// line with an arrow in it is still a number.
TEST(TypedLine, OccursAddsTheNumberItShows) {
  auto t = startAtMainMenu(under("tmux-256color"));
  ASSERT_NO_FATAL_FAILURE(openPrompt(*t, LinePrompt::Occurs));
  t->type("3");
  t->send("\x08");
  t->type("5");
  t->key("Right");
  EXPECT_EQ(shownLine(*t, LinePrompt::Occurs), "5");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Quick Monster Add ]")) << t->screenText();
  t->type("Orc");
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Quick Monster Add ]")) << t->screenText();
  EXPECT_TRUE(t->waitFor("E Orc 5")) << t->screenText();
  EXPECT_FALSE(t->waitFor("F Orc 6", 300)) << t->screenText();
}

// The Y/N question of Qk Add passes other keys over without a trace and
// shows only the answer.
TEST(TypedLine, QkAddsQuestionShowsOnlyItsAnswer) {
  auto t = startAtMainMenu(under("tmux-256color"));
  ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "M", "[ Monster Menu ]"));
  fight::runItem(*t, "Q");
  ASSERT_TRUE(t->waitFor("Clear Monsters First (Y/N) :")) << t->screenText();
  t->type("x");
  t->key("Up");
  t->send("\xc3\xa9");
  t->type("n");
  ASSERT_TRUE(t->waitFor("Occurs ? :")) << t->screenText();
  EXPECT_EQ(t->row(2), "Clear Monsters First (Y/N) : n");
}

// ^C and ^\ at a typed line end the program as at any key wait: the
// rescue files, the line on standard error, 128 + the signal.
TEST(TypedLine, CtrlCAndCtrlBackslashAtALineWriteTheRescueFiles) {
  struct Case {
    LinePrompt prompt;
    const char* key;
    int status;
  };
  for (const Case& c :
       {Case{LinePrompt::RoundNumber, "^C", 130}, Case{LinePrompt::PartySave, "^C", 130},
        Case{LinePrompt::PartySave, "\x1c", 131}, Case{LinePrompt::Occurs, "\x1c", 131}}) {
    SCOPED_TRACE(std::string(promptText(c.prompt)) + (c.status == 130 ? "^C" : "^\\"));
    LaunchOptions o = fight::smallFight();
    o.stderrToFile = true;
    auto t = startAtMainMenu(o);
    ASSERT_TRUE(t->waitFor("A Orc")) << t->screenText();
    ASSERT_NO_FATAL_FAILURE(openPrompt(*t, c.prompt));
    t->type("12");
    if (c.key[0] == '^')
      t->key(c.key);
    else
      t->send(c.key);
    EXPECT_EQ(t->waitExit(), c.status);
    for (const char* file : {"0rescue.pty", "0rescue.mon", "0rescue.xta"})
      EXPECT_TRUE(t->fileExists(file)) << file;
    EXPECT_NE(t->stderrText().find("0rescue.pty"), std::string::npos) << t->stderrText();
  }
}

// tmux's and screen's descriptions have no keypad Enter: ESC O M is bound
// to Enter all the same, at the main menu (RND runs) and in the editor
// (the name stays, the cursor goes on).
TEST(KeypadEnter, IsEnterWhereTheDescriptionLacksIt) {
  for (const char* term : {"tmux-256color", "screen"}) {
    SCOPED_TRACE(term);
    LaunchOptions o = fight::smallFight();
    o.term = term;
    auto t = startAtMainMenu(o);
    t->key("KpEnter");
    EXPECT_TRUE(t->waitFor("[ Round Menu  RND : 1 ]")) << t->screenText();
    ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Round Menu"));
    fight::runItem(*t, "P");
    ASSERT_TRUE(t->waitFor("[ Party Menu ]")) << t->screenText();
    t->key("KpEnter");  // Edit
    ASSERT_TRUE(t->waitFor("[ Player Selection ]")) << t->screenText();
    t->type("0");
    t->key("KpEnter");
    ASSERT_TRUE(t->waitFor("[ Party Editor (00) ]")) << t->screenText();
    t->key("KpEnter");
    t->key("End");
    ASSERT_TRUE(t->waitGone("[ Party Editor (00) ]")) << t->screenText();
    EXPECT_TRUE(t->waitFor("0 Hero")) << t->screenText();
  }
}

// Keypad mode is sent once, at start, however many windows, forms and
// lists open and close, and switched off only when the program ends.
TEST(KeypadMode, IsSentOnceAndNeverSwitchedOff) {
  LaunchOptions o = fight::smallFight();
  o.keepOutput = true;
  auto t = startAtMainMenu(o);
  fight::runItem(*t, "P");
  ASSERT_TRUE(t->waitFor("[ Party Menu ]"));
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Player Selection ]"));
  t->type("0");
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Party Editor (00) ]"));
  for (int i = 0; i < 5; ++i) t->key("Tab");  // to Armor, whose list opens
  ASSERT_TRUE(t->waitFor("[ Armor ]")) << t->screenText();
  t->key("End");
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Party Editor (00) ]"));
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Party Menu ]"));
  ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "E", "[ Extra Menu ]"));
  fight::runItem(*t, "R");
  ASSERT_TRUE(t->waitFor("Enter Round No. :"));
  t->key("Enter");
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Extra Menu ]"));
  fight::runItem(*t, "Q");
  ASSERT_TRUE(t->waitFor("Are You Sure (Y/N)"));
  t->type("Y");
  EXPECT_EQ(t->waitExit(), 0);
  const std::string out = t->output();
  const std::string on = terminfoString("xterm-256color", "smkx");
  const std::string off = terminfoString("xterm-256color", "rmkx");
  auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(on), 1u);
  // Off once, as the screen is given back.
  EXPECT_EQ(count(off), 1u);
  EXPECT_GT(out.find(off), out.size() - 64);
}

// Outside a UTF-8 locale the double frames of forms are drawn in the
// terminal's line-drawing set too (its single lines), never in ASCII.
TEST(Frames, DoubleFramesUseTheLineDrawingSetInTheCLocale) {
  for (const char* term : {"xterm", "screen", "tmux-256color", "linux", "vt100", "vt220"}) {
    SCOPED_TRACE(term);
    LaunchOptions o = under(term);
    o.env["LANG"] = "C";
    o.env["LC_ALL"] = "C";
    auto t = startAtMainMenu(o);
    // The main menu's single frame, at (15, 2).
    EXPECT_EQ(t->cellChar(2, 15), "┌");
    ASSERT_NO_FATAL_FAILURE(fight::openMenu(*t, "E", "[ Extra Menu ]"));
    fight::runItem(*t, "C");
    ASSERT_TRUE(t->waitFor("[ System Config ]")) << t->screenText();
    // The form's frame: 29 by 14 at (25, 1).
    EXPECT_EQ(t->cellChar(1, 25), "┌");
    EXPECT_EQ(t->cellChar(1, 26), "─");
    EXPECT_EQ(t->cellChar(2, 25), "│");
    EXPECT_EQ(t->cellChar(14, 53), "┘");
  }
}

// A compiled terminal description of its own, in `dir`.
bool compileDescription(const std::string& dir, const std::string& source) {
  const std::string file = dir + "/desc.src";
  std::ofstream(file) << source;
  const std::string command = "tic -o " + dir + " " + file + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// A terminal that cannot place the cursor, or clear, gets one line and
// status 1 before anything is sent to it, as an unknown one does.
TEST(TerminalCheck, ATerminalWithoutCursorAddressingIsRefused) {
  char tmpl[] = "/tmp/skirmora-terminfo-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  ASSERT_TRUE(compileDescription(dir,
                                 "nocup|no cursor addressing,\n\tam, cols#80, lines#25,\n"
                                 "\tbel=^G, clear=\\E[H\\E[2J, cr=\\r, cud1=\\n,\n"
                                 "noclear|no clear,\n\tam, cols#80, lines#25,\n"
                                 "\tbel=^G, cup=\\E[%i%p1%d;%p2%dH, cr=\\r, cud1=\\n,\n"));
  for (const char* term : {"dumb", "nocup", "noclear"}) {
    SCOPED_TRACE(term);
    LaunchOptions o = under(term);
    o.env["TERMINFO"] = dir;
    o.stderrToFile = true;
    o.args = {"party.pty"};
    Terminal t(o);
    EXPECT_EQ(t.waitExit(), 1);
    EXPECT_EQ(t.bytesReceived(), 0u) << "the terminal was written to";
    const std::string err = t.stderrText();
    EXPECT_NE(err.find(std::string("TERM=") + term), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
  }
  // As curses refuses a terminal it does not know. Its initscr keeps what
  // it made for the description it could not find when it exits, which
  // the leak checker of the sanitizer build would report.
  std::ofstream(dir + "/lsan.supp") << "leak:libtinfo.so\n";
  LaunchOptions unknown = under("no-such-terminal");
  unknown.env["LSAN_OPTIONS"] = "print_suppressions=0:suppressions=" + dir + "/lsan.supp";
  unknown.stderrToFile = true;
  Terminal t(unknown);
  EXPECT_EQ(t.waitExit(), 1);
  EXPECT_EQ(t.bytesReceived(), 0u);
  EXPECT_NE(t.stderrText().find("no-such-terminal"), std::string::npos) << t.stderrText();
  fs::remove_all(dir);
}

}  // namespace
