/*
 * Supplies an editSystemConfig that opens nothing, changes nothing and returns 0.
 */
#include "shell/config_form.h"

int16_t editSystemConfig(WINDOW*) { return 0; }
