#include "game/settings.hpp"

#include <exception>

#include "engine/value_map.hpp"
#include "engine/value_merge.hpp"
#include "game/game_state.hpp"
#include "platform/file_io.hpp"
#include "platform/platform.hpp"

namespace sc {

namespace {

// Four keys take well under a hundred bytes; anything near this size is not our file.
constexpr std::size_t k_settings_limit = 1 << 20;

std::string_view first_line(std::string_view text) {
  if (const auto end = text.find('\n'); end != std::string_view::npos) text = text.substr(0, end);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

void load_settings_file(world& w) {
  if (w.os().settings_dir().empty()) return;
  const std::string path = settings_path(w);
  if (!w.os().path_taken(path)) return;
  std::string text, why;
  if (!read_regular_file(path, k_settings_limit, text, why)) {
    w.os().debug_line("settings: could not read " + path + " (" + why + ")");
    return;
  }
  const std::string_view line = first_line(text);
  value_map m = value_map::from_text(line);
  if (m.empty() && !line.empty()) w.os().debug_line("settings: ignoring unreadable " + path);
  game_state& gs = state(w);
  gs.enable_ufos = map_default_value(m, "enable_ufos", gs.enable_ufos);
  gs.starfield = map_default_value(m, "starfield", gs.starfield);
  gs.cockpit = map_default_value(m, "cockpit", gs.cockpit);
  gs.ufo_count = map_default_value(m, "ufo_count", gs.ufo_count);
}

}  // namespace

std::string settings_path(world& w) {
  return w.os().join(w.os().settings_dir(), k_settings_file);
}

std::optional<value_map> read_settings_map(world& w, std::string_view name, std::size_t limit) {
  if (w.os().settings_dir().empty()) return std::nullopt;
  const std::string path = w.os().join(w.os().settings_dir(), name);
  if (!w.os().path_taken(path)) return std::nullopt;
  std::string text, why;
  if (!read_regular_file(path, limit, text, why)) return std::nullopt;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // A NUL would end the parse early and pass a damaged file off as a good one.
  if (text.find('\0') != std::string::npos) return value_map{};
  return value_map::from_text(text);
}

void save_settings(world& w) {
  game_state& gs = state(w);
  // Another copy of the game may have saved since this one loaded: what it earned stays, and
  // so do its choices wherever this copy has not made one of its own.
  const folder_lock turn(w.os().settings_dir());
  std::optional<value_map> disk;
  if (!w.os().settings_dir().empty()) {
    std::string text, why;
    const std::string path = settings_path(w);
    if (w.os().path_taken(path) && read_regular_file(path, k_settings_limit, text, why))
      disk = value_map::from_text(first_line(text));
  }
  auto on_disk = [&](const char* key) { return disk ? disk->find(key) : std::nullopt; };
  value_map m;
  m.add("enable_ufos", merged_earning(gs.enable_ufos, on_disk("enable_ufos")));
  m.add("starfield", merged_choice(gs.starfield, gs.starfield_settled, on_disk("starfield")));
  m.add("cockpit", merged_choice(gs.cockpit, gs.cockpit_settled, on_disk("cockpit")));
  m.add("ufo_count", merged_earning(gs.ufo_count, on_disk("ufo_count")));
  // Logged once per run of failures, so a paused app saving every frame does not flood.
  static thread_local bool failing = false;
  if (write_settings_file(w, k_settings_file, m.to_text(), "settings", failing)) {
    gs.starfield_settled = gs.starfield;
    gs.cockpit_settled = gs.cockpit;
  }
}

bool write_settings_file(world& w, std::string_view name, std::string_view text,
                         std::string_view who, bool& failing) {
  if (w.os().settings_dir().empty()) return false;
  const std::string path = w.os().join(w.os().settings_dir(), name);
  std::string why;
  bool written = false;
  // Saves run inside the frame: whatever goes wrong here costs this save, never the game.
  try {
    written = w.os().write_file_atomic(path, text, why);
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (written) {
    failing = false;
    return true;
  }
  if (!failing)
    w.os().debug_line(std::string(who) + ": could not write " + path + " (" + why + ")");
  failing = true;
  return false;
}

void load_settings(world& w) {
  game_state& gs = state(w);
  load_settings_file(w);
  gs.starfield_settled = gs.starfield;
  gs.cockpit_settled = gs.cockpit;
}

}  // namespace sc
