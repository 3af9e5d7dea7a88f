#include "session/game_session.hpp"

#include "guide/choices.hpp"
#include "platform/headless_platform.hpp"
#include "session/game_screens.hpp"

namespace sc {

game_session::game_session(platform& os, renderer& gfx, std::optional<std::uint64_t> seed)
    : w(os, input, gfx) {
  w.set_context(&gs);
  w.set_fixed_seed(seed);
  if (!seed) w.randomize();
  add_game_screens(w);
}

void game_session::start(std::vector<given_choice> given) {
  gs.given_choices = std::move(given);
  w.start(k_rm_first);
}

bool check_given_setting(const std::string& key, double value, std::string& why) {
  return check_given_choice(key, value, why);
}

}  // namespace sc
