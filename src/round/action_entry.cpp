/*
 * Supplies the action form as a table of just a header and an end marker, with routines that
 * return 0 or do nothing and leave records and windows alone.
 */
#include "round/action_entry.h"

FormField actionForm[] = {
    {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, nullptr},
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};

// Row and column are ignored; the result is the end marker.
FormField* actionField(int, ActionColumn) { return &actionForm[1]; }
void bindActionRow(int, int) {}
void unbindActionRow(int) {}
int16_t enterPartyActions(WINDOW*) { return 0; }
int16_t enterMonsterActions(WINDOW*) { return 0; }
int16_t pickAction(FormField*, WINDOW*) { return 0; }
int16_t pickEditorAction(FormField*, WINDOW*) { return 0; }
int16_t confirmAction(FormField*, WINDOW*) { return 0; }
int16_t checkOb(FormField*, WINDOW*) { return 0; }
int16_t checkTargets(FormField*, WINDOW*) { return 0; }
void unlockInitiativeFields() {}
