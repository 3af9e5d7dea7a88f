// The player's choices for the in-game helpers (the extra body row, help card, first steps),
// persisted in a file of their own beside the settings file.
#pragma once

namespace sc {

struct guide_options {
  bool on = true;             // every helper; off, the game runs exactly as without them
  bool hints_seen = false;    // the first-steps hints have been shown once
  bool names = false;         // name every body in view, not only the autopilot's target
  bool easy_reading = false;  // larger text on the helpers' cards and hints
  bool ufo_hunt = true;       // a teacher may hide the UFO hunt (icon, briefing and UFOs)
  bool captions = true;       // show the words spoken while they are not on screen
  bool real_motions = false;  // every body at its real periods, spin and tilt, from today's sky
  // Nothing bounces, pulses or swings and a flight ends in a fade: only the look changes, never
  // what a button, a hit or the autopilot does, nor when.
  bool reduced_motion = false;
  // Not kept: a mission under way that needs the real motions asks for them while it lasts.
  bool real_motions_asked = false;
};

// With the helpers off neither asks: the game is then the game without them.
inline bool real_motions_wanted(const guide_options& g) {
  return g.on && (g.real_motions || g.real_motions_asked);
}

// Text that easy reading enlarges is drawn this much larger.
inline constexpr double k_easy_reading_scale = 1.3;

// With the helpers off neither choice below is looked at: the game is then the game without them.
inline double reading_scale(const guide_options& g) {
  return g.on && g.easy_reading ? k_easy_reading_scale : 1.0;
}
inline bool motion_reduced(const guide_options& g) {
  return g.on && g.reduced_motion;
}
// Hiding never touches the unlocked state itself, so showing the hunt again gives it all back.
inline bool ufo_hunt_hidden(const guide_options& g) {
  return g.on && !g.ufo_hunt;
}

}  // namespace sc
