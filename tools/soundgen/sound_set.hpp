// What the sound generator makes: the effects, the two score loops and the readings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lexicon.hpp"
#include "synth.hpp"

namespace sc::soundgen {

// Gated loudness of every effect and of the scores; the scores sit well under the effects.
inline constexpr double k_effect_db = -18;
inline constexpr double k_score_db = -29;
inline constexpr double k_score_seconds = 64;

samples make_effect(std::string_view name);
// A loop: its last sample leads into its first as smoothly as any two neighbours.
samples make_score(std::string_view name);

// The text as the voice gets it: the lexicon applied, symbols in words.
std::string spoken(const lexicon& lex, std::string_view text);
// The same for another language: only its own lexicon's words (its units and names), capitals
// said as words, and a figure's no-break spaces ("5 500") closed up so the voice reads one
// number; the English rules for years and symbols would put English words in its mouth.
std::string spoken_in_language(const lexicon& lex, std::string_view text);
// One line per distinct text: its recording's file (readings/<hash>.ogg, or
// readings/<language>/<hash>.ogg in another language and its voice), a tab, the text as
// spoken. Speaking and packing happen in encode.sh, on the build machine itself, so the
// Windows build (whose generator runs under wine) uses the same Debian tools.
bool write_reading_list(const std::vector<std::string>& texts, const lexicon& lex,
                        const std::string& path, std::string_view language = {},
                        std::string_view voice = {});

}  // namespace sc::soundgen
