// What the ship's computer says during a mission, so that a child who cannot read yet can play
// one: its goal, the "well done" fact, the question with its three answers, and the verdict.
// The game reads these texts aloud and the sound generator records the game's own missions
// from the same functions, so the two always agree on a recording's text.
#pragma once

#include <string>
#include <vector>

#include "missions/mission_book.hpp"

namespace sc {

std::string spoken_goal(const mission& m);
std::string spoken_done(const mission& m);
std::string spoken_question(const mission& m);
std::string spoken_verdict(const mission& m, int chosen);
// Every text above for one mission, each verdict included: what the generator records.
std::vector<std::string> spoken_texts(const mission& m);

}  // namespace sc
