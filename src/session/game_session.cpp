#include "session/game_session.hpp"

#include "app/automation/input_script.hpp"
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

void apply_script_event(game_session& s, const script_event& ev, headless_platform* scripted) {
  switch (ev.op) {
    case script_op::key_down:
      s.input.key_down(ev.k);
      break;
    case script_op::key_up:
      s.input.key_up(ev.k);
      break;
    case script_op::pointer_down:
      s.input.pointer_down(ev.device, ev.x, ev.y);
      break;
    case script_op::pointer_move:
      s.input.pointer_move(ev.device, ev.x, ev.y);
      break;
    case script_op::pointer_up:
      s.input.pointer_up(ev.device);
      break;
    case script_op::app_pause:
      if (scripted != nullptr) scripted->set_paused(true);
      break;
    case script_op::app_resume:
      if (scripted != nullptr) scripted->set_paused(false);
      break;
    case script_op::ad_ready:
      if (scripted != nullptr) scripted->video().ready = ev.flag;
      break;
    case script_op::ad_event:
      s.w.post_async(ev.record);
      break;
  }
}

}  // namespace sc
