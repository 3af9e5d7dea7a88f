// The helper choices' own file, "guide.txt", one line beside the settings file: written whole
// and atomically, read as one regular file; an unreadable one keeps the defaults.
#pragma once

#include <string>

namespace sc {

class world;

inline constexpr const char* k_guide_file = "guide.txt";

std::string guide_settings_path(world& w);
// Sets the choices from the file; a missing file keeps them, a bad one keeps them and says so.
void load_guide_settings(world& w);
// Writes the choices; a failed write leaves the previous file and says so once.
void save_guide_settings(world& w);

}  // namespace sc
