/*
 * Checks how bindEditorForm ties the entries of the global editorForm table to the members of one
 * Combatant. A table of expected captions, offsets and widths is compared entry by entry with the
 * bound form, and a second test compares the two settings of the flag. Because editorForm is
 * shared and holds pointers into the record last bound, a test has to bind its own record before
 * it reads the table.
 */
#include "roster/editor_screen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

// The member is kept as an offset, not a pointer, so the table can be constant and serve whatever
// record a test binds.
struct Binding {
  const char* label;
  size_t offset;
  int16_t width;
};

// Field i+1 of the editor: its caption, the member it edits and its width.
const Binding kEditorFields[] = {
    {"Name", offsetof(Combatant, name), 19},
    {"Level", offsetof(Combatant, level), 2},
    {"Armor", offsetof(Combatant, armor), 2},
    {"Max Hits", offsetof(Combatant, maxHits), 3},
    {"Cur Hits", offsetof(Combatant, curHits), 3},
    {"Mle Atk Weap", offsetof(Combatant, meleeWeapon), 2},
    {"OB", offsetof(Combatant, meleeOb), 3},
    {"Init", offsetof(Combatant, meleeInit), 2},
    {"Crit", offsetof(Combatant, meleeCrit), 2},
    {"Mis Atk Weap", offsetof(Combatant, missileWeapon), 2},
    {"OB", offsetof(Combatant, missileOb), 3},
    {"Init", offsetof(Combatant, missileInit), 2},
    {"Crit", offsetof(Combatant, missileCrit), 2},
    {"Thn Atk Weap", offsetof(Combatant, thrownWeapon), 2},
    {"OB", offsetof(Combatant, thrownOb), 3},
    {"Init", offsetof(Combatant, thrownInit), 2},
    {"Crit", offsetof(Combatant, thrownCrit), 2},
    {"Cur OB", offsetof(Combatant, curOb), 3},
    {"Add OB", offsetof(Combatant, addOb), 3},
    {"Base DB", offsetof(Combatant, baseDb), 3},
    {"Shield DB", offsetof(Combatant, shieldDb), 3},
    {"Cur DB", offsetof(Combatant, curDb), 3},
    {"Bleeding", offsetof(Combatant, bleeding), 3},
    {"Max M&M", offsetof(Combatant, maxMm), 3},
    {"Cur M&M", offsetof(Combatant, curMm), 3},
    {"Size", offsetof(Combatant, size), 1},
    {"# Stunned", offsetof(Combatant, stunned), 3},
    {"Act Pen", offsetof(Combatant, actPen), 3},
    {"# Charge", offsetof(Combatant, charges), 2},
    {"Action", offsetof(Combatant, action), 2},
    {"Cur. Init", offsetof(Combatant, curInit), 2},
    {"Attacks", offsetof(Combatant, targets), 8},
    {"Stats: Perc", offsetof(Combatant, perception), 3},
    {"U. Item", offsetof(Combatant, useItems), 3},
    {"R. Rune", offsetof(Combatant, readRunes), 3},
    {"      Track", offsetof(Combatant, tracking), 3},
    {"P. Lock", offsetof(Combatant, pickLocks), 3},
    {"D. Trap", offsetof(Combatant, disarmTraps), 3},
    {"      Influ", offsetof(Combatant, influence), 3},
};

TEST(EditorFormBinding, EveryCaptionEditsItsOwnMember) {
  Combatant record{};
  bindEditorForm(record, false);
  // Viewed as bytes, the record's start can be subtracted from a field's data pointer, and the
  // difference compares directly with offsetof.
  const auto* base = reinterpret_cast<const unsigned char*>(&record);
  // The 39 rows of kEditorFields match form entries 1 to 39. Entry 0 is not compared, and a field
  // added to the form needs a new row here, a new count and a later end marker.
  for (int i = 0; i < 39; ++i) {
    const FormField& f = editorForm[i + 1];
    const Binding& b = kEditorFields[i];
    EXPECT_STREQ(f.label, b.label) << "field " << i + 1;
    // Captions alone cannot prove the binding: "OB", "Init" and "Crit" each occur three times, and
    // a swap between the melee and missile members would show up just in the offset.
    EXPECT_EQ(static_cast<const unsigned char*>(f.data) - base, static_cast<ptrdiff_t>(b.offset))
        << b.label << " (field " << i + 1 << ")";
    EXPECT_EQ(f.width, b.width) << b.label;
  }
  EXPECT_EQ(editorForm[40].type, FIELD_END);
}

// With true, the size (field 26) is typed in upper case and has a choice list, while the
// statistics (33 to 39) are read-only. With false it is the other way round.
TEST(EditorFormBinding, SidesDifferInSizeAndStatistics) {
  Combatant record{};
  bindEditorForm(record, true);
  EXPECT_EQ(editorForm[26].type, FIELD_UPPER);
  EXPECT_NE(editorForm[26].list, nullptr);
  for (int i = 33; i <= 39; ++i) EXPECT_EQ(editorForm[i].type, FIELD_INT_RO) << i;

  // Binding again over the same table must reset what the first call set; a list pointer left on
  // field 26 would fail here.
  bindEditorForm(record, false);
  EXPECT_EQ(editorForm[26].type, FIELD_TEXT_RO);
  EXPECT_EQ(editorForm[26].list, nullptr);
  for (int i = 33; i <= 39; ++i) EXPECT_EQ(editorForm[i].type, FIELD_INT) << i;
}

}  // namespace
