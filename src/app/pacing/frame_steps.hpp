// The game's logic steps as both real-time drivers run them, the desktop window loop and the
// browser's animation frames: events to the platform, the pads and the game's input; then per
// step the queued input, the pads, the input script's events, the step itself and its trace
// line. One place, so the two drivers cannot drift apart.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "app/desktop/desktop_keys.hpp"
#include "app/desktop/gamepad_map.hpp"
#include "app/desktop/gamepads.hpp"
#include "app/desktop/sdl_input.hpp"
#include "app/pacing/due_steps.hpp"

namespace sc {

class game_session;
class game_window;
class sdl_platform;
class trace_writer;
struct input_script;

class frame_steps {
 public:
  // `pad_mappings` is the optional gamecontrollerdb.txt (empty: none); `script` and `trace`
  // (open or not) outlive this; `frames` ends the run after that many steps.
  frame_steps(game_session& s, sdl_platform& os, game_window& window,
              const std::string& pad_mappings, const input_script* script, trace_writer& trace,
              std::optional<long> frames);

  // One SDL event for the platform and the pads, and for the game's input unless it is one of
  // the keys the driver takes for itself; returns that key's action.
  desktop_key handle(const SDL_Event& ev);

  // Runs `due` steps, or fewer when the run ends sooner. Only the last is rasterised; with
  // `only_final_frame` only the run's very last frame is (a run that keeps one picture), since
  // every frame starts from a cleared screen. `before` and `after` bracket each step. Returns
  // the steps run.
  template <class Before, class After>
  int run(int due, Before&& before, After&& after) {
    if (frames_) due = static_cast<int>(std::min<long>(due, *frames_ - frame_));
    if (due <= 0) return 0;
    if (only_final_frame_) {
      for (int i = 0; i < due; ++i) {
        set_rasterising(frames_ && frame_ + 1 >= *frames_);
        before();
        step();
        after();
      }
      set_rasterising(true);
      return due;
    }
    run_due_steps(gl(), due, [&] {
      before();
      step();
      after();
    });
    return due;
  }
  int run(int due) {
    return run(
        due, [] {}, [] {});
  }

  void rasterise_only_final_frame(bool on) { only_final_frame_ = on; }
  // The run's given number of frames has been stepped.
  bool finished() const { return frames_ && frame_ >= *frames_; }
  long frame() const { return frame_; }

 private:
  void step();
  gl_renderer& gl();
  void set_rasterising(bool on);

  game_session& s_;
  sdl_platform& os_;
  game_window& window_;
  sdl_input input_;
  gamepads pads_;
  gamepad_map pad_map_;
  const input_script* script_;
  std::size_t next_event_ = 0;
  trace_writer& trace_;
  std::optional<long> frames_;
  long frame_ = 0;
  bool only_final_frame_ = false;
};

}  // namespace sc
