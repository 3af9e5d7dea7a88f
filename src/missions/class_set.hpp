// The class's set: a teacher's mission set handed out as a link (or given as a file on the
// desktop), shown on the board as a level of its own after the others. The last one read
// is kept in the settings folder for the next visit; a new set replaces it. Its missions'
// stars are kept under the set's own id, so two sets never share a star.
#pragma once

#include <string>
#include <string_view>

namespace sc {

class world;

inline constexpr const char* k_class_file = "class_set.txt";  // beside the settings file
// Its missions' stars and first answers, apart from stars.txt: the game's own stars only ever
// grow, while "New pupil" clears these.
inline constexpr const char* k_class_results_file = "class_stars.txt";

// Reads the run's link (see platform::class_link), else the kept set, into the desk's book,
// and applies the school settings the link carries ("ufo=0", "easy=1", "real=1"). A link that
// cannot be read loads nothing and leaves the kept set as it was; its reason, or the lines of
// the set that were left out, become the desk's notice for the board. The run's link is used
// by the first call only.
void load_class_set(world& w);

// Switches to the language the run's link names ("lang=es") and keeps it, as the card's
// Language row does; at start-up right after the language is chosen, so every text made
// from then on is in it.
void apply_link_language(world& w);

// The set's stars and first answers from their file, and back.
void load_class_results(world& w);
void save_class_results(world& w);

// The stars' key of a mission of the set with the given id ("set-0a1b2c3d.mars_visit").
std::string class_mission_key(std::string_view set_id, std::string_view mission_id);

// True for the missions of the class's set, whose first answers are kept for the result code.
bool in_class_set(world& w, int mission);

// "New pupil": clears the stars and first answers of the set, so the next child starts fresh.
void clear_class_results(world& w);

// The result code of the set as played on this device so far; empty without a set.
std::string class_result_code(world& w);

}  // namespace sc
