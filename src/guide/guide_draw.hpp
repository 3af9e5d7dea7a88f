// Drawing helpers shared by the helper controls: plain panels and short texts in the game's
// font, each call leaving the render state as it found it.
#pragma once

#include <string_view>

#include "render/colour.hpp"
#include "render/render_state.hpp"

namespace sc {

class renderer;
class world;

inline constexpr rgb k_guide_panel{12, 24, 56};
inline constexpr rgb k_guide_rim{140, 235, 255};
inline constexpr rgb k_guide_text{255, 255, 255};
inline constexpr rgb k_guide_accent{255, 220, 90};

// The factor on the helpers' texts: easy reading's 1.3 when the player chose it, and the same
// when the screen is shown less than k_small_screen_height points high (a phone), where the
// text would otherwise be under 14 points; else 1.
inline constexpr double k_small_screen_height = 640;
double guide_text_scale(const world& w);

// A filled rectangle with a rim, in the current 2D space.
void guide_panel(renderer& r, double left, double top, double right, double bottom, double alpha);
// One text in fnt_courier_24 at the given scale and alignment, in the current 2D space.
void guide_text(renderer& r, double x, double y, std::string_view s, double scale, halign h,
                valign v, rgb colour, double alpha = 1, double wrap = -1);
// The same with narrower letters than their height: `wrap` is in the font's own pixels.
void guide_text(renderer& r, double x, double y, std::string_view s, double xscale, double yscale,
                halign h, valign v, rgb colour, double alpha, double wrap);

}  // namespace sc
