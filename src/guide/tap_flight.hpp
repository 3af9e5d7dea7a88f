// Tap to fly: a short tap on a body's button starts a flight that goes on by itself, at the
// speed and with the caption of a hold, and ends with the body framed in the clear part of the
// view on its sunlit side. A plate names the destination, shows how far the flight has come
// and carries a stop control. The joystick, the arrow keys, another destination or stop end
// it; a hold still flies only while held.
#pragma once

#include <array>
#include <string>

#include "engine/entity.hpp"
#include "guide/arrival_view.hpp"

namespace sc {

class button_parent;

// A press let go within this many frames is a tap.
inline constexpr int k_tap_frames = 9;
// The final swing onto the sunlit side and into the frame.
inline constexpr int k_glide_frames = 60;
// With less motion there is no swing: the view fades out where the ship is and back in with the
// body framed, the move made while it is dark.
inline constexpr int k_fade_frames = 12;
// The stop control's centre and the plate's middle, in pointer space: under the top row, left
// of the time panel, clear of the fact panel's title.
inline constexpr double k_plate_x = 600, k_plate_y = 122;

class tap_flight : public entity {
  SC_KIND(tap_flight, entity)
 public:
  entity_id watched;    // the body button last pressed
  double held = 0;      // frames it has been held
  entity_id flying_to;  // the button whose body the flight goes to, none when not flying
  double phase = 0;     // 0 none, 1 cruising, 2 gliding into the frame
  double glide = 0;     // frames into the glide
  double total_frames = 0, progress = 0;  // the flight's expected length, and how far in
  double framed = 0;  // 1 while the eye height is the framing's, until the player flies on
  framing from, to;   // the glide's start and end, relative to the body

  void on_create() override;
  void step() override;
  void on_pointer_pressed() override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;
  void controls(control_sink& out) const override;

  bool flying() const { return phase > 0.5; }
  // Ends the flight where the ship is.
  void stop();

 private:
  button_parent* target();
  void watch_presses();
  void fly(button_parent& b);
  void start_glide(button_parent& b);
  void ease_eye_back();
  int glide_frames() const;
  std::array<char, 128> plate_text_{};
};

}  // namespace sc
