// The step routine the desktop window loop and the browser share: whatever groups of steps a
// slow display asks for, the game and its trace are those of the plain headless run, only the
// shown step of each group is rasterised (or, for a run that keeps one picture, only its very
// last frame), and a run of N frames stops at N.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation/input_script.hpp"
#include "app/automation/trace_writer.hpp"
#include "app/desktop/window.hpp"
#include "app/pacing/frame_steps.hpp"
#include "app/run_options.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "session/game_session.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

// UFOs on, explore, a shot while turning, then the Saturn autopilot.
constexpr const char* k_visit = R"(
10 pointer_down 0 640 630
12 pointer_up 0
20 pointer_down 0 640 250
22 pointer_up 0
30 key_down Left
40 key_down Z
41 key_up Z
50 key_up Left
60 pointer_down 0 815 752
)";
constexpr long k_frames = 90;

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class frame_steps_run : public ::testing::Test {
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

    // The same visit through the plain headless runner, for its trace.
    cli_options o;
    o.frames = k_frames;
    o.seed = 7;
    o.data_dir = plain_dir.path;
    o.trace_file = plain_dir.path + "/trace.jsonl";
    ASSERT_EQ(run_headless(o, &script), 0);
    plain_trace = read_all(o.trace_file);
  }

  struct played {
    std::string trace;
    std::vector<long> rasterised;  // the frames drawn with pixels
    std::vector<int> ran;          // steps run per call
    bool finished = false;
  };

  // Plays the visit with steps asked for in groups of `due`, cycling.
  played play(const std::vector<int>& due, bool only_final_frame) {
    testing::temp_dir dir;
    sdl_platform os;
    os.set_settings_dir(dir.path + "/");
    os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
    os.console = [](std::string_view) {};
    os.keep_history = false;
    os.video().keep_history = false;
    os.video().ready = true;
    window->gl().mutable_state() = render_state{};
    game_session s(os, window->gfx(), 7);
    trace_writer trace;
    std::string error;
    const std::string trace_file = dir.path + "/trace.jsonl";
    EXPECT_TRUE(trace.open(trace_file, error)) << error;
    frame_steps steps(s, os, *window, std::string(), &script, trace, k_frames);
    steps.rasterise_only_final_frame(only_final_frame);
    s.start();
    played p;
    for (std::size_t turn = 0; !steps.finished() && turn < 1000; ++turn) {
      long frame = steps.frame();
      p.ran.push_back(steps.run(
          due[turn % due.size()], [] {},
          [&] {
            if (window->gl().rasterising()) p.rasterised.push_back(frame);
            ++frame;
          }));
    }
    p.finished = steps.finished();
    EXPECT_EQ(steps.run(4), 0) << "no step after the run's last frame";
    EXPECT_TRUE(window->gl().rasterising()) << "the renderer is left rasterising";
    EXPECT_TRUE(trace.finish(error)) << error;
    p.trace = read_all(trace_file);
    return p;
  }

  testing::temp_dir plain_dir;
  std::string plain_trace;
  input_script script;
  std::unique_ptr<game_window> window;
};

TEST_F(frame_steps_run, groups_of_steps_give_the_headless_trace_and_rasterise_only_what_is_shown) {
  ASSERT_NE(plain_trace.find("rm_solar_system"), std::string::npos) << "the visit got going";
  struct case_t {
    std::vector<int> due;
    bool only_final;
  };
  for (const case_t& c :
       {case_t{{1}, false}, case_t{{1, 4, 2, 0, 3}, false}, case_t{{4, 3}, true}}) {
    SCOPED_TRACE(::testing::Message() << "groups of " << ::testing::PrintToString(c.due)
                                      << (c.only_final ? ", last frame only" : ""));
    const played p = play(c.due, c.only_final);
    EXPECT_TRUE(p.finished);
    EXPECT_EQ(p.trace, plain_trace);
    // The last group is cut short at the run's end.
    long total = 0;
    for (int n : p.ran) total += n;
    EXPECT_EQ(total, k_frames);
    std::vector<long> shown;
    if (c.only_final) {
      shown = {k_frames - 1};
    } else {
      long frame = 0;
      for (int n : p.ran) {
        frame += n;
        if (n > 0) shown.push_back(frame - 1);
      }
    }
    EXPECT_EQ(p.rasterised, shown);
  }
}

}  // namespace
}  // namespace sc
