// How the planets, dwarf planets and the Sun draw themselves, and the render state they leave.
#include <gtest/gtest.h>
#include <algorithm>

#include "body_fixture.hpp"
#include "game/assets.hpp"

namespace sc {
namespace {

using testing::calls_of;
using testing::draw_alone;
using testing::make_body;
using testing::make_body_fn;
using testing::same_matrix;

// The ellipsoid box in multiples of size: lower x, lower y and z, upper x, upper y and z.
struct ellipsoid_case {
  make_body_fn make;
  const char* texture;
  double lo_x, lo_yz, hi_x, hi_yz;
  int near_steps;
  bool lit;
};

const ellipsoid_case k_ellipsoids[] = {
    {make_body<sun>, "tex_sun", -1, -1, 1, 1, 48, false},
    {make_body<mercury>, "tex_mercury", -1, -1, 1, 1, 24, true},
    {make_body<venus>, "tex_venus", -1, -1, 1, 1, 24, true},
    {make_body<earth>, "tex_earth", -1, -1, 1, 1, 24, true},
    {make_body<mars>, "tex_mars", -1, -1, 1, 1, 24, true},
    {make_body<jupiter>, "tex_jupiter", -1, -1, 1, 1, 24, true},
    {make_body<saturn>, "tex_saturn", -1, -1, 1, 1, 24, true},
    {make_body<uranus>, "tex_uranus", -1, -1, 1, 1, 24, true},
    {make_body<neptune>, "tex_neptune", -1, -1, 1, 1, 24, true},
    {make_body<pluto>, "tex_small_body", -0.25, -0.25, 0.25, 0.25, 24, true},
    {make_body<ceres>, "tex_small_body", -0.25, -0.25, 0.25, 0.25, 24, true},
    {make_body<haumea>, "tex_small_body", -0.375, -0.25, 0.35, 0.25, 24, true},
    {make_body<makemake>, "tex_small_body", -0.25, -0.25, 0.25, 0.25, 24, true},
    {make_body<eris>, "tex_small_body", -0.25, -0.25, 0.25, 0.25, 24, true},
    {make_body<moon>, "tex_small_body", -1, -1, 1, 1, 24, true},
    {make_body<halleys_comet>, "tex_small_body", -1, -1, 1, 1, 24, false},
};

TEST(body_draw, ellipsoid_texture_box_and_tessellation_switch_at_100_sizes) {
  for (const auto& c : k_ellipsoids) {
    testing::test_world t;
    planet_parent& b = c.make(t.w);
    SCOPED_TRACE(b.planet_name);
    // A swollen body: everything follows the current size, not the catalogue's.
    b.size = 1.5 * b.original_size;
    b.x = 0;
    b.y = -20;
    b.xprevious = b.x;
    b.yprevious = b.y;
    if (auto* m = dynamic_cast<moon*>(&b)) {
      m->xx = 0;
      m->yy = -20;
    }
    const double s = b.size;
    for (bool far : {false, true}) {
      t.gs.camx = b.x + 100 * s + (far ? 0.01 : 0);  // exactly 100 sizes is still near
      t.gs.camy = b.y;
      draw_alone(t, b);
      auto ells = calls_of(t.gfx, draw_op::ellipsoid);
      ASSERT_EQ(ells.size(), 1u);
      const draw_call& e = *ells[0];
      EXPECT_EQ(e.texture, c.texture);
      EXPECT_EQ(e.frame, 0);
      EXPECT_EQ(e.hrepeat, 1);
      EXPECT_EQ(e.vrepeat, 1);
      EXPECT_EQ(e.steps, far ? 8 : c.near_steps);
      EXPECT_EQ(e.state.lighting, c.lit);
      EXPECT_NEAR(e.a.x, c.lo_x * s, 1e-12);
      EXPECT_NEAR(e.a.y, c.lo_yz * s, 1e-12);
      EXPECT_NEAR(e.a.z, c.lo_yz * s, 1e-12);
      EXPECT_NEAR(e.b.x, c.hi_x * s, 1e-12);
      EXPECT_NEAR(e.b.y, c.hi_yz * s, 1e-12);
      EXPECT_NEAR(e.b.z, c.hi_yz * s, 1e-12);
      // The body's centre lands on its position (the Moon's orbit is tilted, tested apart).
      if (b.is<moon>()) continue;
      const glm::dvec3 centre = testing::apply(e.state.model, {0, 0, 0});
      EXPECT_NEAR(centre.x, 0, 1e-9);
      EXPECT_NEAR(centre.y, -20, 1e-9);
      EXPECT_NEAR(centre.z, 0, 1e-9);
    }
  }
}

TEST(body_draw, planet_spins_then_tilts_then_moves_into_place) {
  testing::test_world t;
  planet_parent& m = t.w.create<mars>(0, 0);
  m.rot = 0.2;
  m.x = 50;
  m.y = 70;
  draw_alone(t, m);
  record_renderer want;
  want.transform_rotate_z(72);
  want.transform_rotate_y(25.19);
  want.transform_translate(50, 70, 0);
  auto ells = calls_of(t.gfx, draw_op::ellipsoid);
  ASSERT_EQ(ells.size(), 1u);
  EXPECT_TRUE(same_matrix(ells[0]->state.model, want.state().model));
  EXPECT_TRUE(ells[0]->state.smooth_shading);

  // The Sun has no tilt.
  planet_parent& s = t.w.create<sun>(0, 0);
  s.rot = 0.5;
  draw_alone(t, s);
  record_renderer sun_want;
  sun_want.transform_rotate_z(180);
  EXPECT_TRUE(
      same_matrix(calls_of(t.gfx, draw_op::ellipsoid)[0]->state.model, sun_want.state().model));
}

struct ring_case {
  make_body_fn make;
  const char* texture;
  double alpha;
  rgb tint;
};

// Unlit, so they show from every side whichever face the Sun lights; Saturn's dense rings
// nearly opaque, so the near side reads as passing in front of the planet.
TEST(body_draw, rings_are_unlit_floors_turning_with_the_orbit) {
  for (const ring_case& c :
       {ring_case{make_body<saturn>, "tex_ring_saturn", 0.9, colours::white},
        ring_case{make_body<uranus>, "tex_ring_uranus", 0.15, colours::white},
        ring_case{make_body<neptune>, "tex_ring_neptune", 0.05, colours::blue}}) {
    testing::test_world t;
    planet_parent& b = c.make(t.w);
    SCOPED_TRACE(b.planet_name);
    b.rev = 0.1;
    b.rot = 0.7;
    b.x = -300;
    b.y = 40;
    draw_alone(t, b);
    auto floors = calls_of(t.gfx, draw_op::floor);
    ASSERT_EQ(floors.size(), 1u);
    const draw_call& f = *floors[0];
    EXPECT_EQ(f.texture, c.texture);
    EXPECT_EQ(f.state.alpha, c.alpha);
    EXPECT_EQ(f.state.colour, c.tint);
    EXPECT_FALSE(f.state.lighting);
    const double s = b.size;
    EXPECT_EQ(f.a, glm::dvec3(-2 * s, -2 * s, 0));
    EXPECT_EQ(f.b, glm::dvec3(2 * s, 2 * s, 0));
    record_renderer want;
    want.transform_rotate_z(360 * (1 - 0.1));
    want.transform_rotate_y(b.y_axis_rot);
    want.transform_translate(-300, 40, 0);
    EXPECT_TRUE(same_matrix(f.state.model, want.state().model));
    // Neptune's tint covers its ellipsoid too, and is gone after the rings.
    EXPECT_EQ(calls_of(t.gfx, draw_op::ellipsoid)[0]->state.colour, c.tint);
    EXPECT_EQ(t.gfx.state().colour, colours::white);
    EXPECT_TRUE(t.gfx.state().lighting);
  }
}

// The band writes no depth: drawn after a ring that crosses its plane, it broke into dashes
// wherever a faint ring's texels had written theirs. Drawn first, the ring blends over it, and
// the ring keeps Neptune's tint.
TEST(body_draw, a_ringed_planet_draws_its_band_before_its_rings) {
  for (const ring_case& c :
       {ring_case{make_body<saturn>, "tex_ring_saturn", 0.9, colours::white},
        ring_case{make_body<uranus>, "tex_ring_uranus", 0.15, colours::white},
        ring_case{make_body<neptune>, "tex_ring_neptune", 0.05, colours::blue}}) {
    testing::test_world t;
    planet_parent& b = c.make(t.w);
    t.w.create<testing::test_ship>(b.dist, 0).dist_sun = b.dist;
    SCOPED_TRACE(b.planet_name);
    draw_alone(t, b);
    const std::vector<draw_call>& calls = t.gfx.calls();
    auto first = [&](draw_op op) {
      return std::find_if(calls.begin(), calls.end(),
                          [op](const draw_call& k) { return k.op == op; });
    };
    ASSERT_NE(first(draw_op::cylinder), calls.end());
    ASSERT_NE(first(draw_op::floor), calls.end());
    EXPECT_LT(first(draw_op::cylinder), first(draw_op::floor));
    EXPECT_EQ(first(draw_op::floor)->state.colour, c.tint);
    EXPECT_EQ(first(draw_op::floor)->state.alpha, c.alpha);
    EXPECT_EQ(t.gfx.state().colour, colours::white);
    EXPECT_EQ(t.gfx.state().alpha, 1);
    EXPECT_FALSE(t.gfx.state().fog);
  }
}

struct band_case {
  make_body_fn make;
  bool drawn;
};

TEST(body_draw, orbit_bands_show_while_the_ship_is_within_250_of_the_radius) {
  const band_case cases[] = {
      {make_body<mercury>, true}, {make_body<venus>, true},   {make_body<earth>, true},
      {make_body<mars>, true},    {make_body<jupiter>, true}, {make_body<ceres>, true},
      {make_body<saturn>, true},  {make_body<uranus>, false}, {make_body<neptune>, false},
      {make_body<pluto>, false},  {make_body<moon>, false},
  };
  for (const band_case& c : cases) {
    testing::test_world t;
    t.w.create<testing::test_ship>(300, 0).dist_sun = 300;
    planet_parent& b = c.make(t.w);
    SCOPED_TRACE(b.planet_name);
    t.gfx.set_fog(true, colours::red, 10, 2000);
    draw_alone(t, b);
    auto bands = calls_of(t.gfx, draw_op::cylinder);
    ASSERT_EQ(bands.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      const draw_call& band = *bands[0];
      const double d = b.dist;
      EXPECT_EQ(band.a, glm::dvec3(-d, -d, -0.1));
      EXPECT_EQ(band.b, glm::dvec3(d, d, 0.1));
      EXPECT_EQ(band.steps, 128);
      EXPECT_EQ(band.texture, "");
      EXPECT_TRUE(band.state.fog);
      EXPECT_EQ(band.state.fog_colour, colours::black);
      EXPECT_EQ(band.state.fog_start, 100);
      EXPECT_EQ(band.state.fog_end, 250);
      // Faded to clear, not into black: nothing dark is drawn over the Sun or the sky.
      EXPECT_TRUE(band.state.fog_to_clear);
      EXPECT_FALSE(band.state.lighting);
      EXPECT_EQ(band.state.colour, (rgb{51, 51, 51}));
      EXPECT_EQ(band.state.alpha, 1);
      EXPECT_TRUE(same_matrix(band.state.model, glm::dmat4(1.0)));
    }
    // Fogged or not, the fog is off afterwards.
    EXPECT_FALSE(t.gfx.state().fog);
    EXPECT_FALSE(t.gfx.state().fog_to_clear);
  }
}

TEST(body_draw, without_a_ship_the_bands_measure_from_the_sun) {
  testing::test_world t;
  planet_parent& me = t.w.create<mercury>(0, 0);
  planet_parent& ju = t.w.create<jupiter>(0, 0);
  draw_alone(t, me);
  EXPECT_EQ(calls_of(t.gfx, draw_op::cylinder).size(), 1u);
  draw_alone(t, ju);
  EXPECT_EQ(calls_of(t.gfx, draw_op::cylinder).size(), 0u);
}

struct label_case {
  make_body_fn make;
  int frame;
};

TEST(body_draw, labels_face_the_camera_within_100_units) {
  const label_case cases[] = {
      {make_body<sun>, 0},       {make_body<mercury>, 1}, {make_body<venus>, 2},
      {make_body<earth>, 3},     {make_body<mars>, 4},    {make_body<jupiter>, 5},
      {make_body<saturn>, 6},    {make_body<uranus>, 7},  {make_body<neptune>, 8},
      {make_body<pluto>, 9},     {make_body<ceres>, 10},  {make_body<haumea>, 11},
      {make_body<makemake>, 12}, {make_body<eris>, 13},   {make_body<halleys_comet>, 14},
  };
  for (const label_case& c : cases) {
    testing::test_world t;
    planet_parent& b = c.make(t.w);
    SCOPED_TRACE(b.planet_name);
    b.x = 200;
    b.y = 100;
    b.xprevious = b.x;
    b.yprevious = b.y;
    t.gs.camsin = 0.6;
    t.gs.camcos = 0.8;
    // Exactly 100 away still shows the label.
    t.gs.camx = 200 - 60;
    t.gs.camy = 100 + 80;
    draw_alone(t, b);
    auto walls = calls_of(t.gfx, draw_op::wall);
    ASSERT_FALSE(walls.empty());
    const draw_call& label = *walls.back();
    EXPECT_EQ(label.texture, "spr_labels");
    EXPECT_EQ(label.frame, c.frame);
    EXPECT_NEAR(label.a.x, 200 - 1.8, 1e-12);
    EXPECT_NEAR(label.a.y, 100 - 2.4, 1e-12);
    EXPECT_NEAR(label.a.z, 9 + b.size, 1e-12);
    EXPECT_NEAR(label.b.x, 200 + 1.8, 1e-12);
    EXPECT_NEAR(label.b.y, 100 + 2.4, 1e-12);
    EXPECT_NEAR(label.b.z, 3 + b.size, 1e-12);
    EXPECT_FALSE(label.state.lighting);
    EXPECT_FALSE(label.state.smooth_shading);
    EXPECT_TRUE(same_matrix(label.state.model, glm::dmat4(1.0)));
    EXPECT_TRUE(t.gfx.state().smooth_shading);

    t.gs.camx = 200 - 60.01;
    draw_alone(t, b);
    for (const draw_call* w : calls_of(t.gfx, draw_op::wall)) EXPECT_NE(w->texture, "spr_labels");
    EXPECT_FALSE(t.gfx.state().smooth_shading);
  }
}

TEST(body_draw, look_modes_hide_the_earth_but_not_its_label) {
  for (bool moon_look : {true, false}) {
    testing::test_world t;
    t.w.create<testing::test_ship>(0, 0).dist_sun = 149.6;
    planet_parent& e = t.w.create<earth>(0, 0);
    e.x = 149.6;
    t.gs.moon_look = moon_look ? 1 : 0;
    t.gs.earth_look = moon_look ? 0 : 1;
    t.gs.camx = e.x;
    t.gfx.set_fog(true, colours::black, 10, 2000);
    draw_alone(t, e);
    ASSERT_EQ(t.gfx.calls().size(), 1u);
    EXPECT_EQ(t.gfx.calls()[0].op, draw_op::wall);
    EXPECT_EQ(t.gfx.calls()[0].frame, 3);
    EXPECT_TRUE(t.gfx.state().fog);  // the band steps, fog included, are skipped

    t.gs.camx = e.x + 101;
    draw_alone(t, e);
    EXPECT_TRUE(t.gfx.calls().empty());
  }
}

TEST(body_draw, the_sun_is_unlit_and_takes_the_current_colour) {
  testing::test_world t;
  t.w.create<testing::test_ship>(0, 0).dist_sun = 0;
  planet_parent& s = t.w.create<sun>(0, 0);
  t.gfx.set_lighting(true);
  t.gfx.set_colour(colours::yellow);
  t.gfx.set_fog(true, colours::black, 10, 2000);
  t.gs.camx = 5000;
  draw_alone(t, s);
  ASSERT_EQ(t.gfx.calls().size(), 1u);  // no band, no label
  EXPECT_FALSE(t.gfx.calls()[0].state.lighting);
  EXPECT_EQ(t.gfx.calls()[0].state.colour, colours::yellow);
  EXPECT_EQ(t.gfx.state().colour, colours::white);
  EXPECT_TRUE(t.gfx.state().fog);
}

}  // namespace
}  // namespace sc
