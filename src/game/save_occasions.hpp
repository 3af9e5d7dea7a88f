// The saves beyond the screen moves that keep what the player earned: when the app goes to the
// background on the start screen (a phone may then kill it) and when the run ends, however it
// ends. The solar-system screen's ship keeps saving in every paused step on its own.
#pragma once

namespace sc {

class world;

class save_occasions {
 public:
  // Call after every lifecycle event and before every frame: saves once per change to the
  // background while the start screen is shown.
  void check_background(world& w);
  // Call after every frame: with the helpers on, a start-screen choice (sky, cockpit, UFO
  // hunt) is saved the frame it is made, so a page reloaded or closed right after keeps it.
  void check_choices(world& w);
  // Call once when the run ends (window closed, quit key, signal, the last of --frames N).
  static void end_of_run(world& w);

 private:
  bool was_paused_ = false;
  bool on_start_ = false;  // the choices below are those of the start screen shown now
  double starfield_ = 0, cockpit_ = 0, enable_ufos_ = 0;
};

}  // namespace sc
