// The shared game state: one record of globals that lives for the whole run.
#pragma once

#include <memory>
#include <vector>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/given_choice.hpp"
#include "game/guide_options.hpp"

namespace sc {

struct mission_desk;

struct game_state {
  double camx = 0, camy = 0;
  double camsin = 0, camcos = 1;
  double time_scale = 0;
  double moon_look = 0, earth_look = 0;
  // Persistent between runs (the settings file).
  double starfield = 1;
  double cockpit = 0;
  double enable_ufos = 0;
  double ufo_count = 0;
  double health = 100;
  // The two choices as this copy last read or wrote them: a save tells this copy's own changes
  // from another copy's by them (see engine/value_merge.hpp; kept out of traces).
  double starfield_settled = 1;
  double cockpit_settled = 0;
  // The player's helper choices; kept out of traces, which show only the fields above.
  guide_options guide;
  guide_options guide_settled;              // as last read or written, for saves to merge by
  std::vector<given_choice> given_choices;  // kept out of traces
  // The missions' book, stars and progress; made on first use, kept out of traces too.
  std::shared_ptr<mission_desk> missions;

  // Every field by its name, for traces.
  void describe(field_sink& out) const;
};

inline game_state& state(const world& w) {
  return w.context<game_state>();
}
inline game_state& state(const entity& e) {
  return e.world().context<game_state>();
}

// Screen names.
inline constexpr const char* k_rm_first = "rm_first";
inline constexpr const char* k_rm_start = "rm_start";
inline constexpr const char* k_rm_solar_system = "rm_solar_system";

}  // namespace sc
