/*
 * Creates the one World on the first call and returns that same object from then on.
 */
#include "shell/world.h"

World& world() {
  static World instance;
  return instance;
}
