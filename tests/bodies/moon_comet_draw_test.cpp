// The Moon's tilted orbit and band, the comet's tail, and the state every body's draw leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "body_fixture.hpp"
#include "engine/math.hpp"
#include "game/assets.hpp"

namespace sc {
namespace {

using testing::calls_of;
using testing::draw_alone;
using testing::make_body;
using testing::make_body_fn;
using testing::same_matrix;

struct moon_scene {
  testing::test_world t;
  testing::test_ship& ship = t.w.create<testing::test_ship>(0, 0);
  earth& e = t.w.create<earth>(0, 0);
  moon& m = t.w.create<moon>(0, 0);
  moon_scene() {
    t.gs.time_scale = 0;
    e.rev = 0.125;
    m.rev = m.rot = 0.3;
    t.frames(1);
  }
};

TEST(moon_draw, tilted_orbit_around_the_earth_with_the_same_face_toward_it) {
  moon_scene s;
  s.ship.dist_sun = 100;
  draw_alone(s.t, s.m);
  record_renderer want;
  want.transform_rotate_y(1.54);
  want.transform_rotate_z(-360 * 0.3);
  want.transform_translate(s.m.xx, s.m.yy, 0);
  want.transform_rotate_y(5);
  want.transform_translate(s.e.x, s.e.y, 0);
  auto ells = calls_of(s.t.gfx, draw_op::ellipsoid);
  ASSERT_EQ(ells.size(), 1u);
  EXPECT_TRUE(same_matrix(ells[0]->state.model, want.state().model));
  EXPECT_TRUE(ells[0]->state.lighting);
  EXPECT_TRUE(ells[0]->state.smooth_shading);

  auto bands = calls_of(s.t.gfx, draw_op::cylinder);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0]->b, glm::dvec3(15.2, 15.2, 0.1));
  record_renderer band_want;
  band_want.transform_rotate_y(5);
  band_want.transform_translate(s.e.x, s.e.y, 0);
  EXPECT_TRUE(same_matrix(bands[0]->state.model, band_want.state().model));
  EXPECT_TRUE(bands[0]->state.fog);
  EXPECT_TRUE(bands[0]->state.fog_to_clear);
  EXPECT_EQ(bands[0]->state.colour, (rgb{51, 51, 51}));
  // No label, ever.
  EXPECT_TRUE(calls_of(s.t.gfx, draw_op::wall).empty());
}

TEST(moon_draw, band_follows_the_ship_distance_to_the_sun_and_tessellation_the_moon) {
  moon_scene s;
  for (double d : {265.1, 265.3}) {
    s.ship.dist_sun = d;
    draw_alone(s.t, s.m);
    EXPECT_EQ(calls_of(s.t.gfx, draw_op::cylinder).size(), d < 265.2 ? 1u : 0u) << d;
    EXPECT_FALSE(s.t.gfx.state().fog);
  }
  // 174 units from the Moon but far from the Earth: still the fine mesh.
  s.t.gs.camx = s.m.x + 173.9;
  s.t.gs.camy = s.m.y;
  draw_alone(s.t, s.m);
  EXPECT_EQ(calls_of(s.t.gfx, draw_op::ellipsoid)[0]->steps, 24);
  s.t.gs.camx = s.m.x + 174.1;
  draw_alone(s.t, s.m);
  EXPECT_EQ(calls_of(s.t.gfx, draw_op::ellipsoid)[0]->steps, 8);
}

struct comet_scene {
  testing::test_world t;
  planet_parent& c = t.w.create<halleys_comet>(0, 0);
  comet_scene() {
    c.x = 700;
    c.y = -100;
    c.xprevious = c.x;
    c.yprevious = c.y;
    t.gs.camx = 5000;  // too far for a label
  }
  // The two numbers the next draw takes, and where the generator stands after them.
  double r1 = 0, r2 = 0;
  random_source after{};
  void expect_draws() {
    after = t.w.rng();
    r1 = 0.75 + 0.25 * after.random(1);
    r2 = 0.75 + 0.25 * after.random(1);
  }
};

TEST(comet_draw, a_still_comet_has_the_shortest_tail_pointing_along_minus_x) {
  comet_scene s;
  s.expect_draws();
  draw_alone(s.t, s.c);
  EXPECT_EQ(s.t.w.rng().state(), s.after.state());
  auto walls = calls_of(s.t.gfx, draw_op::wall);
  auto floors = calls_of(s.t.gfx, draw_op::floor);
  ASSERT_EQ(walls.size(), 1u);
  ASSERT_EQ(floors.size(), 1u);
  const double size = 0.2, tail = 0.2;
  const draw_call& w = *walls[0];
  const draw_call& f = *floors[0];
  EXPECT_EQ(w.texture, "tex_comet_tail");
  EXPECT_EQ(f.texture, "tex_comet_tail");
  EXPECT_DOUBLE_EQ(w.a.x, 10 * size * tail);
  EXPECT_EQ(w.a.y, 0);
  EXPECT_DOUBLE_EQ(w.a.z, -2 * size * s.r1);
  EXPECT_DOUBLE_EQ(w.b.x, -500 * tail * size * s.r1);
  EXPECT_DOUBLE_EQ(w.b.z, 2 * size * s.r1);
  EXPECT_DOUBLE_EQ(f.a.x, 10 * size * tail);
  EXPECT_DOUBLE_EQ(f.a.y, -2 * size * s.r2);
  EXPECT_DOUBLE_EQ(f.b.x, -500 * tail * size * s.r2);
  EXPECT_DOUBLE_EQ(f.b.y, 2 * size * s.r2);
  for (const draw_call* q : {&w, &f}) {
    EXPECT_EQ(q->state.alpha, 0.8);
    EXPECT_FALSE(q->state.lighting);
  }
  const glm::dvec3 end = testing::apply(w.state.model, w.b);
  EXPECT_NEAR(end.x, 700 - 500 * tail * size * s.r1, 1e-9);
  EXPECT_NEAR(end.y, -100, 1e-9);
}

TEST(comet_draw, tail_trails_the_motion_of_the_frame_and_its_length_is_capped) {
  struct motion_case {
    double dx, dy;  // from the start of the frame to now
    double length;  // s
    double ex, ey;  // unit vector from the head to the tail's end
  };
  for (const motion_case& m : {motion_case{-3, 0, 1, 1, 0}, motion_case{0, -0.5, 0.5, 0, 1},
                               motion_case{0.3, 0.4, 0.5, -0.6, -0.8}}) {
    comet_scene s;
    s.c.xprevious = s.c.x - m.dx;
    s.c.yprevious = s.c.y - m.dy;
    s.expect_draws();
    draw_alone(s.t, s.c);
    const draw_call& w = *calls_of(s.t.gfx, draw_op::wall)[0];
    const double reach = 500 * m.length * 0.2 * s.r1;
    EXPECT_NEAR(-w.b.x, reach, 1e-9) << m.dx << "," << m.dy;
    const glm::dvec3 end = testing::apply(w.state.model, w.b);
    EXPECT_NEAR(end.x, 700 + reach * m.ex, 1e-9);
    EXPECT_NEAR(end.y, -100 + reach * m.ey, 1e-9);
  }
}

// A halted comet's position can still move by a rounding residue between frames; such a
// move is no motion, so the tail keeps pointing along -x instead of swinging with the residue.
TEST(comet_draw, a_residue_of_motion_within_the_tolerance_leaves_the_tail_along_minus_x) {
  struct residue_case {
    double dx, dy;
    bool still;
  };
  const residue_case cases[] = {
      {-1e-9, -2e-10, true}, {3e-7, 1e-13, true}, {-4e-6, 4e-6, true}, {-2e-5, 0, false}};
  for (const residue_case& c : cases) {
    comet_scene s;
    s.c.xprevious = s.c.x - c.dx;
    s.c.yprevious = s.c.y - c.dy;
    draw_alone(s.t, s.c);
    const draw_call& w = *calls_of(s.t.gfx, draw_op::wall)[0];
    // The tail's end, seen from the comet: straight along -x, or along the real move's reverse.
    const glm::dvec3 end = testing::apply(w.state.model, w.b) - glm::dvec3{s.c.x, s.c.y, 0};
    const double ex = c.still ? -1 : -c.dx / std::hypot(c.dx, c.dy);
    const double ey = c.still ? 0 : -c.dy / std::hypot(c.dx, c.dy);
    EXPECT_NEAR(end.x / glm::length(glm::dvec2(end)), ex, 1e-9) << c.dx << "," << c.dy;
    EXPECT_NEAR(end.y / glm::length(glm::dvec2(end)), ey, 1e-9) << c.dx << "," << c.dy;
  }
}

TEST(comet_draw, in_running_frames_the_tail_uses_the_position_at_the_frame_start) {
  testing::test_world t;
  t.gs.time_scale = 0;
  t.gs.camx = 5000;
  t.w.create<sun>(0, 0);
  planet_parent& c = t.w.create<halleys_comet>(0, 0);
  c.rev = 0.25;
  t.frames(1);  // from the origin to (1100, 0): a long move
  auto walls = calls_of(t.gfx, draw_op::wall);
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_DOUBLE_EQ(walls[0]->a.x, 10 * 0.2 * 1);
  t.gfx.clear();
  t.frames(1);  // at rest
  walls = calls_of(t.gfx, draw_op::wall);
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_DOUBLE_EQ(walls[0]->a.x, 10 * 0.2 * 0.2);
}

struct leave_case {
  make_body_fn make;
  bool has_band;
};

TEST(body_draw_state, what_each_handler_leaves_behind) {
  const leave_case cases[] = {
      {make_body<sun>, false},           {make_body<mercury>, true}, {make_body<venus>, true},
      {make_body<earth>, true},          {make_body<mars>, true},    {make_body<jupiter>, true},
      {make_body<saturn>, true},         {make_body<uranus>, true},  {make_body<neptune>, true},
      {make_body<moon>, true},           {make_body<pluto>, true},   {make_body<eris>, true},
      {make_body<makemake>, true},       {make_body<haumea>, true},  {make_body<ceres>, true},
      {make_body<halleys_comet>, false},
  };
  for (const leave_case& c : cases) {
    for (bool near : {true, false}) {
      testing::test_world t;
      planet_parent& b = c.make(t.w);
      SCOPED_TRACE(b.planet_name + (near ? " near" : " far"));
      b.rot = 0.3;
      b.rev = 0.6;
      t.gs.camx = near ? 5 : 500;
      renderer& r = t.gfx;
      r.set_fog(true, colours::black, 10, 2000);
      r.set_blending(false);
      r.set_lighting(false);
      r.set_smooth_shading(!near);
      draw_alone(t, b);
      const render_state& st = r.state();
      EXPECT_TRUE(same_matrix(st.model, glm::dmat4(1.0)));
      EXPECT_TRUE(st.lighting);
      EXPECT_EQ(st.colour, colours::white);
      EXPECT_EQ(st.alpha, 1);
      EXPECT_EQ(st.fog, !c.has_band);
      EXPECT_EQ(st.smooth_shading, b.is<moon>() || near);
      EXPECT_EQ(st.blending, b.is<halleys_comet>());
    }
  }
}

}  // namespace
}  // namespace sc
