// The player's choices, one entry each: its key, the file that keeps it, its row on the settings
// card and its label. Reading and writing guide.txt, the card's rows and the command line's
// --set KEY=VALUE are all made from this one table; adding a choice is adding an entry (and the
// field the game reads it from).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/guide_options.hpp"
#include "platform/sound_levels.hpp"

namespace sc {

class world;

// Where a choice is kept between runs: guide.txt, which the helpers read and write; sound.json,
// which the platform keeps (it is below the game and knows no table); or nowhere, for a view of
// another choice (the Sound switch is the volume turned to nothing or back); or language.txt,
// which the game reads before anything is drawn (--lang, not --set, overrides it).
enum class choice_file { guide, sound, none, language };

// How the card shows a choice and what a tap on its row does.
enum class choice_look {
  on_off,         // ON or OFF; a tap flips it
  on_until_done,  // ON while the value is 0, then DONE (first steps, once they have run)
  shown_hidden,   // SHOWN or HIDDEN; a tap flips it
  volume_bars,    // five bars; the bar tapped is the value
  language_name,  // the language's own name; a tap chooses the next language
};

// The values choices read and write, apart from any world: defaults, loading, tests.
struct choice_values {
  guide_options guide;
  sound_levels sound;
  double audible_volume = sound_levels{}.master;  // where "Sound ON" turns the volume back to
  double language = 0;                            // its place in languages(), English first
};

// A card row: panel 0 is the left one (the helpers, above Close), panel 1 the sound panel. Rows
// of a panel are laid out by increasing order; a panel that has more than fit turns pages.
struct card_row {
  int panel = -1;  // -1: not on the card
  int order = 0;
};

struct choice {
  std::string_view key;  // its name in its file, in --set and in tests
  choice_file file;
  card_row row;
  std::string_view label;  // label id: the English label, which is also its translations' key
  choice_look look;
  bool whole;  // a switch: 0 or 1; otherwise any value from 0 to 1
  double (*get)(const choice_values&);
  void (*set)(choice_values&, double);
  void (*after)(world&);  // what else a change on the card brings at once; may be null
};

std::span<const choice> choices();
const choice* find_choice(std::string_view key);

// The value before any file is read or anything chosen.
double default_value(const choice& c);
// The value as a file or --set may give it: a switch is on above one half, a level is kept
// between 0 and 1 (not a number gives 0).
double normalised(const choice& c, double v);
// Whether the card shows the choice as on (lit).
bool shown_on(const choice& c, double v);
// "ON", "OFF", "DONE", "SHOWN" or "HIDDEN"; a language's own name; empty for the volume bars,
// which have no word.
std::string_view choice_word(const choice& c, double v);

double choice_value(world& w, const choice& c);
// Sets the choice as a tap on its row would: the helpers' choices are saved into guide.txt, the
// sound's through the platform, and the choice's own after-effect follows.
void change_choice(world& w, const choice& c, double v);

// Checks a --set KEY=VALUE: false and one line in `why` for a key no choice has or a value it
// cannot take.
bool check_given_choice(std::string_view key, double v, std::string& why);
// The keys --set knows (every choice but the language), comma separated, in the table's order.
std::string choice_keys();

}  // namespace sc
