// Temporary files that atomic replaces leave behind when the game is killed mid-save
// (".planet.txt.<16 hex digits>.tmp"): removed at start-up so they never pile up.
#pragma once

#include <chrono>
#include <string>

namespace sc {

// Whether a file name is one that our atomic replace makes.
bool is_our_temporary_name(const std::string& name);

// Removes from `dir` (not below it) the regular files with our temporary names last written
// more than `age` ago: a younger one may belong to another copy saving right now. Links are
// never followed, and nothing else is touched. Gives how many were removed.
int remove_stale_temporaries(const std::string& dir,
                             std::chrono::seconds age = std::chrono::seconds(60));

}  // namespace sc
