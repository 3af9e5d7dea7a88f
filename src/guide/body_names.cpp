#include "guide/body_names.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "bodies/body_draw.hpp"
#include "bodies/planet_parent.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "guide/guide_draw.hpp"
#include "render/renderer.hpp"

namespace sc {

namespace {

// A body's own label shows within this distance of the camera.
constexpr double k_own_label_reach = 100;
// Beyond the sky's wall nothing is seen.
constexpr double k_sky_reach = 5000;
// Half the view's width is about 34 degrees; the margin keeps a label whose body is just out
// of the view's side, but reaches into it, and leaves out what lies behind.
constexpr double k_view_half_angle = 60;
// A label stands as large on screen as a body's own label seen from this distance: large
// enough to read on a phone.
constexpr double k_label_distance = 50;
constexpr int k_max_bodies = 32;
constexpr int k_moon_frame = 15;

// Frames of spr_labels, in the order of the body table; the Moon's comes last.
constexpr std::pair<std::string_view, int> k_frames[] = {
    {"Sun", 0},       {"Mercury", 1}, {"Venus", 2},           {"Earth", 3},
    {"Mars", 4},      {"Jupiter", 5}, {"Saturn", 6},          {"Uranus", 7},
    {"Neptune", 8},   {"Pluto", 9},   {"Ceres", 10},          {"Haumea", 11},
    {"Makemake", 12}, {"Eris", 13},   {"Halley's Comet", 14}, {"Moon", k_moon_frame}};

int frame_of(std::string_view name) {
  for (const auto& [n, f] : k_frames)
    if (n == name) return f;
  return -1;
}

struct far_body {
  const planet_parent* body;
  double distance;
  int frame;
};

}  // namespace

void body_names::draw(renderer& r) {
  labels = 0;
  class world& w = world();
  const game_state& gs = state(w);
  if (!gs.guide.names) return;
  std::array<far_body, k_max_bodies> list{};
  int n = 0;
  // The camera looks along the ship's heading, whose sine and cosine it publishes.
  const double heading = point_direction(0, 0, gs.camcos, -gs.camsin);
  w.each<planet_parent>([&](const planet_parent& b) {
    const int frame = frame_of(b.planet_name);
    const double d = camera_distance(b);
    if (frame < 0 || n == k_max_bodies || d > k_sky_reach) return;
    const double bearing = point_direction(gs.camx, gs.camy, b.x, b.y);
    if (std::abs(angle_difference(bearing, heading)) > k_view_half_angle) return;
    if (frame != k_moon_frame && d <= k_own_label_reach) return;
    list[static_cast<std::size_t>(n++)] = {&b, d, frame};
  });
  // Far to near, as the bodies draw, so a near label is never hidden by a far one's corners.
  std::sort(list.begin(), list.begin() + n,
            [](const far_body& a, const far_body& b) { return a.distance > b.distance; });
  const render_state saved = r.state();
  r.set_lighting(false);
  r.set_fog_enabled(false);
  r.set_colour(colours::white);
  r.set_alpha(1);
  r.transform_identity();
  const double s = guide_text_scale(w);
  for (int i = 0; i < n; ++i) {
    const far_body& f = list[static_cast<std::size_t>(i)];
    const planet_parent& b = *f.body;
    // The label's own proportions, grown with the distance so its size on screen stays put.
    const double k = s * f.distance / k_label_distance;
    r.wall({b.x - 3 * k * gs.camsin, b.y - 3 * k * gs.camcos, b.size + 9 * k},
           {b.x + 3 * k * gs.camsin, b.y + 3 * k * gs.camcos, b.size + 3 * k},
           {&assets::spr_labels, f.frame}, 1, 1);
  }
  r.mutable_state() = saved;
  labels = n;
}

void body_names::describe(field_sink& out) const {
  entity::describe(out);
  out.real("labels", labels);
}

}  // namespace sc
