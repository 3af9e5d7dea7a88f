// Still screens: a frame that draws what the picture shows already is neither played nor
// presented. The picture must still be the one every frame would have drawn, and a change (a
// tap, a card opening) must be drawn in the very frame it first shows in.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/automation/input_script.hpp"
#include "app/desktop/window.hpp"
#include "platform/headless_platform.hpp"
#include "session/game_session.hpp"
#include "session/trace_line.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

// The start screen's settings card (the gear, top right): opened, easy reading switched on,
// the volume set a step lower (the same draws, other vertices), closed; the start
// screen then waits.
constexpr const char* k_card = R"(
40 pointer_down 0 1140 60
41 pointer_up 0
60 pointer_down 0 195 304
61 pointer_up 0
80 pointer_down 0 1020 370
81 pointer_up 0
100 pointer_down 0 195 696
101 pointer_up 0
)";
constexpr long k_frames = 180;

std::uint64_t fnv1a(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

struct run_result {
  std::vector<std::uint64_t> picture;  // by frame, a hash of the picture after it
  std::vector<bool> played;            // by frame: the renderer drew a picture in it
  std::vector<std::string> trace;
};

class still_frames : public ::testing::Test {
 protected:
  void SetUp() override {
    window_options wo;
    wo.headless = true;
    wo.samples = 0;
    std::string error;
    window = game_window::open(wo, std::string(SC_CONTENT_DIR) + "/", error);
    if (!window) GTEST_SKIP() << "no offscreen GL context: " << error;
    window->set_debug_sink([](std::string_view) {});
  }

  run_result play(const char* script_text, bool skip_still) {
    std::string error;
    auto script = input_script::parse(script_text, error);
    EXPECT_TRUE(script) << error;
    testing::temp_dir dir;
    headless_platform os;
    os.set_settings_dir(dir.path);
    os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
    os.console = [](std::string_view) {};
    os.video().ready = true;
    gl_renderer& gl = window->gl();
    gl.mutable_state() = render_state{};
    gl.skip_still_frames(skip_still);
    gl.forget_still_frame();  // the last run's picture is not this one's
    game_session s(os, window->gfx(), 7);
    s.start();
    run_result r;
    std::size_t next = 0;
    std::vector<std::uint8_t> rgb;
    for (long frame = 0; frame < k_frames; ++frame) {
      s.input.begin_frame();
      while (next < script->events.size() && script->events[next].frame <= frame)
        apply_script_event(s, script->events[next++], &os);
      const long before = gl.pictures();
      s.run_frame();
      r.played.push_back(gl.pictures() != before);
      r.trace.push_back(trace_line(s.w, s.gs, frame));
      int w = 0, h = 0;
      EXPECT_TRUE(gl.read_frame(rgb, w, h));
      r.picture.push_back(fnv1a(rgb));
    }
    gl.skip_still_frames(false);
    return r;
  }

  std::unique_ptr<game_window> window;
};

long plays_in(const run_result& r, long from, long to) {
  long n = 0;
  for (long f = from; f < to; ++f) n += r.played[static_cast<std::size_t>(f)];
  return n;
}

TEST_F(still_frames, an_idle_start_screen_is_drawn_once_and_a_card_over_it_as_it_changes) {
  const run_result every = play(k_card, false);
  const run_result still = play(k_card, true);
  ASSERT_EQ(still.picture.size(), every.picture.size());
  for (std::size_t f = 0; f < every.picture.size(); ++f) {
    ASSERT_EQ(still.trace[f], every.trace[f]) << "frame " << f;
    // The picture after every frame is the one drawing every frame gives: a change is drawn
    // in the frame it first shows in, never a frame late.
    ASSERT_EQ(still.picture[f], every.picture[f]) << "frame " << f;
  }
  EXPECT_EQ(plays_in(every, 0, k_frames), k_frames);
  // Whenever the picture changes the frame was drawn; the taps, the card and its switches
  // changed it.
  long changes = 0;
  for (long f = 1; f < k_frames; ++f) {
    const auto i = static_cast<std::size_t>(f);
    if (every.picture[i] == every.picture[i - 1]) continue;
    ++changes;
    EXPECT_TRUE(still.played[i]) << "frame " << f;
  }
  EXPECT_GE(changes, 4);
  for (long tap : {40, 60, 80, 100})
    EXPECT_TRUE(still.played[static_cast<std::size_t>(tap)]) << "the tap at frame " << tap;
  // Idle: after the first frames nothing is drawn until the first tap, nor once the card has
  // closed and its animations have ended.
  EXPECT_EQ(plays_in(still, 10, 40), 0);
  EXPECT_EQ(plays_in(still, 130, k_frames), 0);
  EXPECT_LT(plays_in(still, 0, k_frames), k_frames / 3);
}

}  // namespace
}  // namespace sc
