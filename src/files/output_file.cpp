#include "files/output_file.h"

#include <sys/stat.h>

#include <cerrno>

namespace {

const char* whatItIs(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

OutputCheck refuse(const std::string& out, const std::string& why) {
  return {false, "OUT " + out + " is " + why + "; nothing written"};
}

}  // namespace

OutputCheck checkOutput(const std::string& out, const std::vector<std::string>& inputs) {
  if (out.empty()) return {false, "OUT is empty; nothing written"};
  struct stat link {};
  if (::lstat(out.c_str(), &link) != 0) {
    // Nothing there yet (or a path the write itself will report on).
    return {true, ""};
  }
  struct stat target {};
  if (::stat(out.c_str(), &target) != 0) {
    // A link to a file not made yet is written through, as the program's
    // saves write through it; one into a missing directory then fails as
    // any create there would.
    if (errno == ENOENT) return {true, ""};
    return refuse(out, "a link that leads to no file");
  }
  if (!S_ISREG(target.st_mode)) {
    const std::string what = whatItIs(target.st_mode);
    return refuse(out,
                  (S_ISLNK(link.st_mode) ? "a link to " + what : what) + ", not an ordinary file");
  }
  for (const std::string& input : inputs) {
    struct stat in {};
    if (::stat(input.c_str(), &in) == 0 && in.st_dev == target.st_dev && in.st_ino == target.st_ino)
      return refuse(out, "the input file " + input);
  }
  return {true, ""};
}
