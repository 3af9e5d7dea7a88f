// What the missions keep for the whole run: the book read at start-up, the stars won, and the
// mission under way with its progress. The stars live in "stars.txt" beside the settings file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "missions/mission_book.hpp"

namespace sc {

class world;

inline constexpr const char* k_missions_file = "text/missions.txt";  // in the content folder
inline constexpr const char* k_teacher_file = "my_missions.txt";     // in the per-user folder
inline constexpr const char* k_stars_file = "stars.txt";

// Stars of a mission: one for doing it, one more for answering its question right.
inline constexpr int k_star_done = 1, k_star_answer = 2;

struct mission_progress {
  std::size_t step = 0;  // the condition being waited for
  double days = 0;       // simulated days run since the mission began (back runs subtract)
  double ufo_start = 0;  // the UFO score when it began
  long fact_start = 0;   // the ship's count of facts shown when it began
  bool begun = false;    // the starting values have been taken on this visit
};

struct mission_desk {
  mission_book book;
  std::vector<int> stars;  // per mission: 0, k_star_done or k_star_answer
  // Stars the file held for ids no mission of this run has (a teacher's file that could not be
  // read this time, a mission renamed): written back with every save, never dropped.
  std::vector<std::pair<std::string, int>> other_stars;
  std::vector<int> first;  // per mission: the first answer, -1 none yet, 0 wrong, 1 right
  int class_level = -1;    // the level of the class's set (class_set.hpp), -1 for none
  std::uint32_t class_id = 0;
  bool class_new = false;  // the set came with this run's link: the board opens on it
  std::string notice;      // what the board says of the link, empty when all went well
  int active = -1;         // the mission under way, -1 for none
  std::string language;    // the code of the language its texts were read in
  mission_progress progress;

  int level_stars(int level) const;
  int stars_of(int mission) const;
};

// The desk of the run, made (empty) on first use.
mission_desk& desk(world& w);

// Reads the shipped missions, then the teacher's, then the stars; each bad entry or file is
// one console line, and the rest loads.
void load_missions(world& w);
// Writes the stars merged with what the file holds now (another copy may have won some since):
// for every id the most stars either side has.
void save_stars(world& w);
std::string stars_path(world& w);

// Starts the mission; its progress begins with the next check.
void begin_mission(world& w, int mission);
// Asks for the real motions while the mission under way needs them, and no longer after.
void note_mission_motions(world& w);
// Records the stars won (never fewer than before) and saves them.
void award_stars(world& w, int mission, int stars);
// Keeps a mission's first answer (later ones change nothing); only the class's set keeps
// them, for its result code.
void record_first_answer(world& w, int mission, bool right);

}  // namespace sc
