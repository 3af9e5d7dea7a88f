// Turns a sound file's bytes into the mixer's samples: 16-bit PCM WAV (the older shot sound), Ogg
// Vorbis (effects and scores) and Ogg Opus (readings), mono, at the mixer's rate.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sound_mixer.hpp"

namespace sc {

// nullopt with the reason in `why` for anything else (other rates, channel counts, formats).
std::optional<pcm> decode_wav(std::string_view bytes, std::string& why);
// Either codec in an Ogg stream: Vorbis at the mixer's rate, or Opus (48 kHz, resampled).
std::optional<pcm> decode_ogg(std::string_view bytes, std::string& why);

bool is_ogg_opus(std::string_view bytes);
std::optional<pcm> decode_ogg_opus(std::string_view bytes, std::string& why);

}  // namespace sc
