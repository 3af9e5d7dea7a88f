// The helper controls hit-test in the 1280x800 pointer space and draw on the GUI layer, which
// is 1280x752 on the solar-system screen: this maps one onto the other.
#pragma once

namespace sc {

class renderer;
class world;

struct gui_space {
  double sx = 1, sy = 1;  // GUI units per pointer unit
  double x(double px) const { return px * sx; }
  double y(double py) const { return py * sy; }
};

gui_space gui_space_of(const renderer& r, const world& w);

// The GUI layer's height on the solar-system screen, as the ship sets it each frame.
inline constexpr double k_solar_gui_h = 752;
// The same map known from the screen alone, for layouts worked out outside a draw.
gui_space gui_space_of(const world& w);

}  // namespace sc
