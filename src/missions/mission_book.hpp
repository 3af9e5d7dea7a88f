// Missions and their questions as data: levels of short goals, each checked from the game's
// state by a list of conditions met one after the other, with a "well done" fact and a
// three-answer question. Read from the text format described in docs/missions.md.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

enum class condition_kind {
  near,          // the ship within `number` sizes of one of `bodies`
  fact_shown,    // a fun fact of one of `bodies` shown since the mission began
  bigger,        // bodies[0] drawn bigger than bodies[1]
  time_run,      // time run forward, in all, at least `number` days since the mission began
  time_back,     // the days run since the mission began back down to `number` or fewer
  autopilot_to,  // an autopilot button of one of `bodies` held
  time_stopped,  // time halted
  ufo_caught,    // at least `number` UFOs hidden or captured since the mission began
};

struct condition {
  condition_kind kind = condition_kind::near;
  std::vector<std::string> bodies;  // the bodies' own names ("Halley's Comet")
  double number = 0;
};

struct mission {
  std::string id;  // the key of its stars, unique over every file
  int level = 0;   // index into mission_book::levels
  std::string name, goal, fact, question, why;
  std::vector<condition> steps;  // each met after the one before it
  std::array<std::string, 3> answers;
  int right = -1;  // which answer is right
  // Its truth needs the real motions ("motions real"): they are on while it is under way.
  bool real_motions = false;
};

struct mission_level {
  std::string title;
  std::vector<int> missions;  // indexes into mission_book::missions, in play order
};

struct mission_book {
  std::vector<mission_level> levels;
  std::vector<mission> missions;
};

// Limits that keep every text readable on its card and plate.
inline constexpr std::size_t k_name_chars = 24, k_goal_chars = 52, k_answer_chars = 26,
                             k_question_chars = 52, k_long_chars = 170;
inline constexpr std::size_t k_level_missions = 6;

// Adds the file's levels and missions to the book. An entry that cannot be used is left out
// and described in `problems` as "FILE:LINE: what is wrong"; the rest loads.
void read_missions(std::string_view text, const std::string& file, mission_book& book,
                   std::vector<std::string>& problems);

// The words of a check line, for a form that offers only these: the condition, how many
// bodies it takes (1 may be several with "/") and whether a number follows them.
struct check_word {
  std::string word;
  int bodies = 0;
  bool numeric = false;
};
std::vector<check_word> check_words();
// The bodies' own names, in the order the game lists them.
std::vector<std::string> body_names();

// The body's own name for a name as a teacher may write it ("halley", "Halleys_Comet",
// "MOON"); empty when no body has that name.
std::string body_named(std::string_view written);

}  // namespace sc
