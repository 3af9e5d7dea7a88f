// The one global set of render switches. Every drawer sets what it needs and puts back only
// some of it; the state persists across handlers, frames and screens.
//
// Defaults (the state before any handler has touched it):
//   mode_3d off; projection none (2D screen space); depth_test off; lighting off; all lights
//   disabled; fog off, black, 0..1, into its colour; smooth shading; culling off; filtering off;
//   blending on; texture_repeat off; colour white; alpha 1; model identity; no font; align
//   left/top; gui size 0x0 (meaning: the screen's size).
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "render/colour.hpp"
#include "render/sprite.hpp"

namespace sc {

enum class projection_kind { none, perspective, orthographic };
enum class light_kind { point, directional };
enum class halign { left, center, right };
enum class valign { top, middle, bottom };

inline constexpr int k_light_count = 8;

struct light_def {
  bool enabled = false;
  light_kind type = light_kind::point;
  glm::dvec3 vec{0, 0, 0};  // position of a point light, direction of a directional one
  double range = 0;
  rgb colour = colours::white;
};

struct projection_def {
  projection_kind type = projection_kind::none;
  glm::dvec3 eye{0, 0, 0}, look_at{0, 0, 0}, up{0, 0, 1};
  double x = 0, y = 0, w = 0, h = 0, angle = 0;  // orthographic rectangle
};

struct render_state {
  bool mode_3d = false;
  projection_def projection{};
  bool depth_test = false;
  bool lighting = false;
  std::array<light_def, k_light_count> lights{};
  bool fog = false;
  rgb fog_colour = colours::black;
  double fog_start = 0, fog_end = 1;
  // Fog fades what it covers to clear instead of into fog_colour.
  bool fog_to_clear = false;
  bool smooth_shading = true;
  bool culling = false;
  bool filtering = false;
  bool blending = true;
  bool texture_repeat = false;
  rgb colour = colours::white;
  double alpha = 1;
  glm::dmat4 model{1.0};
  const font_info* font = nullptr;
  halign text_halign = halign::left;
  valign text_valign = valign::top;
  double gui_width = 0, gui_height = 0;
};

}  // namespace sc
