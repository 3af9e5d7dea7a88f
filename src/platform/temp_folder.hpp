// A new, empty folder of our own under the system's temporary folder, for tools and tests that
// need somewhere to write (the monkey, the fuzz harness, test fixtures).
#pragma once

#include <string>

namespace sc {

// The folder's path ending in a separator, or an empty string when none could be made.
// `stem` starts the folder's name (e.g. "sc-test"); the rest is chosen so it never existed.
std::string make_temp_folder(const std::string& stem, const std::string& parent = {});

}  // namespace sc
