#include "ui/form.h"

int16_t runForm(int, int, int, int, const char*, FormField*, const char*) { return 0; }
void drawFormFields(FormField*, WINDOW*) {}
int16_t editForm(FormField*, WINDOW*) { return 0; }
FormField* moveToField(FormField*, char*, int, WINDOW*) { return nullptr; }

void makeIntFieldsEditable(FormField* fields) {
  for (FormField* f = fields; f->type != FIELD_END; ++f)
    if (f->type == FIELD_INT_RO) f->type = FIELD_INT;
}
