// The enlarge and shrink buttons as a child sees them on screen: with the helpers on, their
// colours stay apart under protanopia, deuteranopia and tritanopia, measured in the picture
// the game draws (each beside its + or - too, which every child sees).
#include <gtest/gtest.h>

#include <fstream>

#include "app/desktop/window.hpp"
#include "colour_vision.hpp"
#include "platform/headless_platform.hpp"
#include "render/gl/gl_renderer.hpp"
#include "session/game_session.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

// The mean colour of the button's face between its sign and its ring: four patches on the
// diagonals, clear of both.
testing::colour3 face(const std::vector<std::uint8_t>& px, int w, int cx, int cy) {
  testing::colour3 sum{};
  int n = 0;
  for (int dx : {-16, 16})
    for (int dy : {-16, 16})
      for (int y = cy + dy - 2; y <= cy + dy + 2; ++y)
        for (int x = cx + dx - 2; x <= cx + dx + 2; ++x, ++n)
          for (std::size_t c = 0; c < 3; ++c)
            sum[c] += px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                          static_cast<std::size_t>(x)) *
                             3 +
                         c];
  for (double& v : sum) v /= n;
  return sum;
}

TEST(shoot_colours, enlarge_and_shrink_stay_apart_for_every_colour_vision_with_the_helpers) {
  testing::temp_dir dir;
  headless_platform os;
  os.set_settings_dir(dir.path);
  os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
  os.console = [](std::string_view) {};
  // Without the sky the buttons stand on black, the darkest the scene gives them.
  std::ofstream(dir.path + "planet.txt") << R"({"starfield":0})";
  std::ofstream(dir.path + "guide.txt") << R"({"hints_seen":1})";
  window_options wo;
  wo.headless = true;
  wo.samples = 0;
  std::string error;
  auto window = game_window::open(wo, os.content_dir(), error);
  if (!window) GTEST_SKIP() << "no offscreen GL context: " << error;
  window->set_debug_sink([](std::string_view) {});
  game_session s(os, window->gfx(), 1);
  s.start();
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      s.run_frame();
      s.input.begin_frame();
    }
  };
  frames(2);
  s.input.pointer_down(0, 640, 250);  // EXPLORE
  frames(1);
  s.input.pointer_up(0);
  frames(4);
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(window->gl().read_frame(px, w, h));
  ASSERT_EQ(w, 1280);
  const testing::colour3 bigger = face(px, w, 1190, 455), smaller = face(px, w, 1190, 570);
  for (const testing::deficiency& d : testing::k_deficiencies)
    EXPECT_GT(testing::distance(bigger, smaller, d.m), 20.0)
        << "under " << d.name << ": " << bigger[0] << "," << bigger[1] << "," << bigger[2]
        << " and " << smaller[0] << "," << smaller[1] << "," << smaller[2];
}

}  // namespace
}  // namespace sc
