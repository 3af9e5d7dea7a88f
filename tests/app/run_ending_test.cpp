// However a run ends, what the player changed on the start screen reaches the settings file:
// the last of --frames N, SIGINT, SIGTERM and SIGHUP, in a headless run and in a window.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "game_process.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Starfield off on the start screen, and nothing else: no button that saves is pressed.
constexpr const char* k_starfield_off = "2 pointer_down 0 640 410\n4 pointer_up 0\n";

struct ending {
  const char* name;
  int sig;  // 0: the run ends by --frames
  bool windowed;
};

void PrintTo(const ending& e, std::ostream* out) {
  *out << e.name;
}

class run_ending : public ::testing::TestWithParam<ending> {};

TEST_P(run_ending, saves_the_start_screen_changes) {
  const ending e = GetParam();
  testing::temp_dir dir;
  const std::string script = dir.path + "script.txt";
  std::ofstream(script) << k_starfield_off;
  std::vector<std::string> args = {"--data-dir", dir.path,   "--input",
                                   script,       "--frames", e.sig == 0 ? "40" : "100000000"};
  if (!e.windowed) args.insert(args.begin(), "--headless");
  std::map<std::string, std::optional<std::string>> env;
  // A window on SDL's offscreen driver: the windowed loop runs without a display.
  if (e.windowed) env["SDL_VIDEODRIVER"] = "offscreen";
  // The signal comes once the trace shows frame 8, well past the tap: a busy machine can take
  // seconds to open a window, so a fixed wait would race the start-up.
  const std::string trace = dir.path + "trace.jsonl";
  if (e.sig != 0) args.insert(args.end(), {"--trace", trace});
  testing::game_process game(args, env);
  if (e.sig != 0) {
    for (int i = 0; i < 600 && slurp(trace).find("{\"frame\":8,") == std::string::npos; ++i)
      ::usleep(50'000);
    ASSERT_NE(slurp(trace).find("{\"frame\":8,"), std::string::npos) << "the game got going";
    game.signal(e.sig);
  }
  const auto r = game.finish(60);
  ASSERT_FALSE(r.timed_out) << r.err;
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(dir.path + "planet.txt"),
            R"({"enable_ufos":0.0,"starfield":0.0,"cockpit":0.0,"ufo_count":0.0})")
      << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    endings, run_ending,
    ::testing::Values(ending{"frames", 0, false}, ending{"sigint", SIGINT, false},
                      ending{"sigterm", SIGTERM, false}, ending{"sighup", SIGHUP, false},
                      ending{"window_frames", 0, true}, ending{"window_sigterm", SIGTERM, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sc
