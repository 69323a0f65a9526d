/*
 * Builds the one World on first use and lists loaded files without duplicates, dropping the oldest
 * when full.
 */
#include "model/world.h"

World& world() {
  static World instance;
  return instance;
}

void noteLoadedFrom(World& w, const FileIdentity& file) {
  for (const FileIdentity& known : w.loadedFrom)
    if (known == file) return;
  if (w.loadedFrom.size() == kLoadedFilesKept) w.loadedFrom.erase(w.loadedFrom.begin());
  w.loadedFrom.push_back(file);
}
