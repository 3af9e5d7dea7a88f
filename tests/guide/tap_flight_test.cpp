// Tap to fly: a short tap flies the ship on by itself, with the plate and the caption, and ends
// with the body framed on its sunlit side; a hold still flies only while held; the joystick,
// the arrow keys, another destination and the stop control end a flight.
#include <gtest/gtest.h>

#include <cmath>

#include "bodies/bodies.hpp"
#include "combat/fun_facts.hpp"
#include "engine/math.hpp"
#include "guide/arrival_view.hpp"
#include "guide/body_row.hpp"
#include "guide/fact_about.hpp"
#include "guide/tap_flight.hpp"
#include "guide_session.hpp"
#include "ship/player.hpp"
#include "ui/button_parent.hpp"

namespace sc {
namespace {

using testing::guide_session;

constexpr double k_planet_row_y = 752, k_mercury_x = 455, k_mars_x = 671;
const double k_pluto_x = k_body_row_x0 + 2 * k_body_row_step;
const double k_stop_x = k_plate_x + 230 - 38;

bool drawn(guide_session& g, const std::string& text) {
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::text && c.text == text) return true;
  return false;
}

void press_for(guide_session& g, double x, double y, int frames) {
  g.s->input.pointer_down(0, x, y);
  g.frames(frames);
  g.s->input.pointer_up(0);
  g.frames(1);
}

ship_view view_of(const player& p) {
  return {p.x, p.y, p.pz, p.direction};
}

// Pluto far off and still, so a flight's whole course can be followed.
struct pluto_trip {
  guide_session g;
  player* ship = nullptr;
  pluto* target = nullptr;
  pluto_trip() {
    g.explore();
    g.tap(k_more_x, k_more_y);
    g.gs().time_scale = 0;
    ship = &g.one<player>();
    target = &g.one<pluto>();
    ship->x = target->x - 600;
    ship->y = target->y + 800;
  }
  double distance() const { return point_distance(ship->x, ship->y, target->x, target->y); }
};

TEST(tap_flight, a_tap_flies_on_by_itself_and_frames_the_body_on_its_sunlit_side) {
  pluto_trip t;
  const double start = t.distance();
  press_for(t.g, k_pluto_x, k_body_row_y, 3);
  tap_flight& f = t.g.one<tap_flight>();
  ASSERT_TRUE(f.flying());
  t.g.frames(60);
  EXPECT_LT(t.distance(), start - 250) << "on at the hold's five units a frame, untouched";
  EXPECT_TRUE(drawn(t.g, "Flying to Pluto"));
  EXPECT_TRUE(drawn(t.g, "AUTOPILOT: PLUTO")) << "the hold's caption goes on typing";
  // The bar follows the time the flight takes: five units a frame, then ever slower.
  EXPECT_GT(f.progress, 0.05);
  EXPECT_LT(f.progress, 0.5);

  int frames = 0;
  double last = f.progress;
  bool rising = true;
  while (f.flying() && frames < 3000) {
    t.g.frames(1), ++frames;
    rising = rising && f.progress >= last;
    last = f.progress;
  }
  EXPECT_TRUE(rising);
  ASSERT_FALSE(f.flying()) << "the flight ends";
  EXPECT_NEAR(f.progress, 1, 1e-9);
  EXPECT_FALSE(drawn(t.g, "Flying to Pluto"));
  EXPECT_EQ(t.g.one<button_more_bodies>().open, 0) << "the row folds off the body";

  // Framed: centred in the clear view at the frame's size, whole, and stopped.
  const ship_view eye = view_of(*t.ship);
  const view_point c = project(eye, t.target->x, t.target->y, 0);
  ASSERT_TRUE(c.in_front);
  EXPECT_NEAR(c.x, k_frame_x, 1);
  EXPECT_NEAR(c.y, k_frame_y, 1);
  const double r = framed_radius(*t.target);
  const view_point top = project(eye, t.target->x, t.target->y, r);
  EXPECT_NEAR(c.y - top.y, k_frame_radius, 6);
  EXPECT_NEAR(t.ship->speed, 0, 1e-9);
  // Sunlit: the ship is on the Sun's side of the body, looking away from the Sun.
  const sun& s = t.g.one<sun>();
  EXPECT_LT(
      std::abs(angle_difference(point_direction(t.target->x, t.target->y, t.ship->x, t.ship->y),
                                point_direction(t.target->x, t.target->y, s.x, s.y))),
      1);
  const double x = t.ship->x, y = t.ship->y;
  t.g.frames(60);
  EXPECT_NEAR(t.ship->x, x, 1e-9) << "parked, not drifting";
  EXPECT_NEAR(t.ship->y, y, 1e-9);
}

// After the flight the child taps the i: the card naming the fact's body moves off the body.
TEST(tap_flight, the_fact_card_keeps_off_the_framed_body) {
  pluto_trip t;
  press_for(t.g, k_pluto_x, k_body_row_y, 3);
  tap_flight& f = t.g.one<tap_flight>();
  for (int n = 0; n < 3000 && f.flying(); ++n) t.g.frames(1);
  ASSERT_FALSE(f.flying());
  fun_facts_show(t.g.w(), "Pluto");
  t.g.frames(2);
  const fact_about& card = t.g.one<fact_about>();
  ASSERT_EQ(card.body, "Pluto");
  // The body's box on the GUI layer (752 high over the pointer's 800).
  const double k = 752.0 / 800.0;
  const double top = (k_frame_y - k_frame_radius) * k, bottom = (k_frame_y + k_frame_radius) * k;
  const double left = k_frame_x - k_frame_radius, right = k_frame_x + k_frame_radius;
  const bool covers = card.left < right && left < card.right_edge() && card.top < bottom &&
                      top < card.bottom_edge();
  EXPECT_FALSE(covers) << card.left << "," << card.top << " to " << card.right_edge() << ","
                       << card.bottom_edge();
  EXPECT_LT(card.bottom_edge(), 540) << "above the rows";
}

TEST(tap_flight, a_hold_still_flies_only_while_held) {
  pluto_trip t;
  press_for(t.g, k_pluto_x, k_body_row_y, k_tap_frames + 3);
  EXPECT_FALSE(t.g.one<tap_flight>().flying());
  t.g.frames(5);
  const double d = t.distance();
  t.g.frames(60);
  EXPECT_NEAR(t.distance(), d, 1) << "let go, the ship coasts to a stop";
}

TEST(tap_flight, the_joystick_keys_another_destination_or_stop_end_a_flight) {
  struct way_out {
    const char* what;
    void (*act)(guide_session&);
    bool flies_to_mars;
  };
  const way_out ways[] = {
      {"stop", [](guide_session& g) { g.tap(k_stop_x, k_plate_y); }, false},
      {"joystick",
       [](guide_session& g) {
         g.s->input.pointer_down(0, 175, 625);
         g.frames(3);
         g.s->input.pointer_up(0);
         g.frames(1);
       },
       false},
      {"arrow key",
       [](guide_session& g) {
         g.s->input.key_down(key::up);
         g.frames(2);
         g.s->input.key_up(key::up);
         g.frames(1);
       },
       false},
      {"tap on Mars", [](guide_session& g) { press_for(g, k_mars_x, k_planet_row_y, 2); }, true},
      {"hold on Mars",
       [](guide_session& g) { press_for(g, k_mars_x, k_planet_row_y, k_tap_frames + 4); }, false},
  };
  for (const way_out& w : ways) {
    pluto_trip t;
    press_for(t.g, k_pluto_x, k_body_row_y, 2);
    t.g.frames(10);
    tap_flight& f = t.g.one<tap_flight>();
    ASSERT_TRUE(f.flying()) << w.what;
    w.act(t.g);
    if (w.flies_to_mars) {
      ASSERT_TRUE(f.flying()) << w.what;
      EXPECT_EQ(f.flying_to, t.g.one<button_mars>().id()) << w.what;
      continue;
    }
    EXPECT_FALSE(f.flying()) << w.what;
    t.g.frames(30);
    const double d = t.distance();
    t.g.frames(30);
    EXPECT_GT(t.distance(), d - 40) << w.what << ": no longer steered toward Pluto";
  }
}

TEST(tap_flight, every_body_is_framed_whole_and_on_its_sunlit_side) {
  guide_session g;
  g.explore();
  const sun& s = g.one<sun>();
  int bodies = 0;
  g.w().each<planet_parent>([&](planet_parent& b) {
    ++bodies;
    const framing f = frame_body(b, s.x, s.y, s.x - 500, s.y);
    const ship_view eye = pose_of(f, b.x, b.y);
    const view_point c = project(eye, b.x, b.y, 0);
    EXPECT_NEAR(c.x, k_frame_x, 0.5) << b.planet_name;
    EXPECT_NEAR(c.y, k_frame_y, 0.5) << b.planet_name;
    // Whole: the top and the sides of what is drawn stay inside the clear view, under the top
    // row, above the rows and the dashboard, left of the shoot buttons.
    const double r = framed_radius(b);
    const view_point top = project(eye, b.x, b.y, r), bottom = project(eye, b.x, b.y, -r);
    EXPECT_GT(top.y, 90) << b.planet_name;
    EXPECT_LT(bottom.y, 540) << b.planet_name;
    EXPECT_LT(c.x + k_frame_radius * 1.2, 1140) << b.planet_name;
    if (&b == static_cast<const planet_parent*>(&s)) return;
    EXPECT_LT(std::abs(angle_difference(f.bearing, point_direction(b.x, b.y, s.x, s.y))), 1e-6)
        << b.planet_name;
  });
  EXPECT_EQ(bodies, 16);
}

TEST(tap_flight, with_the_helpers_off_a_tap_steers_only_while_held) {
  guide_session g(std::string(R"({"helpers":0,"hints_seen":0})"));
  g.explore();
  EXPECT_EQ(g.count<tap_flight>(), 0);
  player& ship = g.one<player>();
  press_for(g, k_mercury_x, k_planet_row_y, 3);
  g.frames(10);
  const double x = ship.x, y = ship.y;
  g.frames(60);
  EXPECT_NEAR(point_distance(x, y, ship.x, ship.y), 0, 1e-6);
}

}  // namespace
}  // namespace sc
