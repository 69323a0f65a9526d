/*
 * Plugs the closed standard descriptors with /dev/null, then words the refusal from what was open
 * before.
 */
#include "shell/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Only EBADF means closed; another fcntl failure still counts as open.
bool isOpen(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

void fillWithNull(int fd) {
  const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  // When open already took the wanted number, closing it would undo the fill.
  if (opened < 0 || opened == fd) return;
  dup2(opened, fd);
  close(opened);
}

}  // namespace

std::string checkStandardStreams() {
  // Noted before the fill, after which a closed stream would be reported as merely not a terminal.
  const bool in = isOpen(STDIN_FILENO);
  const bool out = isOpen(STDOUT_FILENO);
  // Lowest first: an open of /dev/null takes the lowest free number.
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    if (!isOpen(fd)) fillWithNull(fd);
  const char* keys = "skirmora reads its keys from the terminal it runs in";
  const char* screen = "skirmora draws its screen on the terminal it runs in";
  if (!in) return std::string("skirmora: standard input is closed: ") + keys;
  if (!isatty(STDIN_FILENO))
    return std::string("skirmora: standard input is not a terminal: ") + keys;
  if (!out) return std::string("skirmora: standard output is closed: ") + screen;
  if (!isatty(STDOUT_FILENO))
    return std::string("skirmora: standard output is not a terminal: ") + screen;
  return "";
}
