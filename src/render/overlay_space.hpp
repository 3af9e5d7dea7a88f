// Overlays drawn in a space other than the screen's own (the 1280x752 GUI layer, the time and
// home buttons' space) are stretched onto the whole screen, while their hit areas stay in the
// screen's pointer space. Drawing at the mapped position and scale puts each image back on
// its hit area, at every window size, since both spaces fill the same letterboxed rectangle.
#pragma once

namespace sc {

struct space_map {
  double sx = 1, sy = 1;
  double x(double screen_x) const { return screen_x * sx; }
  double y(double screen_y) const { return screen_y * sy; }
};

// From screen units (screen_w x screen_h) to a space of space_w x space_h drawn over them.
inline space_map map_to_space(double space_w, double space_h, double screen_w, double screen_h) {
  if (space_w <= 0 || space_h <= 0 || screen_w <= 0 || screen_h <= 0) return {};
  return {space_w / screen_w, space_h / screen_h};
}

}  // namespace sc
