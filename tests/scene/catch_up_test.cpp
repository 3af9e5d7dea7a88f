// Catch-up steps in a window: when the display falls behind, the steps that are not shown run
// every handler but are not rasterised. The game must not be able to tell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/automation/input_script.hpp"
#include "app/desktop/window.hpp"
#include "app/pacing/due_steps.hpp"
#include "platform/headless_platform.hpp"
#include "session/game_session.hpp"
#include "session/trace_line.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

// UFOs on, explore, turn fast while firing into the swarm, then hold the Saturn autopilot:
// trails, spinning shots, the comet's tail and the typed caption all change state as they draw.
constexpr const char* k_visit = R"(
10 pointer_down 0 640 630
12 pointer_up 0
20 pointer_down 0 640 250
22 pointer_up 0
30 key_down Left Shift
30 key_down Left
40 key_down Z
41 key_up Z
50 key_down Z
51 key_up Z
70 key_up Left
70 key_up Left Shift
80 pointer_down 0 815 752
)";
constexpr long k_frames = 132;  // ends inside a group of four, so the shown step is not its first

struct run_result {
  std::vector<std::string> trace;
  std::vector<std::uint8_t> last_picture;
};

class catch_up : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto parsed = input_script::parse(k_visit, error);
    ASSERT_TRUE(parsed) << error;
    script = *parsed;
    window_options wo;
    wo.headless = true;
    wo.samples = 0;
    window = game_window::open(wo, std::string(SC_CONTENT_DIR) + "/", error);
    if (!window) GTEST_SKIP() << "no offscreen GL context: " << error;
    window->set_debug_sink([](std::string_view) {});
  }

  // Plays the visit with the steps grouped as a slow display would take them: `due` cycles.
  run_result play(const std::vector<int>& due) {
    testing::temp_dir dir;
    headless_platform os;
    os.set_settings_dir(dir.path);
    os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
    os.console = [](std::string_view) {};
    os.video().ready = true;
    window->gl().mutable_state() = render_state{};
    game_session s(os, window->gfx(), 7);
    s.start();
    run_result r;
    long frame = 0;
    std::size_t next = 0, turn = 0;
    while (frame < k_frames) {
      const int n = static_cast<int>(std::min<long>(due[turn++ % due.size()], k_frames - frame));
      run_due_steps(window->gl(), n, [&] {
        s.input.begin_frame();
        while (next < script.events.size() && script.events[next].frame <= frame)
          apply_script_event(s, script.events[next++], &os);
        s.run_frame();
        r.trace.push_back(trace_line(s.w, s.gs, frame));
        ++frame;
      });
    }
    int w = 0, h = 0;
    EXPECT_TRUE(window->gl().read_frame(r.last_picture, w, h));
    return r;
  }

  input_script script;
  std::unique_ptr<game_window> window;
};

TEST_F(catch_up, skipped_pictures_leave_the_trace_and_the_shown_picture_as_they_were) {
  const run_result every = play({1});
  // A display running behind by up to the clock's four steps, unevenly.
  const run_result behind = play({1, 4, 2, 4, 3, 1, 4});
  ASSERT_EQ(every.trace.size(), static_cast<std::size_t>(k_frames));
  ASSERT_EQ(behind.trace.size(), every.trace.size());
  for (std::size_t f = 0; f < every.trace.size(); ++f)
    ASSERT_EQ(behind.trace[f], every.trace[f]) << "frame " << f;
  // The visit really got going: the ship is out in the solar system among the UFOs.
  EXPECT_NE(every.trace.back().find("rm_solar_system"), std::string::npos);
  EXPECT_NE(every.trace.back().find("\"ufo\""), std::string::npos);
  ASSERT_FALSE(every.last_picture.empty());
  EXPECT_TRUE(behind.last_picture == every.last_picture);
}

}  // namespace
}  // namespace sc
