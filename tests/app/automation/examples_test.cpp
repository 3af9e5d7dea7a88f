// Every example input script parses and drives the real game to its end without a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/automation/input_script.hpp"
#include "platform/headless_platform.hpp"
#include "render/record/record_renderer.hpp"
#include "session/game_session.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

TEST(examples, every_script_runs_headless) {
  int ran = 0;
  for (const auto& f : std::filesystem::directory_iterator(SC_EXAMPLES_DIR)) {
    if (f.path().extension() != ".txt") continue;
    std::ifstream in(f.path());
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    auto script = input_script::parse(ss.str(), error);
    ASSERT_TRUE(script) << f.path() << ": " << error;
    testing::temp_dir dir;
    headless_platform os;
    os.set_settings_dir(dir.path);
    os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
    os.console = [](std::string_view) {};
    record_renderer gfx(false);
    game_session s(os, gfx, 1);
    s.start();
    const long last = script->events.empty() ? 0 : script->events.back().frame;
    std::size_t next = 0;
    for (long frame = 0; frame <= last + 60; ++frame) {
      s.input.begin_frame();
      while (next < script->events.size() && script->events[next].frame <= frame)
        apply_script_event(s, script->events[next++], &os);
      s.run_frame();
    }
    EXPECT_EQ(s.w.screen().name, "rm_solar_system") << f.path() << " ends in the solar system";
    ++ran;
  }
  EXPECT_GT(ran, 0);
}

}  // namespace
}  // namespace sc
