#include "app/automation/input_script.hpp"
#include "platform/headless_platform.hpp"
#include "session/game_session.hpp"

namespace sc {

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
      s.post_async(ev.record);
      break;
  }
}

}  // namespace sc
