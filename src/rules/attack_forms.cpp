/*
 * Gives the form's entry point an empty body, so a call returns at once without drawing or
 * changing values.
 */
#include "rules/attack_forms.h"

void openTableAttackResultForm(int) {}
