// Names for every body and the speed dial, as the player sees them: with names on, every body
// in view carries one label of one size on screen, save one that would cover a nearer body's;
// off, only the bodies' own near labels show.
// The dial's needle follows the ship's speed, whatever drives the ship.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "bodies/planet_parent.hpp"
#include "engine/math.hpp"
#include "guide/body_names.hpp"
#include "guide/body_row.hpp"
#include "guide/help_card.hpp"
#include "guide/speed_dial.hpp"
#include "guide/time_halt.hpp"
#include "guide_session.hpp"
#include "ship/player.hpp"

namespace sc {
namespace {

using testing::guide_session;

std::vector<const draw_call*> labels(guide_session& g) {
  std::vector<const draw_call*> out;
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::wall && c.texture == "spr_labels") out.push_back(&c);
  return out;
}

// The label whose centre stands over (x, y).
const draw_call* label_over(const std::vector<const draw_call*>& ls, double x, double y) {
  for (const draw_call* c : ls)
    if (std::abs((c->a.x + c->b.x) / 2 - x) < 1e-6 && std::abs((c->a.y + c->b.y) / 2 - y) < 1e-6)
      return c;
  return nullptr;
}

TEST(body_names, on_every_body_in_view_has_one_label_of_one_size_on_screen) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "names on" : "names off");
    guide_session g(on ? "{\"names\":1}" : "{\"names\":0}");
    g.explore();
    // Fly near the Earth, so one body is within its own label's reach and the rest are not.
    g.s->input.key_down(key::e);
    g.frames(1);
    g.s->input.key_up(key::e);
    g.frames(2);
    const player& ship = g.one<player>();
    const auto ls = labels(g);
    int near = 0, in_view = 0, hidden = 0;
    std::map<int, int> frames;
    for (const draw_call* c : ls) ++frames[c->frame];
    g.w().each<planet_parent>([&](const planet_parent& b) {
      const double d = point_distance(b.x, b.y, ship.x, ship.y);
      const draw_call* l = label_over(ls, b.x, b.y);
      if (d <= 100 && b.planet_name != "Moon") {  // its own label, wherever the ship looks
        ++near;
        ++in_view;
        EXPECT_NE(l, nullptr) << b.planet_name;
        return;
      }
      // Behind the ship, or beyond the sky's wall, a name would be wasted.
      const double off_heading =
          std::abs(angle_difference(point_direction(ship.x, ship.y, b.x, b.y), ship.direction));
      if (d > 5000 || off_heading > 60) {
        EXPECT_EQ(l, nullptr) << b.planet_name << " is out of view";
        ++hidden;
        return;
      }
      ++in_view;
      if (!on) return;
      ASSERT_NE(l, nullptr) << b.planet_name << " has no label";
      // The same width for its distance, so the same size on screen.
      const double width = std::hypot(l->b.x - l->a.x, l->b.y - l->a.y);
      EXPECT_NEAR(width / d, 6.0 / 50, 1e-9) << b.planet_name;
      EXPECT_GT(l->a.z, l->b.z) << b.planet_name << ": top edge first, so it reads upright";
    });
    ASSERT_GT(near, 0) << "the E key puts the ship in the Earth's reach";
    ASSERT_GT(hidden, 0) << "some body lies behind the ship";
    EXPECT_EQ(static_cast<int>(ls.size()), on ? in_view : near);
    for (const auto& [frame, n] : frames) EXPECT_EQ(n, 1) << "frame " << frame << " twice";
    EXPECT_EQ(frames.count(15), on ? 1u : 0u) << "the Moon's name";
    EXPECT_EQ(g.one<body_names>().labels, on ? in_view - near : 0);
  }
}

TEST(body_names, easy_reading_makes_the_labels_larger) {
  guide_session g("{\"names\":1,\"easy_reading\":1}");
  g.explore();
  g.frames(1);
  const player& ship = g.one<player>();
  const planet_parent* sun = nullptr;
  g.w().each<planet_parent>([&](const planet_parent& b) {
    if (b.planet_name == "Sun") sun = &b;
  });
  ASSERT_NE(sun, nullptr);
  const draw_call* l = label_over(labels(g), sun->x, sun->y);
  ASSERT_NE(l, nullptr);
  const double d = point_distance(sun->x, sun->y, ship.x, ship.y);
  EXPECT_NEAR(std::hypot(l->b.x - l->a.x, l->b.y - l->a.y) / d, 1.3 * 6.0 / 50, 1e-9);
}

const planet_parent& body_named(guide_session& g, const std::string& name) {
  const planet_parent* found = nullptr;
  g.w().each<planet_parent>([&](const planet_parent& b) {
    if (b.planet_name == name) found = &b;
  });
  EXPECT_NE(found, nullptr) << name;
  return *found;
}

// Two bodies lined up from where the ship looks: the nearer keeps its name, the farther one's
// would cover it and is left out; seen apart, both are named. A body in its own label's reach
// keeps that label as it is, and a name behind it is left out too.
TEST(body_names, a_farther_label_that_would_cover_a_nearer_one_is_left_out) {
  struct row {
    const char* near;
    const char* far;
    double near_distance;  // from the ship to the nearer body
    double apart;          // degrees between the two bodies as the ship sees them
    bool far_named;
  };
  const row rows[] = {
      {"Makemake", "Eris", 300, 0, false},  {"Makemake", "Eris", 300, 1.5, false},
      {"Makemake", "Eris", 300, 12, true},  {"Uranus", "Neptune", 400, 0, false},
      {"Uranus", "Neptune", 400, 12, true}, {"Earth", "Saturn", 60, 0, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.near) + " before " + r.far + ", " + std::to_string(r.apart) +
                 " degrees apart");
    guide_session g("{\"names\":1,\"hints_seen\":1}");
    g.explore();
    g.gs().time_scale = 0;
    g.frames(1);
    const planet_parent& a = body_named(g, r.near);
    const planet_parent& b = body_named(g, r.far);
    ASSERT_LT(point_distance(a.x, a.y, b.x, b.y) + r.near_distance, 4500);
    // The ship stands on the line from the far body through the near one, swung about the near
    // body until the far one is `apart` degrees off it, and looks at the near one.
    player& ship = g.one<player>();
    const double line = point_direction(b.x, b.y, a.x, a.y);
    for (double swing = 0; swing < 90; swing += 0.01) {
      ship.x = a.x + r.near_distance * dcos(line + swing);
      ship.y = a.y - r.near_distance * dsin(line + swing);
      const double off = std::abs(angle_difference(point_direction(ship.x, ship.y, b.x, b.y),
                                                   point_direction(ship.x, ship.y, a.x, a.y)));
      if (off >= r.apart) break;
    }
    ship.direction = point_direction(ship.x, ship.y, a.x, a.y);
    ship.speed = 0;
    g.frames(1);
    const auto ls = labels(g);
    const draw_call* la = label_over(ls, a.x, a.y);
    ASSERT_NE(la, nullptr) << "the nearer body keeps its name";
    const double width = std::hypot(la->b.x - la->a.x, la->b.y - la->a.y);
    if (r.near_distance <= 100) {
      EXPECT_NEAR(width, 6, 1e-9) << "the body's own label, as drawn without names";
    } else {
      EXPECT_NEAR(width / point_distance(ship.x, ship.y, a.x, a.y), 6.0 / 50, 1e-9);
    }
    EXPECT_EQ(label_over(ls, b.x, b.y) != nullptr, r.far_named);
    if (!r.far_named) {
      EXPECT_GT(g.one<body_names>().left_out, 0);
    }
  }
}

// The needle: the last strip the dial draws, from the hub out.
double needle_angle(guide_session& g) {
  const draw_call* last_bar = nullptr;
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::strip && c.vertices.size() == 4) last_bar = &c;
  if (last_bar == nullptr) return NAN;
  const auto& v = last_bar->vertices;
  const glm::dvec3 hub = (v[0].p + v[1].p) / 2.0, tip = (v[2].p + v[3].p) / 2.0;
  return std::atan2(tip.y - hub.y, tip.x - hub.x);
}

TEST(speed_dial, the_needle_follows_the_ships_speed) {
  guide_session g;
  g.explore();
  g.frames(2);
  const speed_dial& dial = g.one<speed_dial>();
  const player& ship = g.one<player>();
  EXPECT_NEAR(dial.needle, 0, 1e-9) << "at rest";
  const double rest = needle_angle(g);
  ASSERT_FALSE(std::isnan(rest)) << "no needle drawn";

  g.s->input.key_down(key::up);
  double before = dial.needle, x = ship.x, y = ship.y;
  for (int f = 0; f < 60; ++f) {
    g.frames(1);
    EXPECT_NEAR(dial.ship_speed, point_distance(x, y, ship.x, ship.y), 1e-9);
    EXPECT_GE(dial.needle, before - 1e-12) << "frame " << f << ": speeding up, the needle rises";
    before = dial.needle;
    x = ship.x;
    y = ship.y;
  }
  EXPECT_NEAR(dial.needle, std::min(1.0, dial.ship_speed / k_dial_full_speed), 0.05);
  EXPECT_GT(dial.needle, 0.3);
  // Clockwise on the screen (y down) from the rest position, by the needle's share of the
  // dial's three-quarter sweep.
  const double turned = std::remainder(needle_angle(g) - rest, 2 * std::numbers::pi);
  EXPECT_NEAR(
      turned,
      dial.needle * 1.5 * std::numbers::pi - (dial.needle > 2.0 / 3 ? 2 * std::numbers::pi : 0),
      1e-6);

  g.s->input.key_up(key::up);
  g.frames(150);
  EXPECT_LT(dial.needle, 0.05) << "the ship coasts to a stop and the needle drops back";
}

// Every cockpit shows the speed: the painted dial of the steel and brass ones, a gauge of its
// own on the others. Each needle turns with the speed, and its dial keeps clear of every control
// at rest and of the joystick.
TEST(speed_dial, every_cockpit_has_a_needle_clear_of_the_controls) {
  for (int cockpit = 0; cockpit < 8; ++cockpit) {
    SCOPED_TRACE(::testing::Message() << "cockpit " << cockpit);
    guide_session g(R"({"helpers":1,"hints_seen":1})");
    g.start();
    g.frames(2);
    g.gs().cockpit = cockpit;
    g.tap(640, 250);
    g.frames(2);
    const double rest = needle_angle(g);
    ASSERT_FALSE(std::isnan(rest)) << "no needle drawn";
    // The dial's face: the first shaded disc after the frame's cockpit, centred on the hub.
    const draw_call* last_bar = nullptr;
    for (const draw_call& c : g.gfx.calls())
      if (c.op == draw_op::strip && c.vertices.size() == 4) last_bar = &c;
    const glm::dvec3 hub = (last_bar->vertices[0].p + last_bar->vertices[1].p) / 2.0;
    constexpr double k_reach = 32;  // the largest dial's radius with its rim, overlay units
    auto clear_of = [&](entity& e) {
      entity::box b{};
      if (!e.bbox(b) || !e.visible) return;
      const bool inside = hub.x > b.left - k_reach && hub.x < b.right + k_reach &&
                          hub.y > b.top - k_reach && hub.y < b.bottom + k_reach;
      EXPECT_FALSE(inside) << e.kind_name() << " under the dial at " << hub.x << ", " << hub.y;
    };
    g.w().each<button_parent>(clear_of);
    g.w().each<button_more_bodies>(clear_of);
    g.w().each<button_time_halt>(clear_of);
    g.w().each<button_help>(clear_of);
    EXPECT_GT(std::hypot(hub.x - 175, hub.y - 625), 75 + k_reach) << "the joystick";

    g.s->input.key_down(key::up);
    g.frames(40);
    EXPECT_GT(std::abs(std::remainder(needle_angle(g) - rest, 2 * std::numbers::pi)), 0.5)
        << "the needle turns with the speed";
  }
}

}  // namespace
}  // namespace sc
