// The form engine on the demo program's form (tests/programs/formdemo_main.cpp):
// window at screen column 5, row 3, 60 x 14; every value starts at screen
// column 13. Rows: Num 5 (int, width 3, 120), Ro 6 (protected), Null 7 (no
// variable), Dbl 8 (double, width 3, 1.0; its check sets Flt to twice it
// and redraws), Up 9 (upper text, 5), Txt 10 (text, 19), Chk 11 (int, 4,
// check refuses above 100), Flt 12 (float, 8, 0.5), Below on the bottom
// frame line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "harness/demo.h"
#include "harness/terminal.h"

namespace {

constexpr int kValueCol = 13;
constexpr int kNumRow = 5;
constexpr int kDblRow = 8;
constexpr int kUpRow = 9;
constexpr int kTxtRow = 10;
constexpr int kChkRow = 11;
constexpr int kFltRow = 12;

std::unique_ptr<Terminal> startForm() { return startDemo({"form"}, "[ Demo Form ]"); }

// Presses a key and waits until the cursor stands at (row, col).
bool keyTo(Terminal& t, const std::string& key, int row, int col) {
  t.key(key);
  for (int i = 0; i < 30; ++i) {
    t.waitQuiet(50, 500);
    if (t.cursor() == std::make_pair(row, col)) return true;
  }
  ADD_FAILURE() << key << " left the cursor at " << t.cursor().first << "," << t.cursor().second
                << " not " << row << "," << col;
  return false;
}

TEST(FormEngine, DrawsFrameTitleSubtitleAndReverseValueBars) {
  auto t = startForm();
  EXPECT_EQ(t->find("[ Demo Form ]"), std::make_pair(3, 5 + (60 - 13) / 2));
  EXPECT_EQ(t->cellChar(3, 5), "╔");
  EXPECT_EQ(t->cellChar(16, 64), "╝");
  EXPECT_EQ(t->find("Sub Title"), std::make_pair(4, 6));
  EXPECT_EQ(t->text(kNumRow, 7, 9), "Num   120");
  EXPECT_TRUE(t->attr(kNumRow, 7).bold);
  EXPECT_TRUE(t->attr(kNumRow, kValueCol).reverse);
  // Protected values are drawn; a field without variable shows an empty bar
  // of its width.
  EXPECT_EQ(t->text(6, kValueCol, 4), "7   ");
  EXPECT_EQ(t->text(7, kValueCol, 4), "    ");
  EXPECT_TRUE(t->attr(7, kValueCol + 3).reverse);
  EXPECT_FALSE(t->attr(7, kValueCol + 4).reverse);
  // A %f value cut to width 3.
  EXPECT_EQ(t->text(kDblRow, kValueCol, 3), "1.0");
  EXPECT_EQ(t->text(kFltRow, kValueCol, 8), "0.500000");
  // The field on the bottom frame line is not drawn.
  EXPECT_EQ(t->find("Below"), std::make_pair(-1, -1));
  EXPECT_EQ(t->cellChar(16, 7), "═");
  EXPECT_EQ(t->cursor(), std::make_pair(kNumRow, kValueCol));
  t->key("End");
  finishDemo(*t);
}

TEST(FormEngine, InsertAndDeleteShiftInsideTheField) {
  auto t = startForm();
  t->key("Ins");
  ASSERT_TRUE(t->waitFor("Num    12"));
  EXPECT_EQ(t->text(kNumRow, kValueCol, 3), " 12");
  t->key("Del");
  ASSERT_TRUE(t->waitFor("Num   12 "));
  EXPECT_EQ(t->text(kNumRow, kValueCol, 3), "12 ");
  // The right frame and anything after the field stays in place.
  EXPECT_EQ(t->cellChar(kNumRow, 64), "║");
  // ^P and ^D do the same.
  t->key("^P");
  ASSERT_TRUE(t->waitFor("Num    12"));
  t->key("^D");
  ASSERT_TRUE(t->waitFor("Num   12 "));
  ASSERT_TRUE(keyTo(*t, "Tab", kDblRow, kValueCol));
  t->key("End");
  auto values = finishDemo(*t);
  EXPECT_EQ(values["num"], "12");
}

TEST(FormEngine, TypingOverwritesAndTabStoresPassingProtectedAndEmptyFields) {
  auto t = startForm();
  t->type("5");
  ASSERT_TRUE(t->waitFor("Num   520"));
  // Tab passes the protected field and the one without a variable.
  ASSERT_TRUE(keyTo(*t, "Tab", kDblRow, kValueCol));
  t->key("End");
  auto values = finishDemo(*t);
  EXPECT_EQ(values["num"], "520");
  EXPECT_EQ(values["readOnly"], "7");
  EXPECT_EQ(values["status"], "0");
}

TEST(FormEngine, TextTypedPastAGapIsCutAtTheGap) {
  auto t = startForm();
  ASSERT_TRUE(keyTo(*t, "Tab", kDblRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "Tab", kUpRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "Tab", kTxtRow, kValueCol));
  t->type("ab");
  ASSERT_TRUE(keyTo(*t, "Right", kTxtRow, kValueCol + 3));
  t->type("z");
  ASSERT_TRUE(t->waitFor("Txt   ab z"));
  t->key("End");
  auto values = finishDemo(*t);
  EXPECT_EQ(values["text"], "ab~~~~~~~~~~~~~~~~~#");
}

TEST(FormEngine, RightOffTheLastFieldEndsTheFormLeftOnTheFirstStays) {
  auto t = startForm();
  // Left and both Backspace codes at the first position of the first field.
  ASSERT_TRUE(keyTo(*t, "Left", kNumRow, kValueCol));
  t->send("\x7f");
  t->send("\x08");
  t->key("Backspace");
  t->waitQuiet();
  EXPECT_EQ(t->cursor(), std::make_pair(kNumRow, kValueCol));
  t->type("9");
  ASSERT_TRUE(t->waitFor("Num   920"));
  ASSERT_TRUE(keyTo(*t, "PgDn", kFltRow, kValueCol));
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(keyTo(*t, "Right", kFltRow, kValueCol + i + 1));
  EXPECT_FALSE(t->fileExists("result.txt"));
  t->key("Right");
  auto values = finishDemo(*t);
  EXPECT_EQ(values["num"], "920");
  EXPECT_EQ(values["flt"], "0.5");
}

TEST(FormEngine, MovementKeysStepBetweenFields) {
  auto t = startForm();
  ASSERT_TRUE(keyTo(*t, "Down", kDblRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "Up", kNumRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "^I", kDblRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "^U", kNumRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "Enter", kDblRow, kValueCol));
  t->send("\r");
  t->waitQuiet();
  EXPECT_EQ(t->cursor(), std::make_pair(kUpRow, kValueCol));
  t->send("\n");
  t->waitQuiet();
  EXPECT_EQ(t->cursor(), std::make_pair(kTxtRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "^K", kUpRow, kValueCol));
  // The terminal's back-tab key, which the help pages call BackTAB.
  ASSERT_TRUE(keyTo(*t, "BackTab", kDblRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "Tab", kUpRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "^L", kUpRow, kValueCol + 1));
  // Left past the start of a field goes to the previous one.
  ASSERT_TRUE(keyTo(*t, "^H", kUpRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "Left", kDblRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "^B", kFltRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "^T", kNumRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "PgDn", kFltRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "PgUp", kNumRow, kValueCol));
  t->key("^X");
  auto values = finishDemo(*t);
  EXPECT_EQ(values["status"], "0");
}

TEST(FormEngine, CheckRoutineRefusalKeepsTheCursorAtTheFieldStart) {
  auto t = startForm();
  ASSERT_TRUE(keyTo(*t, "PgDn", kFltRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "Up", kChkRow, kValueCol));
  t->type("500");
  ASSERT_TRUE(t->waitFor("Chk   500"));
  ASSERT_TRUE(keyTo(*t, "Tab", kChkRow, kValueCol));
  EXPECT_EQ(t->text(kChkRow, kValueCol, 4), "500 ");
  // Right past the end is refused the same way.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(keyTo(*t, "Right", kChkRow, kValueCol + i + 1));
  ASSERT_TRUE(keyTo(*t, "Right", kChkRow, kValueCol));
  t->key("^E");
  ASSERT_TRUE(t->waitFor("Chk       "));
  t->type("50");
  ASSERT_TRUE(keyTo(*t, "Tab", kFltRow, kValueCol));
  t->key("End");
  auto values = finishDemo(*t);
  EXPECT_EQ(values["checked"], "50");
  EXPECT_EQ(values["checkCalls"], "3");
}

TEST(FormEngine, PageUpStoresWithoutTheCheckRoutine) {
  auto t = startForm();
  ASSERT_TRUE(keyTo(*t, "PgDn", kFltRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "Up", kChkRow, kValueCol));
  t->type("500");
  ASSERT_TRUE(keyTo(*t, "PgUp", kNumRow, kValueCol));
  t->key("End");
  auto values = finishDemo(*t);
  EXPECT_EQ(values["checked"], "500");
  EXPECT_EQ(values["checkCalls"], "0");
}

TEST(FormEngine, DoubleFieldStoresDecimalAndCheckResultOneRedrawsLaterFields) {
  auto t = startForm();
  ASSERT_TRUE(keyTo(*t, "Tab", kDblRow, kValueCol));
  t->type("2.5");
  ASSERT_TRUE(t->waitFor("Dbl   2.5"));
  ASSERT_TRUE(keyTo(*t, "Tab", kUpRow, kValueCol));
  ASSERT_TRUE(t->waitFor("Flt   5.000000"));
  t->key("End");
  auto values = finishDemo(*t);
  EXPECT_EQ(values["dbl"], "2.5");
  EXPECT_EQ(values["flt"], "5");
  EXPECT_EQ(values["dblChecks"], "1");
}

TEST(FormEngine, DecimalsUseAPointWhateverTheUsersLocale) {
  // The program takes the user's locale for the screen; a German one must
  // not turn 1.0 into 1,0 or read a typed 2.5 as 2. The locale is compiled
  // into a private directory so the test needs none installed.
  const std::string dir = std::filesystem::temp_directory_path() / "kit-form-locales";
  std::filesystem::create_directories(dir);
  const std::string command = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 >/dev/null 2>&1";
  if (!std::filesystem::exists(dir + "/de_DE.UTF-8") && std::system(command.c_str()) != 0)
    GTEST_SKIP() << "cannot build the de_DE locale";
  LaunchOptions options;
  options.program = "test-formdemo";
  options.args = {"form"};
  options.env = {{"LOCPATH", dir}, {"LC_ALL", "de_DE.UTF-8"}};
  Terminal t(options);
  ASSERT_TRUE(t.waitFor("[ Demo Form ]"));
  t.waitQuiet();
  EXPECT_EQ(t.text(kDblRow, kValueCol, 3), "1.0");
  EXPECT_EQ(t.text(kFltRow, kValueCol, 8), "0.500000");
  ASSERT_TRUE(keyTo(t, "Tab", kDblRow, kValueCol));
  t.type("2.5");
  ASSERT_TRUE(keyTo(t, "Tab", kUpRow, kValueCol));
  t.key("End");
  auto values = finishDemo(t);
  EXPECT_EQ(values["dbl"], "2.5");
}

TEST(FormEngine, UpperCaseAndTextWidthLimit) {
  auto t = startForm();
  ASSERT_TRUE(keyTo(*t, "Tab", kDblRow, kValueCol));
  ASSERT_TRUE(keyTo(*t, "Tab", kUpRow, kValueCol));
  t->type("ab1");
  ASSERT_TRUE(t->waitFor("Up    AB1"));
  ASSERT_TRUE(keyTo(*t, "Tab", kTxtRow, kValueCol));
  t->type("abcdefghijklmnopqrstuvw");
  ASSERT_TRUE(t->waitFor("Txt   abcdefghijklmnopqrs"));
  t->waitQuiet();
  // The cursor waits just after the full field; nothing spills over.
  EXPECT_EQ(t->cursor(), std::make_pair(kTxtRow, kValueCol + 19));
  EXPECT_EQ(t->text(kTxtRow, kValueCol + 19, 1), " ");
  t->key("End");
  auto values = finishDemo(*t);
  EXPECT_EQ(values["upper"], "AB1~~");
  // 19 characters, no terminator written, the caller's byte after them kept.
  EXPECT_EQ(values["text"], "abcdefghijklmnopqrs#");
}

TEST(FormEngine, EscapeAndUnboundKeysAreIgnored) {
  auto t = startForm();
  t->key("Escape");
  t->key("F2");
  t->key("Home");
  t->type("x.");  // not accepted by an integer field
  t->waitQuiet(200);
  EXPECT_TRUE(t->waitFor("[ Demo Form ]"));
  EXPECT_EQ(t->text(kNumRow, kValueCol, 3), "120");
  EXPECT_EQ(t->cursor(), std::make_pair(kNumRow, kValueCol));
  t->type("3");
  ASSERT_TRUE(t->waitFor("Num   320"));
  t->key("End");
  auto values = finishDemo(*t);
  EXPECT_EQ(values["num"], "320");
  EXPECT_EQ(t->beeps(), 0);
}

TEST(FormEngine, HelpKeyStoresShowsHelpAndKeepsTheCursor) {
  auto t = startForm();
  t->type("7");
  t->key("F1");
  ASSERT_TRUE(t->waitFor("[ Triggers - Help ]"));
  t->type("x");
  ASSERT_TRUE(t->waitGone("[ Triggers - Help ]"));
  ASSERT_TRUE(t->waitFor("Num   720"));
  t->waitQuiet();
  EXPECT_EQ(t->cursor(), std::make_pair(kNumRow, kValueCol + 1));
  t->key("^W");
  ASSERT_TRUE(t->waitFor("[ Triggers - Help ]"));
  t->type("x");
  ASSERT_TRUE(t->waitGone("[ Triggers - Help ]"));
  t->key("^X");
  auto values = finishDemo(*t);
  EXPECT_EQ(values["num"], "720");
}

TEST(FormEngine, ClosingRepaintsTheMainWindow) {
  auto t = startForm();
  EXPECT_EQ(t->find("main-window-text"), std::make_pair(-1, -1));
  t->key("End");
  ASSERT_TRUE(t->waitFor("FINISHED"));
  EXPECT_TRUE(t->waitFor("main-window-text-under-lists"));
  EXPECT_EQ(t->find("[ Demo Form ]"), std::make_pair(-1, -1));
  finishDemo(*t);
}

TEST(FormEngine, CtrlFPopsUpTheLaterListsInTurn) {
  auto t = startDemo({"lists"});
  ASSERT_TRUE(t->waitFor("[ List Form ]"));
  t->key("^F");
  ASSERT_TRUE(t->waitFor("[ Armor ]"));
  t->key("Down");  // from the preselected Chain to Plate
  t->waitQuiet();
  t->key("Enter");
  ASSERT_TRUE(t->waitFor("[ Crits ]"));
  t->waitQuiet();
  // "SP" matches no item: the first is highlighted. Crits at (55, 9).
  EXPECT_TRUE(t->attr(10, 56).reverse);
  EXPECT_EQ(t->text(10, 56, 5), "Slash");
  t->key("End");  // cancelled: the field keeps its code
  ASSERT_TRUE(t->waitFor("[ Size ]"));
  t->type("h");
  t->waitQuiet();
  t->key("Enter");
  auto values = finishDemo(*t);
  EXPECT_EQ(values["armor"], "Pl~");
  EXPECT_EQ(values["crit"], "SP~");
  EXPECT_EQ(values["size"], "H");
}

TEST(FormEngine, ListRoutineRunsOnArrival) {
  auto t = startDemo({"lists"});
  ASSERT_TRUE(t->waitFor("[ List Form ]"));
  t->key("Tab");
  ASSERT_TRUE(t->waitFor("[ Armor ]"));
  t->type("s");
  t->waitQuiet();
  t->key("Enter");
  ASSERT_TRUE(t->waitGone("[ Armor ]"));
  // The form window is repainted over the closed list, with the new code.
  ASSERT_TRUE(t->waitFor("Armor SL"));
  t->waitQuiet();
  EXPECT_EQ(t->cursor(), std::make_pair(6, 13));
  t->key("End");
  auto values = finishDemo(*t);
  EXPECT_EQ(values["armor"], "SL~");
}

TEST(FormEngine, UnprintableBytesInATextVariableKeepTheLayout) {
  // Raw holds a tab, control bytes and a byte above 127; each shows as one
  // '?' so the value stays inside its 8 columns.
  auto t = startDemo({"raw"});
  ASSERT_TRUE(t->waitFor("[ Raw Form ]"));
  t->waitQuiet();
  EXPECT_EQ(t->text(5, 11, 8), "a?b?c?d?");
  EXPECT_EQ(t->find("Next 42"), std::make_pair(5, 21));
  // Typing replaces only what is typed over; the rest is stored as it was.
  t->type("A");
  ASSERT_TRUE(t->waitFor("A?b?c?d?"));
  t->key("Tab");
  t->waitQuiet();
  t->key("End");
  auto values = finishDemo(*t);
  EXPECT_EQ(values["raw"], "4109620163e9641b00");
  EXPECT_EQ(values["rawNext"], "42");
}

TEST(FormEngine, TableWithoutHeaderIsABadPointer) {
  auto t = startDemo({"badpointer"});
  ASSERT_TRUE(t->waitFor("BAD POINTER"));
  EXPECT_EQ(t->find("BAD POINTER"), std::make_pair(2 + 17, 5 + 10));
  auto values = finishDemo(*t);
  EXPECT_EQ(values["editForm"], "-1");
  EXPECT_EQ(values["num"], "120");
}

}  // namespace
