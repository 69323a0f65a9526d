/*
 * Checks the field table the record editor is built from, without drawing a screen. A hand-written
 * map gives, for a caption and row, the byte offset and size of the Combatant member it must edit,
 * and the first test holds the data pointers from editorFields against it. The other two look only
 * at field types: how they differ between party and monster slots, and what opening the
 * initiatives changes. All three go through fieldsOf, which drops the header and end entries
 * first.
 */
#include "roster/editor_screen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Member {
  size_t offset;
  size_t size;
};
// Offset and size come from one member name, so a row of the table cannot pair one member's place
// with another's size.
#define MEMBER(m) \
  Member { offsetof(Combatant, m), sizeof(Combatant::m) }

// The member each caption of the editor edits, by caption and row (the
// three attack rows share "OB", "Init" and "Crit").
const std::map<std::pair<std::string, int>, Member> kMembers = {
    {{"Name", 1}, MEMBER(name)},
    {{"Level", 2}, MEMBER(level)},
    {{"Armor", 3}, MEMBER(armor)},
    {{"Max Hits", 4}, MEMBER(maxHits)},
    {{"Cur Hits", 4}, MEMBER(curHits)},
    {{"Mle Atk Weap", 5}, MEMBER(meleeWeapon)},
    {{"OB", 5}, MEMBER(meleeOb)},
    {{"Init", 5}, MEMBER(meleeInit)},
    {{"Crit", 5}, MEMBER(meleeCrit)},
    {{"Mis Atk Weap", 6}, MEMBER(missileWeapon)},
    {{"OB", 6}, MEMBER(missileOb)},
    {{"Init", 6}, MEMBER(missileInit)},
    {{"Crit", 6}, MEMBER(missileCrit)},
    {{"Thn Atk Weap", 7}, MEMBER(thrownWeapon)},
    {{"OB", 7}, MEMBER(thrownOb)},
    {{"Init", 7}, MEMBER(thrownInit)},
    {{"Crit", 7}, MEMBER(thrownCrit)},
    {{"Cur OB", 8}, MEMBER(curOb)},
    {{"Add OB", 8}, MEMBER(addOb)},
    {{"Base DB", 9}, MEMBER(baseDb)},
    {{"Shield DB", 9}, MEMBER(shieldDb)},
    {{"Cur DB", 9}, MEMBER(curDb)},
    {{"Bleeding", 10}, MEMBER(bleeding)},
    {{"Max M&M", 11}, MEMBER(maxMm)},
    {{"Cur M&M", 11}, MEMBER(curMm)},
    {{"Size", 11}, MEMBER(size)},
    {{"# Stunned", 12}, MEMBER(stunned)},
    {{"Act Pen", 13}, MEMBER(actPen)},
    {{"# Charge", 13}, MEMBER(charges)},
    {{"Action", 14}, MEMBER(action)},
    {{"Cur. Init", 14}, MEMBER(curInit)},
    {{"Attacks", 15}, MEMBER(targets)},
    {{"Stats: Perc", 16}, MEMBER(perception)},
    {{"U. Item", 16}, MEMBER(useItems)},
    {{"R. Rune", 16}, MEMBER(readRunes)},
    {{"      Track", 17}, MEMBER(tracking)},
    {{"P. Lock", 17}, MEMBER(pickLocks)},
    {{"D. Trap", 17}, MEMBER(disarmTraps)},
    {{"      Influ", 18}, MEMBER(influence)},
};

#undef MEMBER

// Read-only numbers count too: the statistics are FIELD_INT for a party slot but FIELD_INT_RO for
// a monster, and both are bound to a 16-bit member.
bool isNumber(const FormField& f) { return f.type == FIELD_INT || f.type == FIELD_INT_RO; }

// The fields between the header and the end entry.
std::vector<FormField> fieldsOf(EditedRecord& edited, bool initiativeFieldsOpen) {
  std::vector<FormField> all = editorFields(edited, initiativeFieldsOpen);
  EXPECT_EQ(all.front().type, FIELD_HEADER);
  EXPECT_EQ(all.back().type, FIELD_END);
  // Needs at least the two end entries. The fields are copied, but their data pointers still lead
  // into the caller's record.
  return {all.begin() + 1, all.end() - 1};
}

// Gives the first match, so "Init" would find row 5 and never rows 6 or 7. The reference points
// into the vector passed in, which must outlive it.
const FormField& fieldCaptioned(const std::vector<FormField>& fields, const std::string& label) {
  for (const FormField& f : fields)
    if (label == f.label) return f;
  ADD_FAILURE() << "no field " << label;
  // The failure is already recorded; the first field only lets the caller go on.
  return fields.front();
}

TEST(EditorFieldTable, EveryCaptionEditsItsOwnMember) {
  Combatant record{};
  const auto* base = reinterpret_cast<const unsigned char*>(&record);
  for (int slot : {0, kFirstMonsterSlot, kQuickAddSlot}) {
    EditedRecord edited{record, slot};
    std::set<size_t> bound;
    for (const FormField& f : fieldsOf(edited, true)) {
      // A field without a caption is looked up as "", which the map does not hold, so it fails
      // below.
      const auto found = kMembers.find({f.label ? f.label : "", f.row});
      ASSERT_NE(found, kMembers.end()) << "slot " << slot << ": \"" << f.label << "\" on row "
                                       << f.row << " edits no member this test knows of";
      const Member& m = found->second;
      // The distance from base is a member offset only because the fields point into this very
      // record.
      EXPECT_EQ(static_cast<const unsigned char*>(f.data) - base, static_cast<ptrdiff_t>(m.offset))
          << f.label << " on row " << f.row;
      // A number must fill its member exactly; a text may be narrower, but a wider one would run
      // into the next member.
      if (isNumber(f))
        EXPECT_EQ(m.size, sizeof(int16_t)) << f.label;
      else
        EXPECT_LE(static_cast<size_t>(f.width), m.size) << f.label << " is wider than its member";
      EXPECT_TRUE(bound.insert(m.offset).second) << f.label << " edits a member edited already";
    }
    // Each field was found in the map and no offset came twice, so equal counts mean that no
    // member of the map was left without a field.
    EXPECT_EQ(bound.size(), kMembers.size()) << "slot " << slot;
  }
}

TEST(EditorFieldTable, SidesDifferInSizeAndStatistics) {
  // The leading spaces belong to the captions, as the match is exact.
  const char* const stats[] = {"Stats: Perc", "U. Item", "R. Rune",    "      Track",
                               "P. Lock",     "D. Trap", "      Influ"};
  Combatant record{};
  // Both ends of the monster range are tried, and the quick-add slot must behave as a monster.
  for (int slot : {kFirstMonsterSlot, kLastMonsterSlot, kQuickAddSlot}) {
    EditedRecord monster{record, slot};
    const std::vector<FormField> fields = fieldsOf(monster, false);
    EXPECT_EQ(fieldCaptioned(fields, "Size").type, FIELD_UPPER) << slot;
    EXPECT_NE(fieldCaptioned(fields, "Size").list, nullptr) << slot;
    for (const char* stat : stats) EXPECT_EQ(fieldCaptioned(fields, stat).type, FIELD_INT_RO);
  }
  for (int slot : {kFirstPartySlot, kLastPartySlot}) {
    EditedRecord member{record, slot};
    const std::vector<FormField> fields = fieldsOf(member, false);
    EXPECT_EQ(fieldCaptioned(fields, "Size").type, FIELD_TEXT_RO) << slot;
    EXPECT_EQ(fieldCaptioned(fields, "Size").list, nullptr) << slot;
    for (const char* stat : stats) EXPECT_EQ(fieldCaptioned(fields, stat).type, FIELD_INT);
  }
}

TEST(EditorFieldTable, OpenInitiativesUnlockTheThreeInitFieldsOnly) {
  Combatant record{};
  for (int slot : {0, kFirstMonsterSlot}) {
    EditedRecord edited{record, slot};
    const std::vector<FormField> closed = fieldsOf(edited, false);
    const std::vector<FormField> open = fieldsOf(edited, true);
    // The lists are compared index by index below, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(closed.size(), open.size());
    int unlocked = 0;
    for (size_t i = 0; i < open.size(); ++i) {
      // "Cur. Init" is another caption: it takes the else branch and must keep its type.
      if (std::string(open[i].label) == "Init") {
        EXPECT_EQ(closed[i].type, FIELD_INT_RO) << "row " << open[i].row;
        EXPECT_EQ(open[i].type, FIELD_INT) << "row " << open[i].row;
        ++unlocked;
      } else {
        EXPECT_EQ(open[i].type, closed[i].type) << open[i].label;
      }
    }
    // Rows 5, 6 and 7 give the three; without the count, a table with no "Init" at all would pass.
    EXPECT_EQ(unlocked, 3) << slot;
  }
}

}  // namespace
