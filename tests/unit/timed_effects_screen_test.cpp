/*
 * Checks that the modifier edit form is wired to the combat state it was built from. Each field's
 * data pointer is traced back to the record holding it, and that record number then predicts the
 * field's place on screen and the context its check must receive.
 */
#include "round/timed_effects_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The record whose bytes `data` lies in, or -1.
int recordOf(const CombatState& state, const void* data) {
  const auto* p = static_cast<const char*>(data);
  for (int r = 0; r < kModifierCount; ++r) {
    const auto* m = reinterpret_cast<const char*>(&state.modifiers[static_cast<size_t>(r)]);
    if (p >= m && p < m + sizeof(Modifier)) return r;
  }
  return -1;
}

TEST(ModifierFields, EachRowEditsItsRecordAndItsChecksWorkOnIt) {
  CombatState state;
  std::vector<FormField> form = modifierFields(state);
  ASSERT_EQ(form.front().type, FIELD_HEADER);
  ASSERT_EQ(form.back().type, FIELD_END);
  int checks = 0;
  // Skips the header in front and the end mark behind, which edit no record.
  for (size_t i = 1; i + 1 < form.size(); ++i) {
    const FormField& f = form[i];
    const int record = recordOf(state, f.data);
    ASSERT_GE(record, 0) << "field " << i;
    ASSERT_LT(record, kUsedModifiers) << "field " << i;
    // Records 0-5 down the left half from row 2, 6-11 down the right.
    EXPECT_EQ(f.row, 2 + record % 6) << "record " << record;
    // Column 39 parts the halves: record 7 belongs at row 3 on the right.
    EXPECT_EQ(f.col < 39, record < 6) << "record " << record;
    if (f.check) {
      EXPECT_EQ(f.context, &state.modifiers[static_cast<size_t>(record)]) << "record " << record;
      ++checks;
    }
  }
  EXPECT_EQ(checks, 2 * kUsedModifiers) << "types and IDs of every record";
}

}  // namespace
