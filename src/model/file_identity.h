// Which file a load read, as the file system knows it: a name can be
// typed many ways, and a rescue file written anew is another file.
#pragma once

#include <cstddef>
#include <cstdint>

struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// How many of the files a fight was loaded from are kept (the latest).
constexpr size_t kLoadedFilesKept = 32;
