// The player's sound switches, kept in "sound.json" beside the game's settings file:
// {"master":0.8,"effects":true,"score":true,"reading":true}.
#pragma once

#include <string>
#include <string_view>

#include "platform/sound_mixer.hpp"

namespace sc {

inline constexpr std::string_view k_sound_settings_file = "sound.json";

// Missing keys keep their defaults; text that is not such an object gives the defaults and a
// reason in `why` (empty when the text was fine).
sound_levels parse_sound_settings(std::string_view text, std::string& why);
std::string sound_settings_text(const sound_levels& l);

// Reads the file (the caller skips a missing one); an unreadable or corrupt one gives the
// defaults and one line in `why`.
sound_levels load_sound_settings(const std::string& path, std::string& why);
bool save_sound_settings(const std::string& path, const sound_levels& l, std::string& why);

}  // namespace sc
