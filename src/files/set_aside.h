// Files kept rather than written over: an earlier rescue, a resume file
// the game master said no to or that could not be read. Each is renamed
// beside itself with the time it was last written in its name.
#pragma once

#include <ctime>
#include <optional>
#include <string>

// "0rescue.pty" written at 2026-01-01 10:00:00 becomes
// "0rescue-20260101-100000.pty"; `attempt` 1 and on add "-2", "-3" for
// a name already taken. The time is local time.
std::string setAsideName(const std::string& name, std::time_t written, int attempt);

// Renames `dir`/`name` to its set-aside name in the same directory, never
// over another file. The new name, or none (errno set) when it could not
// be renamed.
std::optional<std::string> setAside(const std::string& dir, const std::string& name);
