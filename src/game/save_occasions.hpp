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
  // Call once when the run ends (window closed, quit key, signal, the last of --frames N).
  static void end_of_run(world& w);

 private:
  bool was_paused_ = false;
};

}  // namespace sc
