// Less motion changes only the look: a run with it on traces exactly as one with it off, frame
// for frame, while the pictures lose their bounces (a pressed button keeps its size, a hit body
// swells without overshooting), and a tap to fly ends in a short fade instead of the swing.
#include <gtest/gtest.h>

#include <cmath>

#include "app/automation/input_script.hpp"
#include "bodies/bodies.hpp"
#include "combat/shoot_parent.hpp"
#include "engine/math.hpp"
#include "guide/arrival_view.hpp"
#include "guide/body_row.hpp"
#include "guide/tap_flight.hpp"
#include "guide_session.hpp"
#include "session/trace_line.hpp"
#include "ship/player.hpp"

namespace sc {
namespace {

using testing::guide_session;

// Explore, hold the Earth's autopilot until the ship faces the Earth close by, then shoot it
// bigger twice and smaller once, and touch both time buttons.
constexpr const char* k_script =
    "10 pointer_down 0 640 250\n"
    "12 pointer_up 0\n"
    "20 pointer_down 0 599 752\n"
    "420 pointer_up 0\n"
    "440 pointer_down 0 1190 455\n"
    "441 pointer_up 0\n"
    "470 pointer_down 0 1190 455\n"
    "471 pointer_up 0\n"
    "520 pointer_down 0 1190 570\n"
    "521 pointer_up 0\n"
    "560 pointer_down 0 1195 58\n"
    "562 pointer_up 0\n"
    "580 pointer_down 0 1075 58\n"
    "590 pointer_up 0\n";
constexpr long k_frames = 640;

struct run_result {
  std::vector<std::string> trace;
  std::vector<double> earth_drawn;   // the Earth's drawn radius, each frame
  std::vector<double> earth_size;    // its size as the game keeps it
  std::vector<double> shoot_drawn;   // the enlarge button's drawn horizontal scale
  std::vector<double> shoot_scale;   // its image_xscale
  std::vector<double> planet_drawn;  // the Earth autopilot button's drawn scale
};

run_result run(bool less_motion) {
  std::string error;
  const auto script = input_script::parse(k_script, error);
  EXPECT_TRUE(script.has_value()) << error;
  guide_session g(std::string("{\"reduced_motion\":") + (less_motion ? "1" : "0") + "}");
  g.start();
  run_result out;
  std::size_t next = 0;
  for (long f = 0; f < k_frames; ++f) {
    g.gfx.clear();
    g.s->input.begin_frame();
    while (next < script->events.size() && script->events[next].frame <= f)
      apply_script_event(*g.s, script->events[next++], &g.os);
    g.s->run_frame();
    out.trace.push_back(trace_line(g.w(), g.gs(), f));
    if (g.gs().guide.reduced_motion != less_motion) ADD_FAILURE() << "the choice did not hold";
    const earth* e = g.w().find<earth>();
    if (e == nullptr) continue;
    out.earth_size.push_back(e->size);
    double drawn = NAN, shoot = NAN, planet = NAN;
    for (const draw_call& c : g.gfx.calls()) {
      if (c.op == draw_op::ellipsoid && c.texture == "tex_earth") drawn = (c.b.x - c.a.x) / 2;
      if (c.op == draw_op::image && c.texture == "spr_shoot_enlarge") shoot = c.xscale;
      if (c.op == draw_op::image && c.texture == "spr_button_earth") planet = c.xscale;
    }
    out.earth_drawn.push_back(drawn);
    out.shoot_drawn.push_back(shoot);
    out.planet_drawn.push_back(planet);
    const entity* b = g.w().find<button_shoot_enlarge>();
    out.shoot_scale.push_back(b != nullptr ? b->image_xscale : NAN);
  }
  return out;
}

// Turns of a sequence: where it stops rising and falls, or stops falling and rises.
int turns(const std::vector<double>& v) {
  int n = 0, was = 0;
  for (std::size_t i = 1; i < v.size(); ++i) {
    const double d = v[i] - v[i - 1];
    const int now = d > 1e-9 ? 1 : (d < -1e-9 ? -1 : 0);
    if (now == 0) continue;
    if (was != 0 && now != was) ++n;
    was = now;
  }
  return n;
}

double spread(const std::vector<double>& v) {
  double lo = INFINITY, hi = -INFINITY;
  for (double x : v)
    if (!std::isnan(x)) lo = std::min(lo, x), hi = std::max(hi, x);
  return hi - lo;
}

TEST(less_motion, traces_as_without_it_while_nothing_drawn_bounces) {
  const run_result off = run(false), on = run(true);
  ASSERT_EQ(off.trace.size(), on.trace.size());
  for (std::size_t f = 0; f < off.trace.size(); ++f)
    ASSERT_EQ(off.trace[f], on.trace[f]) << "frame " << f;

  // The run does what it must to show anything: the Earth was hit and the buttons pressed.
  ASSERT_GT(spread(off.earth_size), 0.1) << "no hit on the Earth";
  ASSERT_GT(spread(off.shoot_scale), 0.5) << "the enlarge button never grew";
  // Without less motion the picture follows the game's own bounces.
  EXPECT_EQ(turns(off.earth_drawn), turns(off.earth_size));
  EXPECT_GT(spread(off.shoot_drawn), 0.5);
  EXPECT_GT(spread(off.planet_drawn), 0.5);
  // With it the buttons keep their size, and each swell of the Earth rises and comes back once,
  // where the game's own size dips before it rises and overshoots.
  EXPECT_EQ(spread(on.shoot_drawn), 0);
  EXPECT_EQ(spread(on.planet_drawn), 0);
  EXPECT_LT(turns(on.earth_drawn), turns(on.earth_size));
}

// Pluto far off and still; the ship's camera pose each frame of a tap's flight to it.
struct pluto_flight {
  std::vector<ship_view> poses;
  std::vector<double> darkness;  // alpha of a black cover over the whole view, 0 without one
  double framed_distance = 0;
};

pluto_flight fly_to_pluto(bool less_motion) {
  guide_session g(std::string("{\"reduced_motion\":") + (less_motion ? "1" : "0") + "}");
  g.explore();
  g.tap(k_more_x, k_more_y);  // the "+" that opens the second row
  g.gs().time_scale = 0;
  player& ship = g.one<player>();
  const pluto& target = g.one<pluto>();
  ship.x = target.x - 600;
  ship.y = target.y + 800;
  g.s->input.pointer_down(0, k_body_row_x0 + 2 * k_body_row_step, k_body_row_y);
  g.frames(3);
  g.s->input.pointer_up(0);
  pluto_flight out;
  for (int f = 0; f < 3000 && (f == 0 || g.one<tap_flight>().flying()); ++f) {
    g.gfx.clear();
    const bool gliding = g.one<tap_flight>().phase > 1.5;
    g.frames(1);
    // The glide's last frame ends the flight.
    if (!gliding && g.one<tap_flight>().phase < 1.5) continue;
    out.poses.push_back({ship.x, ship.y, ship.pz, ship.direction});
    double dark = 0;
    for (const draw_call& c : g.gfx.calls())
      if (c.op == draw_op::healthbar && c.blend == colours::black && c.a.x <= 0 && c.a.y <= 0 &&
          c.b.x >= 1279)
        dark = std::max(dark, c.state.alpha);
    out.darkness.push_back(dark);
  }
  out.framed_distance = point_distance(ship.x, ship.y, target.x, target.y);
  return out;
}

TEST(less_motion, a_flight_ends_in_a_short_fade_where_it_swung) {
  const pluto_flight off = fly_to_pluto(false), on = fly_to_pluto(true);
  ASSERT_EQ(off.poses.size(), static_cast<std::size_t>(k_glide_frames));
  ASSERT_EQ(on.poses.size(), static_cast<std::size_t>(k_fade_frames));
  auto moves = [](const pluto_flight& p) {
    int n = 0;
    for (std::size_t i = 1; i < p.poses.size(); ++i)
      if (point_distance(p.poses[i].x, p.poses[i].y, p.poses[i - 1].x, p.poses[i - 1].y) > 1e-6 ||
          std::abs(p.poses[i].direction - p.poses[i - 1].direction) > 1e-6)
        ++n;
    return n;
  };
  EXPECT_GT(moves(off), 30) << "the swing moves the view frame after frame";
  EXPECT_EQ(moves(on), 1) << "the fade moves it once, in the dark";
  EXPECT_EQ(spread(off.darkness), 0) << "no cover over the swing";
  // Dark in the middle, when the ship moves; clear again at the end.
  EXPECT_NEAR(on.darkness[k_fade_frames / 2 - 1], 1, 0.2);
  EXPECT_LT(on.darkness.front(), 0.25);
  EXPECT_LT(on.darkness.back(), 0.25);
  // Both end at the same framing of the body.
  EXPECT_NEAR(on.framed_distance, off.framed_distance, 1e-6);
}

}  // namespace
}  // namespace sc
