// The settings file "planet.txt": the four persistent fields as a one-line key/value map.
#pragma once

#include <string>
#include <string_view>

namespace sc {

class world;

inline constexpr const char* k_settings_file = "planet.txt";

std::string settings_path(world& w);
// Writes the four fields; a failed write leaves the previous file as it was and logs one line.
void save_settings(world& w);
// Replaces each field whose key the file holds; leaves the rest.
void load_settings(world& w);

// Writes one of the game's small files beside planet.txt (nothing without a per-user folder:
// the settings then live in memory only). A failure leaves the old file and logs one line,
// headed by `who`, once per run of failures that `failing` tracks.
void write_settings_file(world& w, std::string_view name, std::string_view text,
                         std::string_view who, bool& failing);

}  // namespace sc
