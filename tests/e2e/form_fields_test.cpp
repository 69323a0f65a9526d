// What the real program's forms keep and show: a value wider than its
// field survives the cursor passing over it and changes only when typed
// over, inserted into or deleted from, whether Tab, End or ^F leaves it;
// Ins, Del and ^E show all the edit buffer holds, also past a gap.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fight_steps.h"
#include "harness/fixtures.h"
#include "harness/terminal.h"
#include "model/combatant.h"

namespace {

// The party editor's window stands at screen column 1, row 4.
constexpr int kEditorTop = 4;
constexpr int kEditorLeft = 1;

std::pair<int, int> editorValue(int col, int row, int labelWidth) {
  return {kEditorTop + row, kEditorLeft + col + labelWidth};
}

// A field, where its value starts on the screen, the record's value wider
// than the field, and what the game master types over it.
struct WideField {
  const char* label;
  std::pair<int, int> at;
  int16_t Combatant::*member;
  int16_t wide;
  const char* typed;
  int16_t stored;
};

const std::vector<WideField>& editorFields() {
  static const std::vector<WideField> fields = {
      {"Level", editorValue(2, 2, 13), &Combatant::level, 100, "12", 12},
      {"Max Hits", editorValue(2, 4, 13), &Combatant::maxHits, 1000, "250", 250},
      {"Cur Hits", editorValue(20, 4, 10), &Combatant::curHits, -120, "-50", -50},
      {"# Charge", editorValue(20, 13, 10), &Combatant::charges, 123, "33", 33},
      {"Cur. Init", editorValue(20, 14, 10), &Combatant::curInit, 115, "42", 42},
  };
  return fields;
}

// The action form's first row: window at column 14, row 0; In at 46.
constexpr std::pair<int, int> kInValue = {2, 14 + 46};

Combatant fromBytes(const std::string& file, int slot) {
  Combatant c{};
  EXPECT_GE(file.size(), (static_cast<size_t>(slot) + 1) * sizeof c);
  if (file.size() >= (static_cast<size_t>(slot) + 1) * sizeof c)
    std::memcpy(&c, file.data() + static_cast<size_t>(slot) * sizeof c, sizeof c);
  return c;
}

// Leaves every pick list the editor or the action form has open without a
// choice.
void leaveLists(Terminal& t) {
  t.waitQuiet(60, 1000);
  for (const char* list : {"[ Armor ]", "[ Weapon ]", "[ Crits ]", "[ Action ]"}) {
    if (t.find(list).first < 0) continue;
    t.key("End");
    ASSERT_TRUE(t.waitGone(list)) << t.screenText();
    t.waitQuiet(60, 1000);
  }
}

// Tabs through the open form titled `title` to its end, leaving every
// pick list on the way without a choice. Where the cursor stands on one of
// `fields` and `typing` is set, its value is typed first.
void tabThrough(Terminal& t, const std::string& title, const std::vector<WideField>& fields,
                bool typing) {
  for (int step = 0; step < 60 && t.find(title).first >= 0; ++step) {
    ASSERT_NO_FATAL_FAILURE(leaveLists(t));
    for (const WideField& f : fields) {
      if (!typing || t.cursor() != f.at) continue;
      t.type(f.typed);
      t.waitQuiet(60, 1000);
    }
    t.key("Tab");
  }
  ASSERT_TRUE(t.waitGone(title)) << t.screenText();
}

Combatant wideMember() {
  Combatant c = makeCombatant({"Wide", 10, 10});
  for (const WideField& f : editorFields()) c.*(f.member) = f.wide;
  return c;
}

std::unique_ptr<Terminal> startWithWideMember(Combatant member, bool initiatives = false) {
  LaunchOptions o;
  if (initiatives) o.args.push_back("/i");
  o.files["wide.pty"] = slotImage(0, 10, {{0, member}});
  o.files["foes.mon"] = monsterFile({makeCombatant({"Orc"})});
  o.args.push_back("wide.pty");
  o.args.push_back("foes.mon");
  return startAtMainMenu(o);
}

void editMember0(Terminal& t) {
  ASSERT_NO_FATAL_FAILURE(fight::openMenu(t, "P", "[ Party Menu ]"));
  t.waitQuiet(60, 1000);
  t.key("Enter");  // "Edit", the first item
  ASSERT_TRUE(t.waitFor("[ Player Selection ]")) << t.screenText();
  t.type("0");
  t.key("Enter");
  ASSERT_TRUE(t.waitFor("[ Party Editor (00) ]")) << t.screenText();
}

TEST(FormFieldValues, EditorKeepsWideValuesPassedOverAndStoresWhatIsTyped) {
  for (const bool typing : {false, true}) {
    auto t = startWithWideMember(wideMember());
    ASSERT_NO_FATAL_FAILURE(editMember0(*t));
    for (const WideField& f : editorFields()) {
      const std::string cut = std::to_string(f.wide).substr(0, std::strlen(f.typed));
      EXPECT_EQ(t->text(f.at.first, f.at.second, static_cast<int>(cut.size())), cut) << f.label;
    }
    ASSERT_NO_FATAL_FAILURE(tabThrough(*t, "[ Party Editor (00) ]", editorFields(), typing));
    ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Party Menu ]"));
    ASSERT_NO_FATAL_FAILURE(fight::saveParty(*t, "out.pty"));
    const Combatant saved = fromBytes(t->readFile("out.pty"), 0);
    for (const WideField& f : editorFields())
      EXPECT_EQ(saved.*(f.member), typing ? f.stored : f.wide) << f.label << " typing " << typing;
  }
}

// A change of each kind made in Name alone, then every later field passed
// over: the change is stored, and the wide values after it stay whole, as
// an edit counts only in the field where it was made.
TEST(FormFieldValues, OneChangeIsStoredAndTheFieldsPassedAfterItStayWhole) {
  struct Case {
    const char* key;  // pressed at Name's first letter, or ""
    const char* typed;
    const char* name;
  } cases[] = {
      {"Del", "", "ide"},
      {"Ins", "", " Wide"},
      {"", "X", "Xide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + c.typed);
    auto t = startWithWideMember(wideMember());
    ASSERT_NO_FATAL_FAILURE(editMember0(*t));
    t->waitQuiet();
    if (*c.key) t->key(c.key);
    t->type(c.typed);
    ASSERT_NO_FATAL_FAILURE(tabThrough(*t, "[ Party Editor (00) ]", editorFields(), false));
    ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Party Menu ]"));
    ASSERT_NO_FATAL_FAILURE(fight::saveParty(*t, "out.pty"));
    const Combatant saved = fromBytes(t->readFile("out.pty"), 0);
    EXPECT_EQ(std::string(saved.name, strnlen(saved.name, sizeof saved.name)), c.name);
    for (const WideField& f : editorFields()) EXPECT_EQ(saved.*(f.member), f.wide) << f.label;
  }
}

// End and ^F finish the form at once, storing the field the cursor is in
// when it was typed in and leaving its wide value whole when it was not.
TEST(FormFieldValues, EndAndCtrlFStoreTheCurrentFieldOnlyWhenTypedIn) {
  struct Case {
    const char* finish;
    const char* typed;
    int16_t level;
  } cases[] = {
      {"End", "", 100},
      {"End", "12", 12},
      {"^F", "", 100},
      {"^F", "12", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.finish) + " after '" + c.typed + "'");
    auto t = startWithWideMember(wideMember());
    ASSERT_NO_FATAL_FAILURE(editMember0(*t));
    t->waitQuiet();
    t->key("Tab");
    ASSERT_EQ(t->cursor(), editorFields()[0].at) << "on Level";
    t->type(c.typed);
    t->key(c.finish);
    // ^F pops up the lists of the later fields in turn.
    for (int step = 0; step < 20 && t->find("[ Party Editor (00) ]").first >= 0; ++step)
      ASSERT_NO_FATAL_FAILURE(leaveLists(*t));
    ASSERT_TRUE(t->waitGone("[ Party Editor (00) ]")) << t->screenText();
    ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Party Menu ]"));
    ASSERT_NO_FATAL_FAILURE(fight::saveParty(*t, "out.pty"));
    const Combatant saved = fromBytes(t->readFile("out.pty"), 0);
    EXPECT_EQ(saved.level, c.level);
    for (const WideField& f : editorFields()) {
      if (f.member == &Combatant::level) continue;
      EXPECT_EQ(saved.*(f.member), f.wide) << f.label;
    }
  }
}

TEST(FormFieldValues, ActionFormKeepsAWideInitiativePassedOverAndStoresWhatIsTyped) {
  const WideField in = {"In", kInValue, &Combatant::curInit, 115, "42", 42};
  for (const bool typing : {false, true}) {
    Combatant fast = makeCombatant({"Fast", 30, 30, "No", "1E", "5A"});
    std::strcpy(fast.targets, "A");
    fast.curInit = in.wide;
    fast.initSet = 1;
    auto t = startWithWideMember(fast, true);
    ASSERT_NO_FATAL_FAILURE(fight::openRoundMenu(*t, 1));
    fight::runItem(*t, "P");
    ASSERT_TRUE(t->waitFor("[ Actions Party - RND : 1 ]")) << t->screenText();
    ASSERT_NO_FATAL_FAILURE(fight::cancelList(*t, "[ Action ]"));
    EXPECT_EQ(t->text(in.at.first, in.at.second, 2), "11");
    ASSERT_NO_FATAL_FAILURE(tabThrough(*t, "[ Actions Party - RND : 1 ]", {in}, typing));
    ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Round Menu  RND : 1 ]"));
    ASSERT_NO_FATAL_FAILURE(fight::saveParty(*t, "out.pty"));
    EXPECT_EQ(fromBytes(t->readFile("out.pty"), 0).curInit, typing ? in.stored : in.wide)
        << "typing " << typing;
  }
}

// The party editor's Name: "ab", a gap, "cd"; then Ins, ^E and Del each
// show the whole buffer, and End stores the text up to the first gap.
TEST(FormFieldValues, InsDelAndCtrlEShowWhatFollowsAGap) {
  auto t = startWithWideMember(makeCombatant({"", 10, 10}));
  ASSERT_NO_FATAL_FAILURE(editMember0(*t));
  const auto [row, col] = editorValue(2, 1, 13);
  t->waitQuiet();
  t->key("^E");
  t->type("ab");
  t->key("Right");
  t->type("cd");
  t->waitQuiet();
  ASSERT_EQ(t->text(row, col, 7), "ab cd  ");
  for (int i = 0; i < 5; ++i) t->key("Left");
  t->key("Ins");
  t->waitQuiet();
  EXPECT_EQ(t->text(row, col, 7), " ab cd ");
  for (int i = 0; i < 5; ++i) t->key("Right");
  t->key("^E");  // on the "d"
  t->waitQuiet();
  EXPECT_EQ(t->text(row, col, 7), " ab c  ");
  t->key("Left");
  t->key("Left");
  t->key("Del");  // on the gap
  t->waitQuiet();
  EXPECT_EQ(t->text(row, col, 7), " abc   ");
  t->key("End");
  ASSERT_TRUE(t->waitGone("[ Party Editor (00) ]")) << t->screenText();
  ASSERT_NO_FATAL_FAILURE(fight::leaveMenu(*t, "[ Party Menu ]"));
  ASSERT_NO_FATAL_FAILURE(fight::saveParty(*t, "out.pty"));
  const Combatant saved = fromBytes(t->readFile("out.pty"), 0);
  EXPECT_EQ(std::string(saved.name, strnlen(saved.name, sizeof saved.name)), " abc");
}

}  // namespace
