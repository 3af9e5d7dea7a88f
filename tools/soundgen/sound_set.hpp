// What the sound generator makes: the effects, the two score loops and the readings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "synth.hpp"

namespace sc::soundgen {

// Gated loudness of every effect and of the scores; the scores sit well under the effects.
inline constexpr double k_effect_db = -18;
inline constexpr double k_score_db = -29;
inline constexpr double k_score_seconds = 64;

samples make_effect(std::string_view name);
// A loop: its last sample leads into its first as smoothly as any two neighbours.
samples make_score(std::string_view name);

// Speaks every text not yet recorded in `dir` (readings/<hash>.ogg) and removes recordings no
// text needs any more. Returns false with a message when a tool fails.
bool make_readings(const std::vector<std::string>& texts, const std::string& dir, int jobs,
                   std::string& error);
// Encodes a WAV file to Ogg Vorbis with Debian's oggenc.
bool encode_ogg(const std::string& wav, const std::string& ogg, double quality);

}  // namespace sc::soundgen
