// Which language the game speaks: this run's request (--lang, the page's parameter), else the
// choice kept in "language.txt" beside planet.txt, else the system's preferred language when
// it is one of ours, else English; and its catalogue, read from content/po/.
#pragma once

#include <string>

namespace sc {

class world;
struct language;

inline constexpr const char* k_language_file = "language.txt";

// Chooses and loads the language; a request or a kept value that names none of ours, and a
// catalogue that cannot be read, are said once on the console and English (or the system's
// language) is used instead. With English chosen nothing is read and nothing is said.
void choose_language(world& w);
// Switches to l at once and keeps the choice in language.txt.
void switch_language(world& w, const language& l);
// Makes l's catalogue the current one; false (and English kept) when it cannot be read.
bool load_language(world& w, const language& l);

}  // namespace sc
