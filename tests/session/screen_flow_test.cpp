// Start-up, the screens and the moves between them, and when the settings file is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "bodies/bodies.hpp"
#include "game/moves.hpp"
#include "game/save_occasions.hpp"
#include "platform/headless_platform.hpp"
#include "render/record/record_renderer.hpp"
#include "session/game_session.hpp"
#include "session/startup.hpp"
#include "ship/player.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

// Boots a whole game session on a headless platform with a recording renderer, steps it frame by
// frame, and checks which screen is up and what planet.txt holds. A test calls boot first, since
// the other helpers reach through the session pointer, then moves between screens, changes game
// state or pauses the platform. To prove that one particular step writes, tests delete the file
// beforehand and look whether it comes back. The folder belongs to the fixture, so a second boot
// within a test reads whatever the previous session left there.
struct flow : ::testing::Test {
  testing::temp_dir dir;
  headless_platform os;
  record_renderer gfx{false};
  // Declared last, so the session is destroyed before the platform and renderer it was given.
  std::unique_ptr<game_session> s;

  void boot(os_branch branch = os_branch::windows) {
    os.set_os(branch);
    os.set_settings_dir(dir.path);
    os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
    os.console = [](std::string_view) {};
    s = std::make_unique<game_session>(os, gfx, 42);
    s->start();
  }
  void frames(int n) {
    // Input set before a call shows in its first frame, as with the test world.
    for (int i = 0; i < n; ++i) {
      s->run_frame();
      s->input.begin_frame();
    }
  }
  std::string screen() const { return s->w.screen().name; }
  std::string file() const { return dir.path + "planet.txt"; }
  // Any stat failure counts as no file.
  bool file_exists() const {
    struct stat st {};
    return ::stat(file().c_str(), &st) == 0;
  }
  // A missing file reads as an empty string, so a search for a setting in it fails the check.
  std::string contents() const {
    std::ifstream in(file());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The move is followed by one frame, after which the new screen is the current one.
  void to_solar_system() {
    move_to_solar_system(s->w);
    frames(1);
  }
};

TEST_F(flow, first_run_defaults_and_windows_start_up_removes_itself) {
  boot();
  EXPECT_EQ(s->gs.enable_ufos, 0);
  EXPECT_EQ(s->gs.starfield, 1);
  EXPECT_EQ(s->gs.cockpit, 0);
  EXPECT_EQ(s->gs.ufo_count, 0);
  frames(1);
  EXPECT_EQ(screen(), "rm_start");
  // One frame is enough for the start-up object to be gone on this branch; on the phone branch it
  // stays.
  EXPECT_EQ(s->w.count<startup>(), 0);
  EXPECT_FALSE(file_exists()) << "start-up and the start screen write nothing";
}

TEST_F(flow, phone_start_up_lives_across_screens_and_starts_the_service_once) {
  boot(os_branch::android);
  frames(1);
  EXPECT_EQ(screen(), "rm_start");
  EXPECT_EQ(s->w.count<startup>(), 1);
  to_solar_system();
  EXPECT_EQ(screen(), "rm_solar_system");
  EXPECT_EQ(s->w.count<startup>(), 1);
  // Still one after a change of screen: neither the surviving object nor the new screen starts the
  // service again.
  EXPECT_EQ(os.video().starts, 1);
  EXPECT_EQ(os.video().started_id.size(), 7u);
  EXPECT_FALSE(os.video().started_test_mode);
}

TEST_F(flow, settings_are_loaded_at_start_up) {
  { std::ofstream(dir.path + "planet.txt") << R"({"starfield":0,"cockpit":7,"ufo_count":345})"; }
  // The stream's block has closed by now, so the text is on disk before start-up reads it.
  boot();
  EXPECT_EQ(s->gs.starfield, 0);
  EXPECT_EQ(s->gs.cockpit, 7);
  EXPECT_EQ(s->gs.ufo_count, 345);
  // Not in the file, so it keeps its default.
  EXPECT_EQ(s->gs.enable_ufos, 0);
}

TEST_F(flow, moves_write_the_settings_and_backspace_does_not) {
  boot();
  frames(1);
  to_solar_system();
  EXPECT_TRUE(gfx.state().mode_3d);
  EXPECT_TRUE(gfx.state().lighting);
  ASSERT_TRUE(file_exists()) << "every EXPLORE move writes the settings";
  ::unlink(file().c_str());
  // Set after the file is deleted: Backspace must leave it unwritten, yet keep it in memory for
  // the next move to save.
  s->gs.ufo_count = 3;
  s->input.key_down(key::backspace);
  frames(1);
  s->input.key_up(key::backspace);
  frames(1);
  EXPECT_EQ(screen(), "rm_start");
  EXPECT_FALSE(file_exists()) << "Backspace writes nothing";
  to_solar_system();
  move_to_start(s->w);
  // Checked before another frame runs, because the move itself switches the 3D state off.
  EXPECT_FALSE(gfx.state().mode_3d);
  EXPECT_FALSE(gfx.state().lighting);
  frames(1);
  EXPECT_EQ(screen(), "rm_start");
  EXPECT_NE(contents().find("\"ufo_count\":3"), std::string::npos) << contents();
}

TEST_F(flow, pause_saves_on_every_solar_system_step_only) {
  boot();
  frames(1);
  os.set_paused(true);
  frames(3);
  EXPECT_FALSE(file_exists()) << "the ship's pause save runs only on the solar-system screen";
  os.set_paused(false);
  to_solar_system();
  ::unlink(file().c_str());
  os.set_paused(true);
  frames(1);
  ASSERT_TRUE(file_exists());
  const std::string first = contents();
  ::unlink(file().c_str());
  frames(1);
  EXPECT_EQ(contents(), first) << "written again, with the same content, while paused";
}

// The saves that keep what the player earned beyond the screen moves.
TEST_F(flow, going_to_the_background_on_the_start_screen_saves_once_per_change) {
  boot();
  frames(1);
  save_occasions saves;
  s->gs.starfield = 0;
  saves.check_background(s->w);
  EXPECT_FALSE(file_exists()) << "in the foreground nothing is written";
  os.set_paused(true);
  saves.check_background(s->w);
  ASSERT_TRUE(file_exists());
  EXPECT_NE(contents().find("\"starfield\":0.0"), std::string::npos) << contents();
  ::unlink(file().c_str());
  frames(3);
  saves.check_background(s->w);
  EXPECT_FALSE(file_exists()) << "staying in the background writes no more";
  // This check in the foreground is needed: without it the two pauses would look like one long
  // stay in the background.
  os.set_paused(false);
  saves.check_background(s->w);
  os.set_paused(true);
  saves.check_background(s->w);
  EXPECT_TRUE(file_exists()) << "the next change to the background saves again";
}

// A page left right after a choice must find it again: with the helpers on, each start-screen
// choice is written the frame it is made; with them off the start screen writes nothing.
TEST_F(flow, start_screen_choices_are_saved_as_made_with_the_helpers_on_only) {
  for (bool helpers : {true, false}) {
    // The first pass ends with the file deleted, so the second boots from defaults and setting
    // starfield to 0 is again a real change.
    boot();
    frames(1);
    s->gs.guide.on = helpers;
    save_occasions saves;
    saves.check_choices(s->w);
    ::unlink(file().c_str());
    saves.check_choices(s->w);
    EXPECT_FALSE(file_exists()) << "no change, nothing written";
    // The unary plus turns each lambda into a plain function pointer, giving the list a single
    // element type.
    for (auto change :
         {+[](game_state& g) { g.starfield = 0; }, +[](game_state& g) { g.cockpit = 3; },
          +[](game_state& g) { g.enable_ufos = 1; }}) {
      change(s->gs);
      saves.check_choices(s->w);
      EXPECT_EQ(file_exists(), helpers) << "helpers " << helpers;
      if (helpers) {
        // Starfield is changed in the first round and stays 0, so all three files must contain it.
        EXPECT_NE(contents().find("\"starfield\":0.0"), std::string::npos) << contents();
      }
      ::unlink(file().c_str());
    }
    to_solar_system();
    ::unlink(file().c_str());
    s->gs.cockpit = 4;
    saves.check_choices(s->w);
    EXPECT_FALSE(file_exists()) << "only the start screen's choices";
  }
}

TEST_F(flow, the_end_of_a_run_saves_on_either_screen) {
  for (bool solar : {false, true}) {
    // The second pass loads the 5 and 12 saved by the first; deleting the file after booting makes
    // the checks depend on a new write.
    boot();
    frames(1);
    if (solar) to_solar_system();
    ::unlink(file().c_str());
    s->gs.cockpit = 5;
    s->gs.ufo_count = 12;
    save_occasions::end_of_run(s->w);
    EXPECT_NE(contents().find("\"cockpit\":5.0"), std::string::npos) << solar << contents();
    EXPECT_NE(contents().find("\"ufo_count\":12.0"), std::string::npos) << solar;
  }
}

TEST_F(flow, a_rewarded_video_unlocks_ufos_into_the_file_at_once) {
  boot(os_branch::android);
  frames(1);
  event_record finish;
  finish.set("type", 402.0);
  finish.set("finishState", 802.0);
  s->w.post_async(finish);
  // The posted event is handled within this frame, and the unlock must reach the file without a
  // screen move.
  frames(1);
  EXPECT_EQ(screen(), "rm_start");
  EXPECT_NE(contents().find("\"enable_ufos\":1.0"), std::string::npos) << contents();
}

TEST_F(flow, every_visit_starts_fresh) {
  boot();
  frames(1);
  to_solar_system();
  auto* p = s->w.find<player>();
  ASSERT_NE(p, nullptr);
  s->input.key_down(key::up);
  s->input.key_down(key::l);
  frames(30);
  s->input.key_up(key::up);
  s->input.key_up(key::l);
  // Makes sure the ship has really left its starting x, or the check for -290 after the second
  // entry would prove nothing.
  EXPECT_NE(s->w.find<player>()->x, -290);
  move_to_start(s->w);
  frames(1);
  to_solar_system();
  // Looked up afresh, as the earlier pointer belongs to the visit that has ended.
  p = s->w.find<player>();
  EXPECT_EQ(p->x, -290);
  EXPECT_EQ(p->y, 41);
  EXPECT_EQ(p->direction, 0);
  EXPECT_DOUBLE_EQ(s->gs.time_scale, 1.0 / (24 * 30));
  EXPECT_EQ(s->gs.moon_look, 0);
  EXPECT_EQ(s->w.count<planet_parent>(), 16);
}

}  // namespace
}  // namespace sc
