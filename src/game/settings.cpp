#include "game/settings.hpp"

#include "engine/value_map.hpp"
#include "game/game_state.hpp"
#include "platform/platform.hpp"

namespace sc {

std::string settings_path(world& w) {
  return w.os().join(w.os().settings_dir(), k_settings_file);
}

void save_settings(world& w) {
  game_state& gs = state(w);
  value_map m;
  m.add("enable_ufos", gs.enable_ufos);
  m.add("starfield", gs.starfield);
  m.add("cockpit", gs.cockpit);
  m.add("ufo_count", gs.ufo_count);
  // Logged once per run of failures, so a paused app saving every frame does not flood.
  static thread_local bool failing = false;
  write_settings_file(w, k_settings_file, m.to_text(), "settings", failing);
}

void write_settings_file(world& w, std::string_view name, std::string_view text,
                         std::string_view who, bool& failing) {
  if (w.os().settings_dir().empty()) return;
  const std::string path = w.os().join(w.os().settings_dir(), name);
  std::string why;
  if (w.os().write_file_atomic(path, text, why)) {
    failing = false;
    return;
  }
  if (!failing)
    w.os().debug_line(std::string(who) + ": could not write " + path + " (" + why + ")");
  failing = true;
}

void load_settings(world& w) {
  if (w.os().settings_dir().empty()) return;
  const std::string path = settings_path(w);
  if (!w.os().file_exists(path)) return;
  auto line = w.os().read_first_line(path);
  if (!line) {
    w.os().debug_line("settings: could not read " + path);
    return;
  }
  value_map m = value_map::from_text(*line);
  if (m.empty() && !line->empty()) w.os().debug_line("settings: ignoring unreadable " + path);
  game_state& gs = state(w);
  gs.enable_ufos = map_default_value(m, "enable_ufos", gs.enable_ufos);
  gs.starfield = map_default_value(m, "starfield", gs.starfield);
  gs.cockpit = map_default_value(m, "cockpit", gs.cockpit);
  gs.ufo_count = map_default_value(m, "ufo_count", gs.ufo_count);
}

}  // namespace sc
