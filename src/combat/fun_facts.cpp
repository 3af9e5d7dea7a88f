#include "combat/fun_facts.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "game/sounds.hpp"
#include "platform/platform.hpp"
#include "ship/player.hpp"

namespace sc {

namespace {

constexpr int k_panel_frames = 330;

void announce_panel(world& w, const std::string& text) {
  w.os().play_sound(sounds::fact_panel);
  w.os().read_aloud(text);
}

}  // namespace

std::optional<std::string> fun_facts_get(world& w, std::string_view key, long counter) {
  const player* p = w.find<player>();
  if (p == nullptr) return std::nullopt;
  return p->fun_facts.get(key, counter);
}

void fun_facts_show(world& w, std::string_view name) {
  player* p = w.find<player>();
  if (p == nullptr) return;
  std::optional<std::string> fact = p->fun_facts.get(name, p->fun_facts_increment);
  if (!fact) return;
  p->text = std::move(*fact);
  p->alarm[0] = k_panel_frames;
  ++p->fun_facts_increment;
  p->fun_facts_title = "Fun Facts:";
  p->fun_facts_key = name;
  announce_panel(w, p->text);
}

void fun_facts_show_ufo(world& w, std::string_view title) {
  player* p = w.find<player>();
  if (p == nullptr) return;
  const std::string* entry = p->fun_facts.entry("UFO");
  if (entry == nullptr) return;
  // The score is a persisted real that an edited settings file can make too large for a whole
  // counter; taking the remainder first, in reals, picks the same text without overflowing.
  const long n = static_cast<long>(std::count(entry->begin(), entry->end(), '|')) - 1;
  const double score = state(w).ufo_count;
  double pick = n > 0 && std::isfinite(score) ? std::fmod(std::trunc(score), n) : 0;
  // A negative score (hand-edited) still picks a story text: the remainder is kept >= 0.
  if (pick < 0) pick += static_cast<double>(n);
  std::optional<std::string> fact = p->fun_facts.get("UFO", static_cast<long>(pick));
  if (!fact) return;
  // A ramming UFO shows its story in every frame it overlaps the ship: heard once, not
  // restarted every frame.
  const bool fresh = p->alarm[0] < 1 || p->text != *fact || p->fun_facts_title != title;
  p->text = std::move(*fact);
  p->alarm[0] = k_panel_frames;
  p->fun_facts_title = title;
  p->fun_facts_key.clear();
  if (fresh) announce_panel(w, p->text);
}

}  // namespace sc
