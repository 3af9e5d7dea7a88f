// With the helpers switched off the game is the game without them: a long scripted run gives
// the same trace, line for line, as the screens built with no helpers at all.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/automation/input_script.hpp"
#include "guide_session.hpp"
#include "session/game_screens.hpp"
#include "session/trace_line.hpp"

namespace sc {
namespace {

using testing::guide_session;

input_script load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto script = input_script::parse(text.str(), error);
  EXPECT_TRUE(script.has_value()) << path << ":" << error;
  return script.value_or(input_script{});
}

// Every frame's trace line of a run of the script.
std::vector<std::string> run(const input_script& script, long frames, guide_session& g) {
  std::vector<std::string> lines;
  g.start();
  std::size_t next = 0;
  for (long f = 0; f < frames; ++f) {
    g.s->input.begin_frame();
    while (next < script.events.size() && script.events[next].frame <= f)
      apply_script_event(*g.s, script.events[next++], &g.os);
    g.s->run_frame();
    lines.push_back(trace_line(g.w(), g.gs(), f));
  }
  return lines;
}

long first_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) return static_cast<long>(i);
  return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

struct scenario {
  std::string path;
  long frames;
};

TEST(helpers_off, scripted_runs_trace_exactly_as_without_the_helpers) {
  // The first half of the five minutes holds two visits (home and back in), every kind of
  // control and a pause; the examples add the autopilot's long hold, facts and UFOs.
  const scenario scenarios[] = {
      {std::string(SC_GUIDE_SCRIPTS) + "/five_minutes.txt", 4500},
      {std::string(SC_GUIDE_EXAMPLES) + "/autopilot_saturn.txt", 600},
      {std::string(SC_GUIDE_EXAMPLES) + "/fact_panel.txt", 600},
      {std::string(SC_GUIDE_EXAMPLES) + "/ufo_hunt.txt", 600},
  };
  for (const scenario& sc : scenarios) {
    const input_script script = load(sc.path);
    ASSERT_FALSE(script.events.empty()) << sc.path;

    guide_session without;
    add_game_screens(without.w(), false);  // the same screens, replacing those with helpers
    const auto base = run(script, sc.frames, without);

    guide_session off("{\"helpers\":0}");
    const auto lines = run(script, sc.frames, off);
    const long d = first_difference(base, lines);
    EXPECT_EQ(d, -1) << sc.path << " differs from frame " << d;

    // The comparison can see helpers: switched on, they show in the same run's trace.
    guide_session on;
    const auto with = run(script, 120, on);
    bool seen = false;
    for (const auto& l : with) seen = seen || l.find("\"button_help\"") != std::string::npos;
    EXPECT_TRUE(seen) << sc.path;
  }
}

}  // namespace
}  // namespace sc
