#include "guide/guide_entities.hpp"

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "guide/body_names.hpp"
#include "guide/body_row.hpp"
#include "guide/fact_about.hpp"
#include "guide/first_steps.hpp"
#include "guide/help_card.hpp"
#include "guide/key_focus.hpp"
#include "guide/pad_pick.hpp"
#include "guide/real_motions.hpp"
#include "guide/settings_card.hpp"
#include "guide/shot_words.hpp"
#include "guide/speed_dial.hpp"
#include "guide/tap_flight.hpp"
#include "guide/time_halt.hpp"
#include "guide/time_status.hpp"
#include "guide/time_words.hpp"
#include "guide/today_button.hpp"
#include "guide/way_arrows.hpp"

namespace sc {

void add_guide_entities(world& w) {
  if (!state(w).guide.on) return;
  const help_layout l = help_layout_for(w);
  w.create<button_help>(l.button_x, l.button_y, placement{1, 1, -100});
  // One for the whole run: the ring stays shown from screen to screen.
  if (w.find<key_focus>() == nullptr) w.create<key_focus>(0, 0);
  add_settings_controls(w);
  if (w.screen().name != k_rm_solar_system) return;
  add_body_row(w);
  w.create<tap_flight>(0, 0, placement{1, 1, -100});
  w.create<pad_pick>(0, 0, placement{1, 1, -110});
  w.create<button_time_halt>(k_halt_x, k_halt_y, placement{k_halt_scale, k_halt_scale, -100});
  w.create<real_motions>(0, 0, placement{1, 1, -100});
  w.create<button_today>(k_today_x, k_today_y, placement{k_today_xscale, k_today_yscale, -100});
  w.create<way_arrows>(0, 0, placement{1, 1, -100});
  w.create<time_words>(0, 0, placement{1, 1, -100});
  w.create<time_status>(0, 0, placement{1, 1, -100});
  w.create<shot_words>(0, 0, placement{1, 1, -100});
  w.create<fact_about>(0, 0, placement{1, 1, -100});
  w.create<body_names>(0, 0, placement{1, 1, k_body_names_depth});
  w.create<speed_dial>(0, 0, placement{1, 1, k_speed_dial_depth});
  add_first_steps(w);
}

}  // namespace sc
