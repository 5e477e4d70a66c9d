#pragma once

#include <string>

namespace engine {

// A file the game cannot read is moved out of the way as
// "<path>.corrupt-<seconds since 1970>", kept for a look, so that the next write
// starts afresh. Returns what happened, for the caller's log line: "moved it to
// <new name>" or "could not move it aside: <reason>".
std::string KeepBrokenFileAside(const std::string& path);

}
