// A window of another shape than 16:10 is filled, with the helpers on: the controls keep to its
// edges and are hit where they now are, the joystick rests in its lower-left corner and takes a
// thumb out there, and a 16:10 window or the helpers off leave every control where it was.
#include <gtest/gtest.h>

#include "combat/shoot_parent.hpp"
#include "guide/body_row.hpp"
#include "guide/time_halt.hpp"
#include "guide_session.hpp"
#include "ship/player.hpp"
#include "ship/time/time_parent.hpp"
#include "ui/button_parent.hpp"
#include "ui/home.hpp"

namespace sc {
namespace {

using testing::guide_session;

struct shape {
  const char* name;
  double sx, sy;  // the surround the window grants, as the letterbox works it out
};
// 1280x800, an 844x390 phone, a 1024x768 tablet.
constexpr shape k_shapes[] = {{"16:10", 0, 0}, {"phone", 225.64, 0}, {"tablet", 0, 80}};

TEST(filled_window, controls_keep_to_the_window_edges_and_are_hit_there) {
  for (const shape& s : k_shapes) {
    SCOPED_TRACE(s.name);
    guide_session g;
    g.gfx.set_surround(s.sx, s.sy);
    g.explore();
    EXPECT_TRUE(g.gfx.fill_asked());
    struct place {
      const entity& e;
      double x, y;  // at 16:10
    };
    const place places[] = {
        {g.one<time_forward>(), 1195 + s.sx, 58 - s.sy},
        {g.one<button_time_halt>(), 1075 + s.sx, 186 - s.sy},
        {g.one<home>(), 640, 48 - s.sy},
        {g.one<button_shoot_info>(), 1190 + s.sx, 695 + s.sy},
        {g.one<button_earth>(), 599, 752 + s.sy},
        {g.one<button_pluto>(), 599, 590 + s.sy},
        {g.one<button_more_bodies>(), 1051, 752 + s.sy},
    };
    for (const place& p : places) {
      SCOPED_TRACE(p.e.kind_name());
      EXPECT_NEAR(p.e.x, p.x, 1e-9);
      EXPECT_NEAR(p.e.y, p.y, 1e-9);
      EXPECT_EQ(g.w().at_point_kind(p.e.kind(), p.x, p.y), &p.e) << "hit where it is drawn";
    }
    // The joystick rests 100 in from the window's left edge and 100 up from its bottom, and a
    // thumb in the window's lower-left corner drives it.
    const player& ship = g.one<player>();
    g.frames(1);
    EXPECT_NEAR(ship.point_x, 175 - s.sx, 1e-9);
    EXPECT_NEAR(ship.point_y, 625 + s.sy, 1e-9);
    const double turned = ship.direction;
    g.s->input.pointer_down(0, 40 - s.sx, 760 + s.sy);
    g.frames(1);
    g.s->input.pointer_move(0, 120 - s.sx, 760 + s.sy);
    g.frames(10);
    EXPECT_NE(ship.direction, turned) << "the joystick took the thumb";
    g.s->input.pointer_up(0);
    g.frames(1);
  }
}

TEST(filled_window, only_the_solar_system_with_the_helpers_fills_the_window) {
  guide_session on;
  on.gfx.set_surround(225.64, 0);
  on.start();
  on.frames(2);
  EXPECT_FALSE(on.gfx.fill_asked()) << "the start screen keeps its bars";
  on.tap(640, 250);
  on.frames(2);
  EXPECT_TRUE(on.gfx.fill_asked());

  guide_session off(R"({"helpers":0})");
  off.gfx.set_surround(225.64, 0);
  off.explore();
  EXPECT_FALSE(off.gfx.fill_asked());
  EXPECT_EQ(off.one<time_forward>().x, 1195);
  EXPECT_EQ(off.one<button_earth>().y, 752);
}

}  // namespace
}  // namespace sc
