/*
 * Keeps the missions' shared state, the desk, which hangs on the game state and holds the book,
 * the stars, the first answers and the mission under way. load_missions fills it in a fixed order:
 * built-in missions, their translation, the teacher's file, the class's set, then the results
 * saved earlier. During play begin_mission sets the active mission, and award_stars and
 * record_first_answer update the results and save at once when something changed. Stars and first
 * answers are lists parallel to the book's missions, so they are rebuilt whenever the book is.
 */
#include "missions/mission_desk.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/value_map.hpp"
#include "game/game_state.hpp"
#include "game/settings.hpp"
#include "missions/class_set.hpp"
#include "missions/file_encoding.hpp"
#include "missions/mission_speech.hpp"
#include "missions/mission_translation.hpp"
#include "platform/file_io.hpp"
#include "platform/platform.hpp"
#include "text/catalogue.hpp"
#include "text/languages.hpp"

namespace sc {

namespace {

constexpr std::size_t k_missions_limit = 256 * 1024;
// 2,600 missions of long ids fit many times over.
constexpr std::size_t k_stars_limit = 1024 * 1024;

// Only the two counts a mission can win; anything else is not ours.
bool is_star_count(double v) {
  return v == k_star_done || v == k_star_answer;
}

void read_file_of_missions(world& w, const std::string& path, bool must_exist) {
  // An optional file that is absent is passed over without a word; a required one goes on to the
  // read, so its absence is logged.
  if (!must_exist && !w.os().path_taken(path)) return;
  std::string text, why;
  if (!read_regular_file(path, k_missions_limit, text, why)) {
    w.os().debug_line("missions: cannot read " + path + " (" + why + ")");
    return;
  }
  const decoded_text decoded = decode_file_text(text);
  if (!decoded.read_as.empty())
    w.os().debug_line("missions: " + path + " is not UTF-8; read it as " + decoded.read_as);
  std::vector<std::string> problems;
  // The path goes along as the file's name and so opens each reported problem.
  read_missions(decoded.utf8, path, desk(w).book, problems);
  for (const std::string& p : problems) w.os().debug_line("missions: " + p);
}

void load_stars(world& w) {
  mission_desk& d = desk(w);
  // Sized before the early returns below, so that without a folder or a readable file the lists
  // still match the book, with 0 stars and -1 for "not answered yet".
  d.stars.assign(d.book.missions.size(), 0);
  d.first.assign(d.book.missions.size(), -1);
  if (w.os().settings_dir().empty()) return;
  const std::string path = stars_path(w);
  if (!w.os().path_taken(path)) return;
  std::string text, why;
  if (!read_regular_file(path, k_stars_limit, text, why)) {
    w.os().debug_line("missions: no stars kept, cannot read " + path + " (" + why + ")");
    return;
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // A zero byte marks the file as something other than text, and it is then treated like one that
  // gave no entries.
  const value_map m =
      text.find('\0') == std::string::npos ? value_map::from_text(text) : value_map{};
  // Text that yields nothing is reported as unreadable, while an empty file simply means no stars
  // yet.
  if (m.empty() && !text.empty()) {
    w.os().debug_line("missions: no stars kept, cannot read " + path);
    return;
  }
  std::unordered_map<std::string, std::size_t> loaded;
  for (std::size_t i = 0; i < d.book.missions.size(); ++i) loaded[d.book.missions[i].id] = i;
  for (const auto& [id, v] : m.entries()) {
    if (!is_star_count(v)) continue;
    // Stars of missions not in the book now, say after a teacher's file was taken away, are set
    // aside in other_stars. save_stars writes them back, so they return with the mission.
    if (const auto at = loaded.find(id); at != loaded.end())
      d.stars[at->second] = static_cast<int>(v);
    else
      d.other_stars.emplace_back(id, static_cast<int>(v));
  }
}

}  // namespace

// An index outside the list, such as -1 for no mission, counts as 0 stars.
int mission_desk::stars_of(int mission) const {
  return mission >= 0 && static_cast<std::size_t>(mission) < stars.size()
             ? stars[static_cast<std::size_t>(mission)]
             : 0;
}

int mission_desk::level_stars(int level) const {
  int n = 0;
  if (level < 0 || static_cast<std::size_t>(level) >= book.levels.size()) return 0;
  for (int m : book.levels[static_cast<std::size_t>(level)].missions) n += stars_of(m);
  return n;
}

mission_desk& desk(world& w) {
  // Made at first use, so callers need no set-up and get a desk in every case.
  auto& held = state(w).missions;
  if (!held) held = std::make_shared<mission_desk>();
  return *held;
}

std::string stars_path(world& w) {
  return w.os().join(w.os().settings_dir(), k_stars_file);
}

void load_missions(world& w) {
  // Overwrites the desk in place: references to the desk itself stay good, but those into its book
  // or lists do not.
  desk(w) = mission_desk{};
  read_file_of_missions(w, w.os().content_dir() + k_missions_file, true);
  // Done between the two files, so the translation touches the built-in missions and leaves the
  // teacher's own words alone.
  translate_missions(desk(w).book, current_catalogue());
  desk(w).language = std::string(current_language().code);
  if (!w.os().settings_dir().empty())
    read_file_of_missions(w, w.os().join(w.os().settings_dir(), k_teacher_file), false);
  load_class_set(w);
  // Comes after the steps that add missions, because it sizes the lists by the book, and before
  // the class's results, because it resets both lists.
  load_stars(w);
  load_class_results(w);
}

// Merges what is in memory with what the file holds now, then writes the result. For one id the
// higher count wins, so a save does not take away a star already in the file.
void save_stars(world& w) {
  const mission_desk& d = desk(w);
  std::vector<std::pair<std::string, int>> all;
  std::unordered_map<std::string, std::size_t> at;
  auto take = [&](const std::string& id, double v) {
    if (!is_star_count(v)) return;
    const int n = static_cast<int>(v);
    // all.size() is the place the id would get if new. For an id seen before, try_emplace leaves
    // the stored place alone, and the entry there is raised instead.
    const auto [it, fresh] = at.try_emplace(id, all.size());
    if (fresh)
      all.emplace_back(id, n);
    else
      all[it->second].second = std::max(all[it->second].second, n);
  };
  // Held until the function ends, so that reading the file, merging and writing it form one turn.
  const folder_lock turn(w.os().settings_dir());
  // The class's set keeps its stars in a file of its own, which "New pupil" may clear.
  for (std::size_t i = 0; i < d.book.missions.size(); ++i)
    if (d.book.missions[i].level != d.class_level) take(d.book.missions[i].id, d.stars[i]);
  for (const auto& [id, n] : d.other_stars) take(id, n);
  if (const auto disk = read_settings_map(w, k_stars_file, k_stars_limit))
    for (const auto& [id, v] : disk->entries()) take(id, v);
  value_map m;
  for (const auto& [id, n] : all) m.add(id, n);
  // Outlives the call, so the writer can tell a first failure from a repeated one.
  static thread_local bool failing = false;
  write_settings_file(w, k_stars_file, m.to_text(), "missions", failing);
}

void begin_mission(world& w, int mission) {
  mission_desk& d = desk(w);
  // An index outside the book becomes -1, no mission, which is also how a mission is stopped.
  d.active =
      mission >= 0 && static_cast<std::size_t>(mission) < d.book.missions.size() ? mission : -1;
  // A blank progress has `begun` false, which makes advance_mission take its starting values on
  // the next frame.
  d.progress = mission_progress{};
  if (d.active >= 0)
    w.os().read_aloud(spoken_goal(d.book.missions[static_cast<std::size_t>(d.active)]));
  // Called when stopping too, so the request for real motions ends with the mission that made it.
  note_mission_motions(w);
}

void note_mission_motions(world& w) {
  const mission_desk& d = desk(w);
  state(w).guide.real_motions_asked =
      d.active >= 0 && d.book.missions[static_cast<std::size_t>(d.active)].real_motions;
}

void award_stars(world& w, int mission, int stars) {
  mission_desk& d = desk(w);
  if (mission < 0 || static_cast<std::size_t>(mission) >= d.stars.size()) return;
  int& have = d.stars[static_cast<std::size_t>(mission)];
  // `stars` is a total to reach. Replaying a mission that already has as many neither lowers the
  // count nor writes a file.
  if (stars <= have) return;
  have = stars;
  if (in_class_set(w, mission))
    save_class_results(w);
  else
    save_stars(w);
}

void record_first_answer(world& w, int mission, bool right) {
  mission_desk& d = desk(w);
  if (!in_class_set(w, mission) || static_cast<std::size_t>(mission) >= d.first.size()) return;
  int& first = d.first[static_cast<std::size_t>(mission)];
  // Just the first try is kept: 1 for right, 0 for wrong. Later answers leave both the entry and
  // the file untouched.
  if (first >= 0) return;
  first = right ? 1 : 0;
  save_class_results(w);
}

}  // namespace sc
