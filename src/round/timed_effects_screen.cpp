/*
 * Edits the trigger and modifier tables through two static forms whose fields point straight into
 * the combat state. Each edit command binds its form to the records and then runs it; the check
 * routines find the record behind a field from its screen position and judge it with the rules of
 * timed_effects. Triggers need nothing further, while modifiers switched on during the edit are
 * applied to the combatants afterwards and the displays redrawn.
 */
#include "round/timed_effects_screen.h"

#include "model/world.h"
#include "roster/display_screen.h"
#include "round/timed_effects.h"
#include "ui/help_screen.h"

namespace {

constexpr FormField header(HelpRoutine help) {
  return {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, help};
}
constexpr FormField kEnd = {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr};

constexpr FormField field(int col, int row, FieldType type, int width,
                          CheckRoutine check = nullptr) {
  return {static_cast<int16_t>(col),
          static_cast<int16_t>(row),
          nullptr,
          0,
          nullptr,
          type,
          static_cast<int16_t>(width),
          nullptr,
          check,
          nullptr};
}

// A macro, because a single function call cannot supply several elements of an array initializer.
#define TRIGGER_ROW(k) field(1, (k) + 2, FIELD_INT, 3), field(5, (k) + 2, FIELD_TEXT, 30)

// Left column for records 0-5 (row = record + 2), right column for 6-11
// (row = record - 4).
#define MODIFIER_ENTRY(r)                                                                     \
  field((r) < 6 ? 2 : 39, (r) < 6 ? (r) + 2 : (r)-4, FIELD_INT, 3),                           \
      field((r) < 6 ? 6 : 43, (r) < 6 ? (r) + 2 : (r)-4, FIELD_UPPER, 4, checkModifierTypes), \
      field((r) < 6 ? 12 : 49, (r) < 6 ? (r) + 2 : (r)-4, FIELD_INT, 3),                      \
      field((r) < 6 ? 16 : 53, (r) < 6 ? (r) + 2 : (r)-4, FIELD_UPPER, 14, checkModifierIds)

constexpr int kTriggerFields = 2;
constexpr int kModifierFields = 4;

// Entry 0 is the header, so trigger 3 has its count at entry 7 and its description at entry 8.
void bindTriggerForm(CombatState& state) {
  for (int k = 0; k < kUsedTriggers; ++k) {
    Trigger& t = state.triggers[static_cast<size_t>(k)];
    triggerForm[1 + k * kTriggerFields].data = &t.roundsLeft;
    triggerForm[2 + k * kTriggerFields].data = t.description;
  }
}

void bindModifierForm(CombatState& state) {
  for (int r = 0; r < kUsedModifiers; ++r) {
    Modifier& m = state.modifiers[static_cast<size_t>(r)];
    // Record 7 starts at entry 1 + 7 * 4 = 29; the four bindings below must keep the field order
    // of MODIFIER_ENTRY.
    FormField* entry = &modifierForm[1 + r * kModifierFields];
    entry[0].data = &m.rounds;
    entry[1].data = m.types;
    entry[2].data = &m.bonus;
    entry[3].data = m.ids;
  }
}

// A check routine is handed only the field, so its column and row lead back to the record. Null
// means a place outside the grid, which both checks let pass.
const Modifier* modifierOfField(const FormField* f) {
  const int record = modifierRecordAt(f->col, f->row);
  if (record < 0 || record >= kUsedModifiers) return nullptr;
  return &world().state.modifiers[static_cast<size_t>(record)];
}

}  // namespace

FormField triggerForm[] = {
    header(helpTriggers), TRIGGER_ROW(0), TRIGGER_ROW(1), TRIGGER_ROW(2), TRIGGER_ROW(3),
    TRIGGER_ROW(4),       TRIGGER_ROW(5), TRIGGER_ROW(6), TRIGGER_ROW(7), kEnd,
};

FormField modifierForm[] = {
    header(helpModifiers), MODIFIER_ENTRY(0),
    MODIFIER_ENTRY(1),     MODIFIER_ENTRY(2),
    MODIFIER_ENTRY(3),     MODIFIER_ENTRY(4),
    MODIFIER_ENTRY(5),     MODIFIER_ENTRY(6),
    MODIFIER_ENTRY(7),     MODIFIER_ENTRY(8),
    MODIFIER_ENTRY(9),     MODIFIER_ENTRY(10),
    MODIFIER_ENTRY(11),    kEnd,
};

// The bindings reach fields by computed index, so a row left out of a table has to stop the build;
// the 2 stands for header and end mark.
static_assert(sizeof triggerForm / sizeof triggerForm[0] == 2 + kUsedTriggers * kTriggerFields);
static_assert(sizeof modifierForm / sizeof modifierForm[0] == 2 + kUsedModifiers * kModifierFields);

int16_t checkModifierTypes(FormField* f, WINDOW*) {
  const Modifier* m = modifierOfField(f);
  if (m == nullptr || modifierTypesValid(*m)) return 0;
  beep();
  return -1;
}

// An unused row with 0 rounds passes without IDs, so it can be left blank.
int16_t checkModifierIds(FormField* f, WINDOW*) {
  const Modifier* m = modifierOfField(f);
  if (m == nullptr || !modifierIdsMissing(*m)) return 0;
  beep();
  return -1;
}

int16_t editTriggers(WINDOW*) {
  bindTriggerForm(world().state);
  runForm(21, 1, 37, 11, "[ Trigger Editor ]", triggerForm, "Rnd  Desc");
  return 0;
}

int16_t editModifiers(WINDOW*) {
  World& w = world();
  bindModifierForm(w.state);
  // Taken before the form runs, because typing changes the same records; a later snapshot would
  // show new modifiers as already live and none would be applied.
  const ModifierRounds before = modifierRounds(w.state);
  runForm(6, 1, 69, 9, "[ Edit - Modifiers ]", modifierForm,
          " Rnd Type  Bon Effects                Rnd Type  Bon Effects");
  if (applyNewModifiers(w.roster, w.state, w.config, before) > 0) {
    // Healing shows in the displays' percentages; during a walk-through
    // they keep still by themselves.
    drawPartyDisplay();
    drawMonsterDisplay();
  }
  return 0;
}
