#include "round/action_entry.h"

FormField actionForm[] = {
    {0, 0, "", 0, nullptr, FIELD_HEADER, 0, nullptr, nullptr, nullptr},
    {0, 0, nullptr, 0, nullptr, FIELD_END, 0, nullptr, nullptr, nullptr},
};

int16_t enterPartyActions(WINDOW*) { return 0; }
int16_t enterMonsterActions(WINDOW*) { return 0; }
void unlockInitiativeFields() {}
