#include "guide/guide_settings.hpp"

#include "engine/value_map.hpp"
#include "engine/value_merge.hpp"
#include "game/game_state.hpp"
#include "game/settings.hpp"
#include "guide/choices.hpp"
#include "platform/file_io.hpp"
#include "platform/platform.hpp"

namespace sc {

namespace {

// A few keys take a few dozen bytes; anything far larger is not ours.
constexpr std::size_t k_size_limit = 4096;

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
  choice_values v;
  v.guide = state(w).guide;
  for (const choice& c : choices()) {
    if (c.file != choice_file::guide) continue;
    if (const auto there = m.find(std::string(c.key))) c.set(v, normalised(c, *there));
  }
  state(w).guide = v.guide;
}

// What --set gave, over the files: as if chosen on the card before the first frame.
void apply_given_choices(world& w) {
  for (const given_choice& g : state(w).given_choices)
    if (const choice* c = find_choice(g.key)) change_choice(w, *c, g.value);
}

}  // namespace

std::string guide_settings_path(world& w) {
  return w.os().join(w.os().settings_dir(), k_guide_file);
}

void load_guide_settings(world& w) {
  // The system's wish counts until guide.txt holds the child's own choice.
  state(w).guide.reduced_motion = w.os().asks_less_motion();
  read_choices(w);
  state(w).guide_settled = state(w).guide;
  apply_given_choices(w);
}

void save_guide_settings(world& w) {
  game_state& gs = state(w);
  // Another copy may have saved choices since this one loaded: those this copy left alone
  // keep the file's value.
  const folder_lock turn(w.os().settings_dir());
  const auto disk = read_settings_map(w, k_guide_file, k_size_limit);
  choice_values ours, settled;
  ours.guide = gs.guide;
  settled.guide = gs.guide_settled;
  value_map m;
  for (const choice& c : choices()) {
    if (c.file != choice_file::guide) continue;
    const auto there = disk ? disk->find(std::string(c.key)) : std::nullopt;
    m.add(std::string(c.key),
          merged_choice(c.get(ours), c.get(settled),
                        there ? std::optional<double>(normalised(c, *there)) : std::nullopt));
  }
  static thread_local bool failing = false;
  if (write_settings_file(w, k_guide_file, m.to_text(), "guide", failing))
    gs.guide_settled = gs.guide;
}

}  // namespace sc
