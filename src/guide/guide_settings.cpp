#include "guide/guide_settings.hpp"

#include "engine/value_map.hpp"
#include "engine/value_merge.hpp"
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

struct choice_key {
  const char* key;
  bool guide_options::*field;
};
constexpr choice_key k_choices[] = {{k_key_on, &guide_options::on},
                                    {k_key_hints_seen, &guide_options::hints_seen},
                                    {k_key_names, &guide_options::names},
                                    {k_key_easy_reading, &guide_options::easy_reading},
                                    {k_key_ufo_hunt, &guide_options::ufo_hunt}};

void read_choices(world& w) {
  // Without a per-user folder nothing is read or written: the choices live in memory only.
  if (w.os().settings_dir().empty()) return;
  const std::string path = guide_settings_path(w);
  if (!w.os().path_taken(path)) return;
  std::string text, why;
  if (!read_regular_file(path, k_size_limit, text, why)) {
    w.os().debug_line("guide: keeping the defaults, cannot read " + path + " (" + why + ")");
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
  for (const choice_key& c : k_choices) g.*c.field = flag(m, c.key, g.*c.field);
}

}  // namespace

std::string guide_settings_path(world& w) {
  return w.os().join(w.os().settings_dir(), k_guide_file);
}

void load_guide_settings(world& w) {
  read_choices(w);
  state(w).guide_settled = state(w).guide;
}

void save_guide_settings(world& w) {
  game_state& gs = state(w);
  // Another copy may have saved choices since this one loaded: those this copy left alone
  // keep the file's value.
  const folder_lock turn(w.os().settings_dir());
  const auto disk = read_settings_map(w, k_guide_file, k_size_limit);
  value_map m;
  for (const choice_key& c : k_choices) {
    const auto there = disk ? disk->find(c.key) : std::nullopt;
    double settled = gs.guide_settled.*c.field ? 1 : 0;
    const double v =
        merged_choice(gs.guide.*c.field ? 1 : 0, settled,
                      there ? std::optional<double>(*there > 0.5 ? 1 : 0) : std::nullopt);
    m.add(c.key, v);
  }
  static thread_local bool failing = false;
  if (write_settings_file(w, k_guide_file, m.to_text(), "guide", failing))
    gs.guide_settled = gs.guide;
}

}  // namespace sc
