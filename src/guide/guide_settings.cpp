#include "guide/guide_settings.hpp"

#include "engine/value_map.hpp"
#include "game/game_state.hpp"
#include "game/settings.hpp"
#include "platform/file_io.hpp"
#include "platform/platform.hpp"

namespace sc {

namespace {

// Five keys take a few dozen bytes; anything far larger is not ours.
constexpr std::size_t k_size_limit = 4096;
constexpr const char* k_key_on = "helpers";
constexpr const char* k_key_hints_seen = "hints_seen";
constexpr const char* k_key_names = "names";
constexpr const char* k_key_easy_reading = "easy_reading";
constexpr const char* k_key_ufo_hunt = "ufo_hunt";

bool flag(const value_map& m, const char* key, bool fallback) {
  const auto v = m.find(key);
  return v ? *v > 0.5 : fallback;
}

}  // namespace

std::string guide_settings_path(world& w) {
  return w.os().join(w.os().settings_dir(), k_guide_file);
}

void load_guide_settings(world& w) {
  // Without a per-user folder nothing is read or written: the choices live in memory only.
  if (w.os().settings_dir().empty()) return;
  const std::string path = guide_settings_path(w);
  if (!w.os().file_exists(path)) return;
  std::string text, why;
  if (!read_regular_file(path, k_size_limit, text, why)) {
    w.os().debug_line("guide: keeping the defaults, " + why);
    return;
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // A NUL would end the parse early and pass a damaged file off as a good one.
  const value_map m =
      text.find('\0') == std::string::npos ? value_map::from_text(text) : value_map{};
  if (m.empty()) {
    w.os().debug_line("guide: keeping the defaults, cannot read " + path);
    return;
  }
  guide_options& g = state(w).guide;
  g.on = flag(m, k_key_on, g.on);
  g.hints_seen = flag(m, k_key_hints_seen, g.hints_seen);
  g.names = flag(m, k_key_names, g.names);
  g.easy_reading = flag(m, k_key_easy_reading, g.easy_reading);
  g.ufo_hunt = flag(m, k_key_ufo_hunt, g.ufo_hunt);
}

void save_guide_settings(world& w) {
  const guide_options& g = state(w).guide;
  value_map m;
  m.add(k_key_on, g.on ? 1 : 0);
  m.add(k_key_hints_seen, g.hints_seen ? 1 : 0);
  m.add(k_key_names, g.names ? 1 : 0);
  m.add(k_key_easy_reading, g.easy_reading ? 1 : 0);
  m.add(k_key_ufo_hunt, g.ufo_hunt ? 1 : 0);
  static thread_local bool failing = false;
  write_settings_file(w, k_guide_file, m.to_text(), "guide", failing);
}

}  // namespace sc
