// Chains of pick lists: which item of each list leads to a code already
// held, over the program's own action chains.
#include "ui/picklist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "round/action_screen.h"

namespace {

struct Walk {
  std::vector<std::string> opened;  // the code each list opened on, "-" for none
  std::string stored;
};

// Enter at every list of the chain for an action that holds `held`: each
// list opens on the item leading to it, or on its first item.
Walk enterThrough(const PickChain& chain, const char* held) {
  Walk walk;
  PickCode action = {};
  writePick(action, PickWrite::Whole, held);
  const PickItem* list = chain.first;
  PickWrite write = PickWrite::Whole;
  for (;;) {
    const char* lead = codeLeadingTo(chain, list, write, action, held);
    walk.opened.push_back(lead ? lead : "-");
    const char* chosen = lead ? lead : list[1].code;
    writePick(action, write, chosen);
    const PickLink* link = nextLink(chain, list, chosen);
    if (!link) break;
    list = link->next;
    write = link->write;
  }
  walk.stored = action;
  return walk;
}

struct Case {
  const char* held;
  std::vector<std::string> opened;
  const char* stored;
};

void expectWalks(const PickChain& chain, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const Walk walk = enterThrough(chain, c.held);
    EXPECT_EQ(walk.opened, c.opened) << c.held;
    EXPECT_EQ(walk.stored, c.stored) << c.held;
  }
}

TEST(PickChain, EnterAtEveryListKeepsWhatTheChainAskingThePhaseBuilt) {
  expectWalks(kActionChainAskingPhase,
              {
                  {"5A", {"5A"}, "5A"},
                  {"1F", {"1A", "F"}, "1F"},  // a cast, not a phase-1 opportunity spell
                  {"1A", {"1A", "A"}, "1A"},
                  {"2L", {"2L"}, "2L"},  // a missile load, not a phase-2 opportunity bolt
                  {"2A", {"2A"}, "2A"},
                  {"55", {"O", "5", "5"}, "55"},
                  {"5F", {"O", "5", "1", "F"}, "5F"},
                  {"93", {"O", "9", "3"}, "93"},
                  // An opportunity action whose next list was cancelled
                  // opens on itself before any chain ending.
                  {"O", {"O", "-", "-"}, "55"},
                  // Codes no chain leads to open every list on its first item.
                  {"O5", {"-"}, "5A"},
                  {"4X", {"-"}, "5A"},
                  {"", {"-"}, "5A"},
              });
}

TEST(PickChain, EnterAtEveryListKeepsWhatTheChainWithoutThePhaseBuilt) {
  expectWalks(kActionChainWithoutPhase, {
                                            {"O5", {"O", "5"}, "O5"},
                                            {"OF", {"O", "1", "F"}, "OF"},
                                            {"OA", {"O", "1", "A"}, "OA"},
                                            {"1F", {"1A", "F"}, "1F"},
                                            {"IN", {"IN"}, "IN"},
                                            {"O", {"O", "-"}, "O5"},
                                            {"55", {"-"}, "5A"},
                                        });
}

TEST(PickChain, AListReachedByAnotherChoiceOpensOnTheItemStillLeadingThere) {
  // A caster ("1F") who picks "C Opp Act" instead is led on to the same
  // spell as an opportunity action of the spell phase.
  const PickCode opportunity = {'O', 0, 0};
  EXPECT_STREQ(
      codeLeadingTo(kActionChainAskingPhase, kOpOccurList, PickWrite::Whole, opportunity, "1F"),
      "1");
  // A cast cannot end in a waiting opportunity action.
  const PickCode cast = {'1', 'A', 0};
  EXPECT_EQ(codeLeadingTo(kActionChainWithoutPhase, kSpellAtksList, PickWrite::Second, cast, "OF"),
            nullptr);
}

TEST(PickChain, WritesLinksAndALoopingTable) {
  PickCode code = {};
  writePick(code, PickWrite::Whole, "IN?");
  EXPECT_STREQ(code, "IN");
  writePick(code, PickWrite::Second, "5");
  EXPECT_STREQ(code, "I5");
  writePick(code, PickWrite::Whole, "O");
  writePick(code, PickWrite::Second, "2");
  EXPECT_STREQ(code, "O2");

  EXPECT_EQ(nextLink(kActionChainAskingPhase, kActionList, "5A"), nullptr);
  const PickLink* anyPhase = nextLink(kActionChainAskingPhase, kOpOccurList, "7");
  ASSERT_NE(anyPhase, nullptr);
  EXPECT_EQ(anyPhase->next, kOpActsList);

  // A table that links a list back to itself is searched to a bound.
  static const PickItem letters[] = {
      {-1, 0, "", ""}, {1, 1, "A", "A"}, {1, 2, "B", "B"}, {-2, 0, "", ""}};
  static const PickPlace place = {0, 0, 5, 4, "[ L ]"};
  static const PickLink loop[] = {{letters, nullptr, letters, &place, PickWrite::Second},
                                  {nullptr, nullptr, nullptr, nullptr, PickWrite::Whole}};
  const PickChain chain = {letters, &place, loop};
  const PickCode none = {};
  EXPECT_EQ(codeLeadingTo(chain, letters, PickWrite::Whole, none, "AB"), nullptr);
}

}  // namespace
