// Replays: the same seed and input script give the same game, frame by frame, run after run.
// Each run hashes every frame's trace line and the random generator's state; the hashes are
// compared every 30 frames, so a difference is pinned to a 30-frame window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "app/automation/input_script.hpp"
#include "combat/bullet_parent.hpp"
#include "platform/headless_platform.hpp"
#include "render/record/record_renderer.hpp"
#include "run_digest.hpp"
#include "session/game_session.hpp"
#include "test_world.hpp"
#include "ui/button_parent.hpp"

namespace sc {
namespace {

constexpr long k_script_frames = 9000;
constexpr long k_window = 30;

// What the script made the game do, so a script that silently stops reaching a button
// (after a layout change) fails here instead of replaying an idle game.
struct reach {
  int solar_entries = 0;
  std::set<std::string> bullet_kinds;
  double least_time_scale = 0, most_time_scale = 0;
  double most_autopilot = 0;
  bool moon_look = false, earth_look = false;
  bool settings_written = false;
};

struct replay {
  std::vector<std::uint64_t> windows;  // the running hash after each 30 frames
  reach seen;
};

input_script load_script(const std::string& name) {
  std::ifstream in(std::string(SC_RELIABILITY_SCRIPTS) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto script = input_script::parse(text.str(), error);
  EXPECT_TRUE(script.has_value()) << name << ":" << error;
  return script.value_or(input_script{});
}

replay play(const input_script& script, long frames, std::uint64_t seed) {
  testing::temp_dir data;
  headless_platform os;
  os.set_settings_dir(data.path);
  os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
  os.console = [](std::string_view) {};
  record_renderer gfx(false);
  game_session s(os, gfx, seed);
  run_digest digest;
  replay r;
  std::string screen;
  s.start();
  std::size_t next = 0;
  for (long f = 0; f < frames; ++f) {
    s.input.begin_frame();
    while (next < script.events.size() && script.events[next].frame <= f)
      apply_script_event(s, script.events[next++], &os);
    s.run_frame();
    digest.add_frame(s.w, s.gs, f);
    if ((f + 1) % k_window == 0) r.windows.push_back(digest.value());

    if (s.w.screen().name != screen) {
      screen = s.w.screen().name;
      if (screen == k_rm_solar_system) ++r.seen.solar_entries;
    }
    s.w.each<bullet_parent>([&](bullet_parent& b) { r.seen.bullet_kinds.insert(b.kind_name()); });
    s.w.each<button_parent>([&](button_parent& b) {
      r.seen.most_autopilot = std::max(r.seen.most_autopilot, b.autopilot_count);
    });
    r.seen.least_time_scale = std::min(r.seen.least_time_scale, s.gs.time_scale);
    r.seen.most_time_scale = std::max(r.seen.most_time_scale, s.gs.time_scale);
    r.seen.moon_look |= s.gs.moon_look > 0.5;
    r.seen.earth_look |= s.gs.earth_look > 0.5;
  }
  r.seen.settings_written = os.file_exists(data.path + "planet.txt");
  return r;
}

// The first frame of the first window in which two runs differ, or -1.
long first_difference(const replay& a, const replay& b) {
  const auto n = std::min(a.windows.size(), b.windows.size());
  for (std::size_t i = 0; i < n; ++i)
    if (a.windows[i] != b.windows[i]) return static_cast<long>(i) * k_window;
  return a.windows.size() == b.windows.size() ? -1 : static_cast<long>(n) * k_window;
}

TEST(replay, five_minute_script_repeats_exactly) {
  const input_script script = load_script("five_minutes.txt");
  ASSERT_FALSE(script.events.empty());
  const replay first = play(script, k_script_frames, 1);

  // The second run sees another heap: anything that orders or hashes by address shows here.
  std::vector<std::unique_ptr<char[]>> ballast;
  for (int i = 0; i < 257; ++i)
    ballast.emplace_back(new char[static_cast<std::size_t>(i * 37 % 4093 + 1)]);
  const replay second = play(script, k_script_frames, 1);

  ASSERT_EQ(first.windows.size(), static_cast<std::size_t>(k_script_frames / k_window));
  const long diverged = first_difference(first, second);
  EXPECT_EQ(diverged, -1) << "the runs differ from frame " << diverged << " to frame "
                          << diverged + k_window - 1
                          << "; compare solar-cockpit --trace output of two runs there";

  const reach& r = first.seen;
  EXPECT_EQ(r.solar_entries, 4) << "EXPLORE four times, left by home twice and Backspace once";
  EXPECT_EQ(r.bullet_kinds,
            (std::set<std::string>{"bullet_enlarge", "bullet_info", "bullet_shrink"}));
  EXPECT_LT(r.least_time_scale, -1)
      << "holding time backward with two fingers reaches the top tier";
  EXPECT_GT(r.most_time_scale, 0.1);
  EXPECT_GT(r.most_autopilot, 100) << "a long autopilot hold";
  EXPECT_TRUE(r.moon_look && r.earth_look);
  EXPECT_TRUE(r.settings_written);
}

TEST(replay, the_hash_sees_the_seed_and_the_input) {
  // A digest blind to the generator or to what the trace shows would let the test above pass
  // for runs that differ. On the start screen nothing random is drawn yet, so a changed seed
  // shows only through the generator's state; the dropped press only through the trace.
  const input_script script = load_script("five_minutes.txt");
  input_script fewer = script;
  fewer.events.erase(fewer.events.begin());
  ASSERT_EQ(script.events.front().frame, 20);
  const replay base = play(script, 90, 1);
  EXPECT_EQ(first_difference(base, play(script, 90, 2)), 0);
  EXPECT_EQ(first_difference(base, play(fewer, 90, 1)), 0);
  EXPECT_EQ(first_difference(base, play(script, 90, 1)), -1);
}

}  // namespace
}  // namespace sc
