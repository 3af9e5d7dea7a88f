// The settings file "planet.txt": the four persistent fields as a one-line key/value map.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/value_map.hpp"

namespace sc {

class world;

inline constexpr const char* k_settings_file = "planet.txt";

std::string settings_path(world& w);
// Writes the four fields, merged with what the file holds now (another copy of the game may
// have saved meanwhile): the unlock and the UFO score never go down, and a choice this copy has
// not changed since it loaded keeps the file's value. A failed write leaves the previous file as
// it was and logs one line.
void save_settings(world& w);
// Replaces each field whose key the file holds; leaves the rest.
void load_settings(world& w);

// What one of the game's small map files beside planet.txt holds now, for a save to merge with;
// nullopt when it is missing or cannot be read (a save then writes its own values).
std::optional<value_map> read_settings_map(world& w, std::string_view name, std::size_t limit);

// Writes one of the game's small files beside planet.txt (nothing without a per-user folder:
// the settings then live in memory only). A failure leaves the old file and logs one line,
// headed by `who`, once per run of failures that `failing` tracks. True when the file was written.
bool write_settings_file(world& w, std::string_view name, std::string_view text,
                         std::string_view who, bool& failing);

}  // namespace sc
