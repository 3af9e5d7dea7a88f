// The game's own missions in a chosen language, by ids made of each mission's key. The game
// shows them so, and the sound generator records each language's readings from the same texts.
#pragma once

#include "missions/mission_book.hpp"
#include "text/catalogue.hpp"

namespace sc {

// Every level title and mission text that `c` translates; an empty catalogue (English) and a
// text it lacks leave the English as it is.
void translate_missions(mission_book& book, const catalogue& c);

}  // namespace sc
