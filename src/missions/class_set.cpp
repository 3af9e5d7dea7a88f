#include "missions/class_set.hpp"

#include "classroom/result_code.hpp"
#include "classroom/set_link.hpp"
#include "engine/value_map.hpp"
#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "game/language_choice.hpp"
#include "game/settings.hpp"
#include "guide/guide_settings.hpp"
#include "missions/mission_desk.hpp"
#include "platform/file_io.hpp"
#include "platform/platform.hpp"
#include "text/languages.hpp"

namespace sc {

namespace {

constexpr const char* k_key_prefix = "set-";
constexpr const char* k_first_prefix = "first.";  // then the mission's key: its first answer
constexpr std::size_t k_results_limit = 64 * 1024;

// The school settings a link may carry, each "1" or "0"; the child can still change them.
struct school_setting {
  const char* key;
  bool guide_options::*choice;
};
constexpr school_setting k_school_settings[] = {
    {"ufo", &guide_options::ufo_hunt},
    {"easy", &guide_options::easy_reading},
    {"real", &guide_options::real_motions},
};

// A value from a link, short enough for a console line; the link's characters are already
// limited to letters, digits and [_.=&-].
std::string shown_value(const std::string& v) {
  return v.size() <= 16 ? v : v.substr(0, 16) + "...";
}

void apply_school_settings(world& w, const link_fields& f) {
  bool changed = false;
  for (const school_setting& s : k_school_settings) {
    const std::string* v = f.find(s.key);
    if (v == nullptr) continue;
    if (*v != "0" && *v != "1") {
      w.os().debug_line("missions: the link's " + std::string(s.key) + " is not 0 or 1");
      continue;
    }
    state(w).guide.*s.choice = *v == "1";
    changed = true;
  }
  if (changed) save_guide_settings(w);
}

// The set's missions join the book as one level, under keys of the set's own.
void add_set(world& w, const std::string& text, const std::string& source) {
  mission_desk& d = desk(w);
  mission_book set;
  std::vector<std::string> problems;
  read_missions(text, source, set, problems);
  std::string lines;
  for (const std::string& p : problems) {
    w.os().debug_line("missions: " + p);
    const std::size_t a = p.find(':', source.size()), b = p.find(':', a + 1);
    if (a != std::string::npos && b != std::string::npos)
      lines += (lines.empty() ? "" : ", ") + p.substr(a + 1, b - a - 1);
  }
  if (set.levels.size() > 1)
    w.os().debug_line("missions: " + source + ": a set by link is one level; only \"" +
                      set.levels[0].title + "\" is used");
  if (!lines.empty()) d.notice = "Some lines of this set could not be used: " + lines + ".";
  if (set.levels.empty()) {
    if (d.notice.empty()) d.notice = "This set has no missions to play.";
    return;
  }
  d.class_id = set_id(text);
  const std::string id = set_id_text(d.class_id);
  d.class_level = static_cast<int>(d.book.levels.size());
  mission_level level{set.levels[0].title, {}};
  for (int m : set.levels[0].missions) {
    mission one = set.missions[static_cast<std::size_t>(m)];
    one.id = class_mission_key(id, one.id);
    one.level = d.class_level;
    level.missions.push_back(static_cast<int>(d.book.missions.size()));
    d.book.missions.push_back(std::move(one));
  }
  d.book.levels.push_back(std::move(level));
}

}  // namespace

void apply_link_language(world& w) {
  if (w.os().class_link().empty()) return;
  link_fields f;
  std::string why;
  // A link that cannot be read is said once, by load_class_set.
  if (!read_link_fields(w.os().class_link(), f, why)) return;
  const std::string* code = f.find("lang");
  if (code == nullptr) return;
  const language* l = find_language(*code);
  if (l == nullptr) {
    w.os().debug_line("missions: the link's lang " + shown_value(*code) +
                      " is not one of the game's languages");
    return;
  }
  if (l != &current_language()) switch_language(w, *l);
}

std::string class_mission_key(std::string_view set_id, std::string_view mission_id) {
  return std::string(k_key_prefix) + std::string(set_id) + "." + std::string(mission_id);
}

void load_class_set(world& w) {
  mission_desk& d = desk(w);
  const std::string& dir = w.os().settings_dir();
  const std::string kept = dir.empty() ? std::string() : w.os().join(dir, k_class_file);
  std::string text, why;
  link_fields f;
  // The link is used once a run: the missions are read again when the language changes, and
  // by then the child may have changed what the link set, and its set is the kept one.
  const std::string link = w.os().class_link();
  w.os().set_class_link({});
  if (!link.empty() && !read_link_fields(link, f, why)) {
    d.notice = why;
    w.os().debug_line("missions: the link was not used: " + why);
  } else if (!link.empty()) {
    apply_school_settings(w, f);
    const std::string* value = f.find("set");
    // A link of school settings alone leaves the set as it was.
    if (value != nullptr && read_set_value(*value, text, why)) {
      d.class_new = true;
      static thread_local bool failing = false;
      if (!kept.empty()) write_settings_file(w, k_class_file, text, "missions", failing);
      add_set(w, text, "the link");
      return;
    }
    if (value != nullptr) {
      d.notice = why;
      w.os().debug_line("missions: the link's set was not used: " + why);
    }
  }
  if (kept.empty() || !w.os().file_exists(kept)) return;
  if (!read_regular_file(kept, k_link_text_bytes, text, why)) {
    w.os().debug_line("missions: cannot read " + kept + " (" + why + ")");
    return;
  }
  add_set(w, text, kept);
}

void load_class_results(world& w) {
  mission_desk& d = desk(w);
  if (d.class_level < 0) return;
  const auto m = read_settings_map(w, k_class_results_file, k_results_limit);
  if (!m) return;
  for (int i : d.book.levels[static_cast<std::size_t>(d.class_level)].missions) {
    const auto at = static_cast<std::size_t>(i);
    const auto stars = m->find(d.book.missions[at].id);
    if (stars && (*stars == k_star_done || *stars == k_star_answer))
      d.stars[at] = static_cast<int>(*stars);
    const auto first = m->find(k_first_prefix + d.book.missions[at].id);
    if (first && (*first == 0 || *first == 1)) d.first[at] = static_cast<int>(*first);
  }
}

void save_class_results(world& w) {
  const mission_desk& d = desk(w);
  if (d.class_level < 0) return;
  value_map m;
  for (int i : d.book.levels[static_cast<std::size_t>(d.class_level)].missions) {
    const auto at = static_cast<std::size_t>(i);
    if (d.stars[at] > 0) m.add(d.book.missions[at].id, d.stars[at]);
    if (d.first[at] >= 0) m.add(k_first_prefix + d.book.missions[at].id, d.first[at]);
  }
  static thread_local bool failing = false;
  write_settings_file(w, k_class_results_file, m.to_text(), "missions", failing);
}

bool in_class_set(world& w, int mission) {
  const mission_desk& d = desk(w);
  return d.class_level >= 0 && mission >= 0 &&
         static_cast<std::size_t>(mission) < d.book.missions.size() &&
         d.book.missions[static_cast<std::size_t>(mission)].level == d.class_level;
}

void clear_class_results(world& w) {
  mission_desk& d = desk(w);
  if (d.class_level < 0) return;
  for (int m : d.book.levels[static_cast<std::size_t>(d.class_level)].missions) {
    d.stars[static_cast<std::size_t>(m)] = 0;
    d.first[static_cast<std::size_t>(m)] = -1;
  }
  save_class_results(w);
}

std::string class_result_code(world& w) {
  const mission_desk& d = desk(w);
  if (d.class_level < 0) return {};
  set_result r{d.class_id, {}};
  for (int m : d.book.levels[static_cast<std::size_t>(d.class_level)].missions) {
    const int stars = d.stars_of(m);
    const int first = d.first[static_cast<std::size_t>(m)];
    r.marks.push_back(stars == 0             ? result_mark::not_done
                      : stars == k_star_done ? result_mark::done
                      : first == 1           ? result_mark::right_first
                                             : result_mark::right_later);
  }
  return result_code(r);
}

}  // namespace sc
