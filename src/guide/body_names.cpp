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
#include "ship/player.hpp"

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

// Width of each frame's lettering in its 256-pixel frame, in frame order (measured on the
// drawn labels), and the height of one line and of two.
constexpr double k_frame_pixels = 256;
constexpr std::array<double, 16> k_ink_width = {92,  211, 151, 151, 121, 207, 179, 178,
                                                208, 150, 148, 180, 238, 120, 236, 124};
constexpr double k_line_ink = 52, k_two_lines_ink = 104;
constexpr int k_two_line_frame = 14;
// Two names less than a line apart read as one name, so each box keeps half a line clear.
constexpr double k_ink_pad = k_line_ink / 2;

// Where a label's lettering lands in the view: across and up, each divided by the depth, so
// boxes of bodies at any distance compare as they look.
struct ink_box {
  double left, right, bottom, top;
  bool meets(const ink_box& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

struct far_body {
  const planet_parent* body;
  double distance;
  int frame;
  bool own;  // the game's own label, drawn by the body: kept, and never drawn here
  ink_box ink;
};

// The label stands on the body, as wide and as high as 6 k, facing the camera.
ink_box ink_of(const game_state& gs, const planet_parent& b, int frame, double k, double eye) {
  const double dx = b.x - gs.camx, dy = b.y - gs.camy;
  const double depth = std::max(dx * gs.camcos - dy * gs.camsin, 1e-6);
  const double across = dx * gs.camsin + dy * gs.camcos;
  const double ink_h = frame == k_two_line_frame ? k_two_lines_ink : k_line_ink;
  const double ink_w = k_ink_width[static_cast<std::size_t>(frame)];
  const double half_w = 3 * k * (ink_w / 2 + k_ink_pad) / (k_frame_pixels / 2);
  const double half_h = 3 * k * (ink_h / 2 + k_ink_pad) / (k_frame_pixels / 2);
  const double mid = b.size + 6 * k - eye;
  return {(across - half_w) / depth, (across + half_w) / depth, (mid - half_h) / depth,
          (mid + half_h) / depth};
}

}  // namespace

void body_names::draw(renderer& r) {
  labels = 0;
  left_out = 0;
  class world& w = world();
  const game_state& gs = state(w);
  if (!gs.guide.names) return;
  std::array<far_body, k_max_bodies> list{};
  int n = 0;
  double eye = 0;
  w.each<player>([&](const player& p) { eye = p.pz; });
  const double s = guide_text_scale(w);
  // The camera looks along the ship's heading, whose sine and cosine it publishes.
  const double heading = point_direction(0, 0, gs.camcos, -gs.camsin);
  w.each<planet_parent>([&](const planet_parent& b) {
    const int frame = frame_of(b.planet_name);
    const double d = camera_distance(b);
    if (frame < 0 || n == k_max_bodies || d > k_sky_reach) return;
    const double bearing = point_direction(gs.camx, gs.camy, b.x, b.y);
    if (std::abs(angle_difference(bearing, heading)) > k_view_half_angle) return;
    const bool own = frame != k_moon_frame && d <= k_own_label_reach;
    // A label's own proportions, grown with the distance so its size on screen stays put.
    const double k = own ? 1 : s * d / k_label_distance;
    list[static_cast<std::size_t>(n++)] = {&b, d, frame, own, ink_of(gs, b, frame, k, eye)};
  });
  // Near to far: a label that would cover a nearer one's lettering is left out, so names of
  // bodies lined up behind each other never pile into one smudge.
  std::sort(list.begin(), list.begin() + n,
            [](const far_body& a, const far_body& b) { return a.distance < b.distance; });
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    const far_body& f = list[static_cast<std::size_t>(i)];
    bool clear = true;
    for (int j = 0; j < kept && clear; ++j)
      clear = f.own || !f.ink.meets(list[static_cast<std::size_t>(j)].ink);
    if (clear)
      list[static_cast<std::size_t>(kept++)] = f;
    else
      ++left_out;
  }
  const render_state saved = r.state();
  r.set_lighting(false);
  r.set_fog_enabled(false);
  r.set_colour(colours::white);
  r.set_alpha(1);
  r.transform_identity();
  // Far to near, as the bodies draw, so a near label is never hidden by a far one's corners.
  for (int i = kept - 1; i >= 0; --i) {
    const far_body& f = list[static_cast<std::size_t>(i)];
    if (f.own) continue;
    const planet_parent& b = *f.body;
    const double k = s * f.distance / k_label_distance;
    r.wall({b.x - 3 * k * gs.camsin, b.y - 3 * k * gs.camcos, b.size + 9 * k},
           {b.x + 3 * k * gs.camsin, b.y + 3 * k * gs.camcos, b.size + 3 * k},
           {&assets::spr_labels, f.frame}, 1, 1);
    ++labels;
  }
  r.mutable_state() = saved;
}

void body_names::describe(field_sink& out) const {
  entity::describe(out);
  out.real("labels", labels);
}

}  // namespace sc
