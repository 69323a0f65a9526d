// A terminal made smaller than 80x25 and large again: while small one
// notice says what is needed and no key acts; once large the whole screen
// is back as it was, without a key, and nothing typed is lost.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fight_steps.h"
#include "harness/terminal.h"

namespace {

std::unique_ptr<Terminal> start() { return startAtMainMenu(fight::smallFight()); }

// Every cell's character and look, and the cursor.
struct Screen {
  std::vector<std::string> cells;
  std::vector<CellAttr> attrs;
  std::pair<int, int> cursor;
};

// The whole screen, or its top left `rows` by `cols`.
Screen capture(Terminal& t, int rows = 0, int cols = 0) {
  Screen s;
  for (int r = 0; r < (rows ? rows : t.rows()); ++r)
    for (int c = 0; c < (cols ? cols : t.cols()); ++c) {
      s.cells.push_back(t.cellChar(r, c));
      s.attrs.push_back(t.attr(r, c));
    }
  s.cursor = t.cursor();
  return s;
}

bool same(const CellAttr& a, const CellAttr& b) {
  return a.bold == b.bold && a.reverse == b.reverse && a.blink == b.blink &&
         a.underline == b.underline;
}

// The first cell that differs, "" when none does.
std::string difference(const Screen& a, const Screen& b, int cols) {
  if (a.cells.size() != b.cells.size()) return "screen sizes differ";
  for (size_t i = 0; i < a.cells.size(); ++i) {
    const std::string at = "(" + std::to_string(i / cols) + "," + std::to_string(i % cols) + ")";
    if (a.cells[i] != b.cells[i])
      return "cell " + at + ": '" + a.cells[i] + "' / '" + b.cells[i] + "'";
    if (!same(a.attrs[i], b.attrs[i])) return "attributes of " + at;
  }
  if (a.cursor != b.cursor) return "cursor";
  return "";
}

// Waits until the screen is `before` again; "" then, else what differs.
std::string waitForScreen(Terminal& t, const Screen& before, int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string diff;
  do {
    t.waitQuiet(20, 100);
    diff = difference(before, capture(t), t.cols());
    if (diff.empty()) return diff;
  } while (std::chrono::steady_clock::now() < until);
  return diff;
}

// --- The screens resized, and what must hold after --------------------------

struct Place {
  const char* name;
  std::function<void(Terminal&)> reach;
  std::function<void(Terminal&)> after;  // the typed values are still there
};

void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }

void mainMenu(Terminal&) {}

// Hero's name half typed over, not yet stored.
void partyEditor(Terminal& t) {
  fight::runItem(t, "P");
  ASSERT_TRUE(t.waitFor("[ Party Menu ]"));
  t.waitQuiet();
  t.key("Enter");  // "Edit", the first item
  ASSERT_TRUE(t.waitFor("Enter ID (BLANK=ALL)")) << t.screenText();
  t.type("0");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Party Editor (00) ]")) << t.screenText();
  t.waitQuiet();
  t.type("Bo");
}

void partyEditorAfter(Terminal& t) {
  t.key("End");
  EXPECT_TRUE(t.waitFor("0 Boro")) << t.screenText();
}

// The walk's attack line with its result form, a hit half typed.
void walkThrough(Terminal& t) {
  ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(t, 1));
  fight::runItem(t, "I");
  ASSERT_TRUE(t.waitFor(" < Attack Result > ")) << t.screenText();
  t.waitQuiet();
  t.type("7");
}

void walkThroughAfter(Terminal& t) {
  t.key("End");
  ASSERT_TRUE(t.waitFor(" (A) Orc(OB 55/1E) ->  Hero")) << t.screenText();
  ASSERT_TRUE(t.waitFor(" < Attack Result > ")) << t.screenText();
  t.key("End");
  ASSERT_TRUE(t.waitFor("[ Round Menu  RND : 2 ]")) << t.screenText();
  // Hero's 7 hits, and nothing typed while small, reached the Orc: 33 of 50.
  EXPECT_TRUE(t.waitFor("A Orc       66%")) << t.screenText();
}

// A typed-line prompt: "Rnd #" with the first digit typed.
void roundNumberPrompt(Terminal& t) {
  ASSERT_NO_FATAL_FAILURE(fight::openMenu(t, "E", "[ Extra Menu ]"));
  fight::runItem(t, "R");
  ASSERT_TRUE(t.waitFor("Enter Round No. :")) << t.screenText();
  t.waitQuiet();
  t.type("1");
}

void roundNumberPromptAfter(Terminal& t) {
  t.type("2\n");
  ASSERT_TRUE(t.waitGone("Enter Round No. :")) << t.screenText();
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(t, "[ Extra Menu ]"));
  ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(t, 12));
}

void helpPage(Terminal& t) {
  t.key("F1");
  ASSERT_TRUE(t.waitFor("[ Main Menu - Help ]")) << t.screenText();
}

void helpPageAfter(Terminal& t) {
  t.type("x");
  EXPECT_TRUE(t.waitGone("[ Main Menu - Help ]")) << t.screenText();
}

void displaysAfter(Terminal& t) {
  // The displays stay when the menu reopens, as they always did.
  fight::runItem(t, "P");
  ASSERT_TRUE(t.waitFor("[ Party Menu ]"));
  EXPECT_TRUE(t.waitFor("0 Hero"));
  EXPECT_TRUE(t.waitFor("A Orc"));
}

const Place kPlaces[] = {
    {"MainMenuAndDisplays", mainMenu, displaysAfter},
    {"PartyEditor", partyEditor, partyEditorAfter},
    {"WalkThrough", walkThrough, walkThroughAfter},
    {"RoundNumberPrompt", roundNumberPrompt, roundNumberPromptAfter},
    {"HelpPage", helpPage, helpPageAfter},
};

class Resize : public testing::TestWithParam<Place> {};

TEST_P(Resize, SmallShowsTheNoticeAndLargeAgainBringsTheWholeScreenBack) {
  const Place& place = GetParam();
  auto t = start();
  ASSERT_NO_FATAL_FAILURE(place.reach(*t));
  t->waitQuiet(200);
  const Screen before = capture(*t);

  t->resize(10, 40);
  EXPECT_TRUE(t->waitFor("80x25")) << t->screenText();
  EXPECT_TRUE(t->waitFor("40x10")) << t->screenText();
  // Keys typed while it is small do nothing at all.
  for (const char* key : {"End", "Enter", "Escape", "F1", "^X"}) t->key(key);
  t->type("9q");
  t->waitQuiet(200);
  EXPECT_TRUE(t->waitFor("80x25")) << t->screenText();

  // A second change while small tells the new size.
  t->resize(20, 60);
  EXPECT_TRUE(t->waitFor("60x20")) << t->screenText();

  const auto grown = std::chrono::steady_clock::now();
  t->resize(25, 80);
  const std::string diff = waitForScreen(*t, before, 1000);
  EXPECT_EQ(diff, "") << t->screenText();
  EXPECT_LT(std::chrono::steady_clock::now() - grown, std::chrono::milliseconds(1500));
  ASSERT_NO_FATAL_FAILURE(place.after(*t));
}

INSTANTIATE_TEST_SUITE_P(, Resize, testing::ValuesIn(kPlaces),
                         [](const testing::TestParamInfo<Place>& info) {
                           return std::string(info.param.name);
                         });

// A terminal larger than needed keeps the screen at its top left, and the
// program goes on there; back at 80x25 nothing of it is lost.
TEST(ResizeLarger, TheScreenStaysAtTheTopLeftAndComesBackWhole) {
  auto t = start();
  t->waitQuiet(200);
  const Screen before = capture(*t);
  t->resize(30, 100);
  t->waitQuiet(300);
  EXPECT_EQ(difference(before, capture(*t, 25, 80), 80), "") << t->screenText();
  for (int r = 0; r < 30; ++r) EXPECT_EQ(t->text(r, 80, 20), std::string(20, ' ')) << r;
  EXPECT_EQ(t->row(25), "");
  fight::runItem(*t, "P");
  ASSERT_TRUE(t->waitFor("[ Party Menu ]")) << t->screenText();
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Party Menu ]")) << t->screenText();
  t->waitQuiet(200);
  const Screen large = capture(*t, 25, 80);
  t->resize(25, 80);
  EXPECT_EQ(waitForScreen(*t, large, 1000), "") << t->screenText();
}

}  // namespace
