#include "session/startup.hpp"

#include "ads/ad_events.hpp"
#include "game/game_state.hpp"
#include "game/language_choice.hpp"
#include "game/settings.hpp"
#include "guide/body_figures.hpp"
#include "guide/guide_settings.hpp"
#include "missions/class_set.hpp"
#include "missions/mission_desk.hpp"
#include "platform/platform.hpp"

namespace sc {

void startup::on_create() {
  game_state& gs = state(*this);
  gs.enable_ufos = 0;
  gs.starfield = 1;
  gs.cockpit = 0;
  gs.ufo_count = 0;
  // First, so every text made from here on is in the chosen language.
  choose_language(world());
  apply_link_language(world());
  load_settings(world());
  load_guide_settings(world());
  // Read now, so a damaged table is reported at start-up rather than at the first fact.
  if (gs.guide.on) load_body_figures(world());
  load_missions(world());
  if (world().os().os() == os_branch::windows) {
    world().destroy(*this);
    return;
  }
  persistent = true;
  start_ad_service(world());
  world().goto_screen(k_rm_start);
}

void startup::on_destroy() {
  world().goto_screen(k_rm_start);
}

void startup::on_async(const event_record& ev) {
  handle_ad_event(world(), ev);
}

}  // namespace sc
