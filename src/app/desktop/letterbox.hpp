// Where the 1280x800 screen lands in a window of any size (black bars on the long sides), and
// the way back from a window position to the screen, so pointer input and drawing agree.
// Header-only: the window's code is also compiled into tests on its own.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "render/gl/gl_renderer.hpp"

namespace sc {

struct letterbox {
  double x = 0, y = 0, w = 1, h = 1;
};

// The largest 1280x800 rectangle centred in outer_w x outer_h (any unit: points or pixels).
inline letterbox fit_letterbox(double outer_w, double outer_h) {
  outer_w = std::max(outer_w, 1.0);
  outer_h = std::max(outer_h, 1.0);
  const double scale = std::min(outer_w / gl::k_screen_w, outer_h / gl::k_screen_h);
  letterbox lb;
  lb.w = std::max(1.0, gl::k_screen_w * scale);
  lb.h = std::max(1.0, gl::k_screen_h * scale);
  lb.x = (outer_w - lb.w) / 2;
  lb.y = (outer_h - lb.h) / 2;
  return lb;
}

// The frame's pixel size for a letterbox of w x h pixels: the same, unless that is more than the
// driver can hold (a side beyond `max_side`) or more pixels than a frame needs (`max_pixels`, a
// large desktop's worth); then the largest frame of the same shape within both, drawn there and
// scaled up onto the window.
struct frame_size {
  int w = 1, h = 1;
};
inline frame_size cap_frame(double w, double h, int max_side, double max_pixels) {
  w = std::max(w, 1.0);
  h = std::max(h, 1.0);
  double s = 1;
  if (max_side > 0) s = std::min({s, max_side / w, max_side / h});
  if (max_pixels > 0) s = std::min(s, std::sqrt(max_pixels / (w * h)));
  return {std::max(1, static_cast<int>(w * s)), std::max(1, static_cast<int>(h * s))};
}

// Device pixels a point for the drawable of a window whose letterboxed screen is
// `screen_w` x `screen_h` points on a display of `device_ratio` pixels a point, where a
// software renderer draws: no more than about 1280x800's pixels for the screen (a phone's three
// a point cost it more than it can draw thirty times a second), never fewer than one a point,
// so text keeps at least the sharpness of a plain display. The browser scales the rest.
inline double affordable_pixel_ratio(double screen_w, double screen_h, double device_ratio) {
  const double points = std::max(screen_w, 1.0) * std::max(screen_h, 1.0);
  const double afford = std::sqrt(gl::k_screen_w * gl::k_screen_h / points);
  return std::min(device_ratio, std::max(1.0, afford));
}

// How far a window of outer_w x outer_h reaches past its letterboxed 1280x800 screen on each
// side, in screen units: where the bars would be when the screen fills the window instead.
inline glm::dvec2 window_surround(double outer_w, double outer_h) {
  const letterbox lb = fit_letterbox(outer_w, outer_h);
  return {lb.x / lb.w * gl::k_screen_w, lb.y / lb.h * gl::k_screen_h};
}

// A window position in points to the 1280x800 screen; positions on the bars land outside it.
// Pointer events come in points whatever the pixel density, so the window size in points is
// the one to pass, never the drawable size.
inline glm::dvec2 window_to_screen(double wx, double wy, double window_w, double window_h) {
  const letterbox lb = fit_letterbox(window_w, window_h);
  return {(wx - lb.x) / lb.w * gl::k_screen_w, (wy - lb.y) / lb.h * gl::k_screen_h};
}

}  // namespace sc
