// The page downloads only the start screen's images before its first picture; the rest come
// later. An image the start screen or a card over it draws but the list leaves out would be
// drawn blank until then.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/headless_platform.hpp"
#include "render/record/record_renderer.hpp"
#include "session/game_session.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

std::set<std::string> listed_start_images() {
  std::ifstream in(std::string(SC_WEB_DIR) + "/start_images.txt");
  std::set<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') names.insert(line);
  return names;
}

struct tap_at {
  long frame;
  double x, y;
  const char* what;
};

TEST(start_images, the_start_screen_and_its_cards_draw_only_the_listed_images) {
  const std::set<std::string> listed = listed_start_images();
  ASSERT_FALSE(listed.empty()) << "start_images.txt is missing or empty";

  testing::temp_dir dir;
  headless_platform os;
  os.set_settings_dir(dir.path);
  os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
  os.console = [](std::string_view) {};
  record_renderer gfx{true};
  // A new player's first start screen, hints and all; then each card over it in turn.
  game_session s(os, gfx, 7);
  s.start();
  const tap_at taps[] = {
      {40, 1140, 60, "the settings card"}, {70, 195, 304, "easy reading"},
      {100, 195, 696, "closing it"},       {130, 1220, 60, "the help card"},
      {190, 1220, 60, "closing it"},       {220, 640, 520, "the next cockpit"},
      {250, 90, 60, "the missions board"},
  };
  std::set<std::string> drawn;
  std::size_t next = 0;
  for (long frame = 0; frame < 330; ++frame) {
    if (next < std::size(taps) && taps[next].frame == frame)
      s.input.pointer_down(0, taps[next].x, taps[next].y);
    if (next < std::size(taps) && taps[next].frame + 1 == frame) s.input.pointer_up(0), ++next;
    gfx.clear();
    s.run_frame();
    s.input.begin_frame();
    ASSERT_EQ(s.w.screen().name, "rm_start") << "frame " << frame;
    for (const draw_call& c : gfx.calls())
      if (!c.texture.empty()) drawn.insert(c.texture);
  }
  for (const std::string& name : drawn) EXPECT_TRUE(listed.count(name)) << name << " is drawn";
  // The list names nothing the start screen does not draw, or the first download grows.
  for (const std::string& name : listed) EXPECT_TRUE(drawn.count(name)) << name << " is listed";
}

}  // namespace
}  // namespace sc
