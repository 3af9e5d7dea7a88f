// What a child sees at the end of a tapped flight, measured in the rendered frame: the body
// whole, lit, and in the part of the window the dashboard and the controls leave clear.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "app/desktop/window.hpp"
#include "guide/arrival_view.hpp"
#include "guide/body_row.hpp"
#include "guide/tap_flight.hpp"
#include "platform/headless_platform.hpp"
#include "render/gl/gl_renderer.hpp"
#include "session/game_session.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

struct lit_share {
  int lit = 0, all = 0;
  double share() const { return all > 0 ? static_cast<double>(lit) / all : 0; }
};

TEST(arrival_probe, a_tap_on_pluto_ends_with_it_whole_and_lit_in_the_clear_view) {
  testing::temp_dir dir;
  headless_platform os;
  os.set_settings_dir(dir.path);
  os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
  os.console = [](std::string_view) {};
  std::ofstream(dir.path + "guide.txt") << R"({"hints_seen":1})";
  window_options wo;
  wo.headless = true;
  wo.samples = 0;
  std::string error;
  auto window = game_window::open(wo, os.content_dir(), error);
  if (!window) GTEST_SKIP() << "no offscreen GL context: " << error;
  window->set_debug_sink([](std::string_view) {});
  game_session s(os, window->gfx(), 1);
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      s.run_frame();
      s.input.begin_frame();
    }
  };
  const auto tap = [&](double x, double y, int held) {
    s.input.pointer_down(0, x, y);
    frames(held);
    s.input.pointer_up(0);
    frames(1);
  };
  s.start();
  frames(2);
  tap(640, 250, 1);  // EXPLORE
  frames(2);
  tap(k_more_x, k_more_y, 1);
  tap(k_body_row_x0 + 2 * k_body_row_step, k_body_row_y, 3);  // Pluto
  tap_flight* f = s.w.find<tap_flight>();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->flying());
  for (int n = 0; n < 2000 && f->flying(); ++n) frames(1);
  ASSERT_FALSE(f->flying());
  frames(2);

  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(window->gl().read_frame(px, w, h));
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 800);
  // Stars are single bright points; the body's lit face is bright almost everywhere.
  const auto ring = [&](double r0, double r1) {
    lit_share s;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double r = std::hypot(x - k_frame_x, y - k_frame_y);
        if (r < r0 || r >= r1) continue;
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
        const double luma = 0.3 * px[i] + 0.59 * px[i + 1] + 0.11 * px[i + 2];
        ++s.all;
        if (luma > 60) ++s.lit;
      }
    return s;
  };
  // Its night side would be near black; a thin crescent of shade is allowed.
  const double r = k_frame_radius;
  EXPECT_GT(ring(0, 0.85 * r).share(), 0.8) << "lit across its face";
  EXPECT_LT(ring(1.15 * r, 1.45 * r).share(), 0.2)
      << "whole: space all round it, no control over it";
}

}  // namespace
}  // namespace sc
