// Turns a sound file's bytes into the mixer's samples: 16-bit PCM WAV (what the generator writes
// for effects) and Ogg Vorbis (scores and readings), mono at the mixer's rate.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sound_mixer.hpp"

namespace sc {

// nullopt with the reason in `why` for anything else (other rates, channel counts, formats).
std::optional<pcm> decode_wav(std::string_view bytes, std::string& why);
std::optional<pcm> decode_ogg(std::string_view bytes, std::string& why);

}  // namespace sc
