#include "guide/ufo_hunt_choice.hpp"

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "ui/start_buttons.hpp"

namespace sc {

void show_ufo_hunt_choice(world& w) {
  if (w.screen().name != k_rm_start) return;
  button_enable_ufos* shown = w.find<button_enable_ufos>();
  const bool hide = ufo_hunt_hidden(state(w).guide);
  if (hide && shown != nullptr) {
    w.destroy(*shown);
    return;
  }
  if (hide || shown != nullptr) return;
  // Put back where the screen's layout has it, as if the screen had just been entered.
  for (const screen_entry& e : w.screen().entries) {
    if (e.make != &make_entity<button_enable_ufos>) continue;
    e.make(w, e.x, e.y, e.place).on_screen_start();
    return;
  }
}

}  // namespace sc
