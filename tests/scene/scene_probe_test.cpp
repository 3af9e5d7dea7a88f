// Pixel probes of the real game rendered headless through the GL backend: what a player sees
// in the first seconds of a visit to the solar system.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <fstream>

#include "app/desktop/window.hpp"
#include "game/assets.hpp"
#include "platform/headless_platform.hpp"
#include "render/gl/gl_renderer.hpp"
#include "session/game_session.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

class scene : public ::testing::Test {
 protected:
  void SetUp() override {
    os.set_settings_dir(dir.path);
    os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
    os.console = [](std::string_view) {};
    window_options wo;
    wo.headless = true;
    wo.samples = 0;
    std::string error;
    window = game_window::open(wo, os.content_dir(), error);
    if (!window) GTEST_SKIP() << "no offscreen GL context: " << error;
    window->set_debug_sink([](std::string_view) {});
  }

  // Starts a session with the given settings line and enters the solar system.
  void enter(const std::string& settings, std::uint64_t seed = 1) {
    if (!settings.empty()) std::ofstream(dir.path + "planet.txt") << settings;
    s = std::make_unique<game_session>(os, window->gfx(), seed);
    s->start();
    frames(2);
    s->input.pointer_down(0, 640, 250);  // EXPLORE
    frames(1);
    s->input.pointer_up(0);
    frames(2);
    ASSERT_EQ(s->w.screen().name, "rm_solar_system");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      s->run_frame();
      s->input.begin_frame();
    }
  }
  std::array<int, 3> at(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
        3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  void grab() {
    pixels.clear();
    ASSERT_TRUE(window->gl().read_frame(pixels, w, h));
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 800);
  }

  testing::temp_dir dir;
  headless_platform os;
  std::unique_ptr<game_window> window;
  std::unique_ptr<game_session> s;
  std::vector<std::uint8_t> pixels;
  int w = 0, h = 0;
};

TEST_F(scene, the_sun_is_bright_at_the_centre_when_the_ship_faces_it) {
  // A seed whose arrangement has no planet passing in front of the Sun's centre.
  enter("", 2);
  // The Sun lies at a bearing of about 8 degrees from the start position.
  s->input.key_down(key::left);
  frames(8);
  s->input.key_up(key::left);
  frames(1);
  grab();
  const auto c = at(640, 400);
  EXPECT_GT(c[0], 200);
  EXPECT_GT(c[1], 120);
  EXPECT_LT(c[2], c[0]) << "the Sun is warm, not white";
}

TEST_F(scene, the_cockpit_frame_covers_the_corners) {
  enter("");
  frames(1);
  grab();
  // The cockpit image, frame 0, is drawn at scale 2 over the whole screen.
  int iw = 0, ih = 0, n = 0;
  const std::string path = os.content_dir() + "images/spr_cockpit1.png";
  unsigned char* img = stbi_load(path.c_str(), &iw, &ih, &n, 4);
  ASSERT_NE(img, nullptr) << path;
  for (auto [sx, sy] : {std::pair{4, 4}, {1275, 4}, {4, 795}, {1275, 795}}) {
    const std::size_t t = (static_cast<std::size_t>(sy / 2) * static_cast<std::size_t>(iw) +
                           static_cast<std::size_t>(sx / 2)) *
                          4;
    ASSERT_EQ(img[t + 3], 255) << "the frame is opaque at the corners";
    const auto p = at(sx, sy);
    for (int ch = 0; ch < 3; ++ch)
      EXPECT_NEAR(p[static_cast<std::size_t>(ch)], img[t + static_cast<std::size_t>(ch)], 12)
          << sx << "," << sy;
  }
  stbi_image_free(img);
}

TEST_F(scene, the_time_panel_text_shows_and_then_fades_away) {
  // Without the sky the panel's corner of the view is black apart from the text.
  enter(R"({"starfield":0})");
  auto white_pixels = [&] {
    int count = 0;
    for (int y = 140; y < 230; ++y)
      for (int x = 840; x < 1020; ++x) {
        const auto p = at(x, y);
        if (p[0] > 180 && p[1] > 180 && p[2] > 180) ++count;
      }
    return count;
  };
  grab();
  EXPECT_GT(white_pixels(), 200) << "TIME SCALE: / 1 S = 1 HR";
  frames(160);
  grab();
  EXPECT_EQ(white_pixels(), 0) << "the panel has faded out";
}

}  // namespace
}  // namespace sc
