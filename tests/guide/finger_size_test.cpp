// On a phone every control is a fingertip across, 44 of the window's points, in what it hits
// and in what it draws, with room between, and all of it on the window: measured on an 844x390
// phone (its pixel density aside: points are what a finger meets) from the controls' hit boxes
// and from the images and panels the frame drew for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/shoot_parent.hpp"
#include "game/assets.hpp"
#include "guide/body_row.hpp"
#include "guide/help_card.hpp"
#include "guide/time_halt.hpp"
#include "guide/today_button.hpp"
#include "guide_session.hpp"
#include "missions/mission_board.hpp"
#include "ship/time/time_parent.hpp"
#include "ufo/ufo_icon.hpp"
#include "ui/button_parent.hpp"
#include "ui/home.hpp"

namespace sc {
namespace {

using testing::guide_session;

// What an 844x390 window grants: the 1280x800 screen is shown 390 points high, and the window
// reaches 225.6 units past it on the left and the right.
constexpr double k_shown = 390, k_sx = 225.641;
constexpr double k_finger = 44 * 800 / k_shown;  // units

struct size2 {
  double w = 0, h = 0;
};

const sprite_info* sprite_named(const std::string& name) {
  for (const sprite_info* s : assets::image_sprites())
    if (s->name == name) return s;
  return nullptr;
}

// The largest image or panel drawn centred on (x, y) of pointer space, in pointer units.
size2 drawn_at(const record_renderer& gfx, double x, double y) {
  size2 best;
  for (const draw_call& c : gfx.calls()) {
    const render_state& s = c.state;
    double sw = 1280, sh = 800;
    if (c.pass == render_pass::gui) {
      if (s.gui_width > 0) sw = s.gui_width, sh = s.gui_height;
    } else if (s.projection.type == projection_kind::orthographic) {
      sw = s.projection.w, sh = s.projection.h;
    } else if (s.projection.type != projection_kind::none) {
      continue;
    }
    const double kx = 1280 / sw, ky = 800 / sh;
    size2 got;
    double cx = 0, cy = 0;
    if (c.op == draw_op::image) {
      const sprite_info* spr = sprite_named(c.texture);
      if (spr == nullptr) continue;
      cx = c.a.x * kx, cy = c.a.y * ky;
      got = {spr->width * std::abs(c.xscale) * kx, spr->height * std::abs(c.yscale) * ky};
    } else if (c.op == draw_op::healthbar) {
      cx = (c.a.x + c.b.x) / 2 * kx, cy = (c.a.y + c.b.y) / 2 * ky;
      got = {std::abs(c.b.x - c.a.x) * kx, std::abs(c.b.y - c.a.y) * ky};
    } else {
      continue;
    }
    if (std::abs(cx - x) > 1.5 || std::abs(cy - y) > 1.5) continue;
    if (got.w * got.h > best.w * best.h) best = got;
  }
  return best;
}

TEST(finger_size, every_control_on_a_phone_is_a_fingertip_across_with_room_between) {
  guide_session g(R"({"hints_seen":1,"real_motions":1})");
  g.gfx.set_shown_height(k_shown);
  g.gfx.set_surround(k_sx, 0);
  g.explore();
  g.one<button_more_bodies>().set_open(true);
  g.frames(2);
  std::vector<const entity*> controls;
  auto add = [&](const entity& e) { controls.push_back(&e); };
  g.w().each<button_parent>(add);
  g.w().each<time_parent>(add);
  g.w().each<shoot_parent>(add);
  add(g.one<button_more_bodies>());
  add(g.one<button_time_halt>());
  add(g.one<button_today>());
  add(g.one<home>());
  add(g.one<button_help>());
  add(g.one<button_missions>());
  ASSERT_EQ(controls.size(), 8u + 8u + 2u + 3u + 6u);

  std::vector<entity::box> boxes;
  for (const entity* e : controls) {
    SCOPED_TRACE(e->kind_name());
    entity::box b;
    ASSERT_TRUE(e->bbox(b));
    EXPECT_GE(b.right - b.left, k_finger - 1e-6) << "hit box wide enough";
    EXPECT_GE(b.bottom - b.top, k_finger - 1e-6) << "hit box tall enough";
    EXPECT_GE(b.left, -k_sx);
    EXPECT_LE(b.right, 1280 + k_sx);
    EXPECT_GE(b.top, 0);
    EXPECT_LE(b.bottom, 800);
    const size2 d = drawn_at(g.gfx, e->x, e->y);
    EXPECT_GE(d.w, k_finger - 1e-6) << "drawn wide enough";
    EXPECT_GE(d.h, k_finger - 1e-6) << "drawn tall enough";
    boxes.push_back(b);
  }
  // Room between: no two hit boxes touch.
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const entity::box &a = boxes[i], &b = boxes[j];
      const double gap =
          std::max({b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom});
      EXPECT_GT(gap, 2) << controls[i]->kind_name() << " and " << controls[j]->kind_name();
    }
}

TEST(finger_size, a_tall_window_keeps_every_control_as_it_was) {
  for (const double shown : {0.0, 640.0, 800.0}) {
    guide_session g(R"({"hints_seen":1})");
    g.gfx.set_shown_height(shown);
    g.explore();
    EXPECT_EQ(g.one<button_earth>().image_xscale, 1);
    EXPECT_EQ(g.one<button_earth>().x, 599);
    EXPECT_EQ(g.one<button_time_halt>().image_xscale, k_halt_scale);
    EXPECT_EQ(g.one<button_time_halt>().y, k_halt_y);
  }
}

}  // namespace
}  // namespace sc
