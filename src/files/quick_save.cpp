#include "files/quick_save.h"

int16_t quickSave(WINDOW*) { return 0; }
