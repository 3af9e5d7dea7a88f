// Names for the temporary files of atomic replaces.
#pragma once

#include <string>

namespace sc {

// ".<64 random bits>.tmp": a suffix no other writer picks, not even another copy of the game
// saving into the same folder at the same moment.
std::string unique_temp_suffix();

}  // namespace sc
