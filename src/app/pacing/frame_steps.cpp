/*
 * Feeds SDL events to the input objects as they arrive, then lets each logic step draw on what
 * they gathered. The step counter frame_ ties the parts together: it decides which script events
 * are due, labels the trace and ends the run.
 */
#include "app/pacing/frame_steps.hpp"

#include "app/automation/input_script.hpp"
#include "app/automation/trace_writer.hpp"
#include "app/desktop/window.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "session/game_session.hpp"

namespace sc {

frame_steps::frame_steps(game_session& s, sdl_platform& os, game_window& window,
                         const std::string& pad_mappings, const input_script* script,
                         trace_writer& trace, std::optional<long> frames)
    : s_(s),
      os_(os),
      window_(window),
      input_([this](double wx, double wy, double& sx, double& sy) {
        const glm::dvec2 p = window_.to_screen(wx, wy);
        sx = p.x;
        sy = p.y;
      }),
      pads_(os, pad_mappings),
      script_(script),
      trace_(trace),
      frames_(frames) {}

desktop_key frame_steps::handle(const SDL_Event& ev) {
  os_.handle_event(ev);
  s_.lifecycle_checked();
  pads_.handle(ev);
  const desktop_key dk = desktop_key_action(ev);
  if (!dk.swallow) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.sdl(), &ww, &wh);
    input_.handle(ev, ww, wh);
  }
  return dk;
}

void frame_steps::step() {
  s_.input.begin_frame();
  input_.apply_frame(s_.input);
  pad_map_.set_surround(window_.gfx().surround_x(), window_.gfx().surround_y());
  pad_map_.apply(pads_.frame(), input_.taken_devices(), s_.input);
  // Devices are exchanged both ways: the pad map was given those the input had taken, and the
  // input now learns which the pads hold.
  input_.reserve_devices(pad_map_.held());
  // Events must be in frame order, since next_event_ only moves forward. With events at frames 2
  // and 3, step 2 applies the first and stops at the second.
  while (script_ != nullptr && next_event_ < script_->events.size() &&
         script_->events[next_event_].frame <= frame_)
    apply_script_event(s_, script_->events[next_event_++], &os_);
  s_.lifecycle_checked();
  s_.run_frame();
  s_.frame_done();
  trace_.write(s_, frame_);
  // Counted after the trace, so the first step is traced as frame 0.
  ++frame_;
}

gl_renderer& frame_steps::gl() {
  return window_.gl();
}

void frame_steps::set_rasterising(bool on) {
  window_.gl().set_rasterising(on);
}

}  // namespace sc
