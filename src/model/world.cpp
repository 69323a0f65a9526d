/*
 * Holds the one World, built on the first call and shared by later callers.
 */
#include "model/world.h"

World& world() {
  static World instance;
  return instance;
}
