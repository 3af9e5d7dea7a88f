// The gamepad through the game's own pointer devices: the mapping alone, the mapping in the
// real game, and SDL's controller events from a virtual pad.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <utility>

#include "app/desktop/gamepad_map.hpp"
#include "app/desktop/gamepads.hpp"
#include "app/run_options.hpp"
#include "combat/bullet_parent.hpp"
#include "game/game_state.hpp"
#include "platform/headless_platform.hpp"
#include "render/record/record_renderer.hpp"
#include "session/game_session.hpp"
#include "ship/player.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

constexpr double k_cx = gamepad_map::k_stick_x, k_cy = gamepad_map::k_stick_y;

struct pad_rig {
  gamepad_map map;
  input_state in;
  void frame(const gamepad_frame& f, unsigned taken = 0) {
    in.begin_frame();
    map.apply(f, taken, in);
  }
};

gamepad_frame stick(double x, double y) {
  gamepad_frame f;
  f.stick_x = x;
  f.stick_y = y;
  return f;
}

TEST(gamepad_map, the_stick_presses_the_joystick_centre_then_deflects_it) {
  struct row {
    double x, y, want_x, want_y;
  };
  const double r = gamepad_map::k_stick_radius;
  const row rows[] = {
      {0, -1, k_cx, k_cy - r},                                           // full up
      {1, 0, k_cx + r, k_cy},                                            // full right
      {0.8, 0.8, k_cx + r / std::sqrt(2.0), k_cy + r / std::sqrt(2.0)},  // corners clamp to r
      {0, 0.6, k_cx, k_cy + r * 0.5},  // the dead zone is taken off the reach
  };
  for (const row& t : rows) {
    pad_rig p;
    p.frame(stick(t.x, t.y));
    const pointer_device& d = p.in.device(4);
    EXPECT_TRUE(d.pressed);
    EXPECT_DOUBLE_EQ(d.x, k_cx);
    EXPECT_DOUBLE_EQ(d.y, k_cy);
    p.frame(stick(t.x, t.y));
    EXPECT_TRUE(d.held);
    EXPECT_FALSE(d.pressed);
    EXPECT_NEAR(d.x, t.want_x, 1e-9) << t.x << "," << t.y;
    EXPECT_NEAR(d.y, t.want_y, 1e-9) << t.x << "," << t.y;
    p.frame(stick(0.1, -0.1));
    EXPECT_TRUE(d.released) << "back inside the dead zone the stick lets go";
    EXPECT_EQ(p.map.held(), 0u);
  }
}

TEST(gamepad_map, keeps_off_devices_that_real_input_holds) {
  pad_rig p;
  // A finger on device 4: the stick takes 3. The mouse on 0: the time hold takes 1.
  gamepad_frame f = stick(0, -1);
  f.time_forward = true;
  p.frame(f, 0b10001);
  EXPECT_FALSE(p.in.device(4).held);
  EXPECT_FALSE(p.in.device(0).held);
  EXPECT_TRUE(p.in.device(3).pressed);
  EXPECT_TRUE(p.in.device(1).pressed);
  EXPECT_DOUBLE_EQ(p.in.device(1).x, 1195);
  EXPECT_EQ(p.map.held(), 0b01010u);

  // Focus loss lets go of everything; a pad still held presses again on the next frame.
  p.in.release_all();
  p.frame(f, 0);
  EXPECT_TRUE(p.in.device(4).pressed);
  EXPECT_TRUE(p.in.device(0).pressed) << "with the mouse gone the time hold takes device 0";
}

TEST(gamepad_map, shoulders_hold_one_time_button_at_a_time) {
  pad_rig p;
  gamepad_frame f;
  f.time_backward = true;
  p.frame(f);
  EXPECT_TRUE(p.in.device(0).pressed);
  EXPECT_DOUBLE_EQ(p.in.device(0).x, 1075);
  f.time_forward = true;  // both held: the first keeps it
  p.frame(f);
  EXPECT_DOUBLE_EQ(p.in.device(0).x, 1075);
  f.time_backward = false;
  p.frame(f);
  EXPECT_TRUE(p.in.device(0).released);
  EXPECT_TRUE(p.in.device(1).pressed) << "device 0 was let go this frame";
  EXPECT_DOUBLE_EQ(p.in.device(1).x, 1195);
  p.frame({});
  EXPECT_TRUE(p.in.device(1).released);
  EXPECT_EQ(p.map.held(), 0u);
}

TEST(gamepad_map, taps_press_for_one_frame_and_wait_for_a_free_device) {
  pad_rig p;
  gamepad_frame f;
  f.info = f.enlarge = true;
  p.frame(f);
  EXPECT_TRUE(p.in.device(1).pressed);
  EXPECT_DOUBLE_EQ(p.in.device(1).y, 695) << "info on the shoot device";
  EXPECT_TRUE(p.in.device(0).pressed);
  EXPECT_DOUBLE_EQ(p.in.device(0).y, 455) << "enlarge in the same frame on the other one";
  p.frame({});
  EXPECT_TRUE(p.in.device(0).released);
  EXPECT_TRUE(p.in.device(1).released);

  // Home answers only device 0: while the mouse holds it the tap waits, then goes.
  gamepad_frame home;
  home.home = true;
  p.frame(home, 0b1);
  p.frame({}, 0b1);
  EXPECT_FALSE(p.in.device(0).held);
  p.frame({}, 0);
  EXPECT_TRUE(p.in.device(0).pressed);
  EXPECT_DOUBLE_EQ(p.in.device(0).x, 640);
  EXPECT_DOUBLE_EQ(p.in.device(0).y, 48);

  // A tap that cannot be served soon is dropped instead of firing long after.
  pad_rig q;
  q.frame(home, 0b1);
  for (int i = 0; i < 30; ++i) q.frame({}, 0b1);
  q.frame({}, 0);
  EXPECT_FALSE(q.in.device(0).held);
}

// Y presses the primary pointer once, where a helper aimed, and holds it there until let go;
// with no aim it presses nothing, and the D-pad only passes its steps on.
TEST(gamepad_map, y_holds_the_primary_pointer_where_a_helper_aims) {
  pad_rig p;
  gamepad_frame y;
  y.pick_hold = true;
  p.frame(y);
  EXPECT_EQ(p.map.held(), 0u) << "no helper aims";
  for (int d = 0; d < k_pointer_devices; ++d) EXPECT_FALSE(p.in.device(d).held);

  // Held on, it presses as soon as one aims, but not on a device the mouse holds.
  p.in.aim_pad_hold(599, 752);
  p.frame(y, 0b1);
  EXPECT_FALSE(p.in.device(0).held);
  p.in.aim_pad_hold(599, 752);
  p.frame(y);
  EXPECT_TRUE(p.in.device(0).pressed);
  EXPECT_DOUBLE_EQ(p.in.device(0).x, 599);
  EXPECT_DOUBLE_EQ(p.in.device(0).y, 752);
  EXPECT_EQ(p.map.held(), 0b1u);

  // A new aim while held moves nothing, as a finger stays on its button.
  p.in.aim_pad_hold(455, 590);
  p.frame(y);
  EXPECT_TRUE(p.in.device(0).held);
  EXPECT_FALSE(p.in.device(0).pressed);
  EXPECT_DOUBLE_EQ(p.in.device(0).x, 599);
  p.frame({});
  EXPECT_TRUE(p.in.device(0).released);
  EXPECT_EQ(p.map.held(), 0u);

  // An aim nobody renews is gone by the next frame.
  p.in.aim_pad_hold(599, 752);
  p.frame({});
  p.frame(y);
  EXPECT_FALSE(p.in.device(0).held);

  struct row {
    bool left, right, up, down;
    int dx, dy;
  };
  for (const row r : {row{true, false, false, false, -1, 0}, row{false, true, false, false, 1, 0},
                      row{false, false, true, false, 0, -1}, row{false, false, false, true, 0, 1},
                      row{false, false, false, false, 0, 0}}) {
    gamepad_frame f;
    f.pick_left = r.left, f.pick_right = r.right, f.pick_up = r.up, f.pick_down = r.down;
    p.frame(f);
    EXPECT_EQ(p.in.pad_step_x(), r.dx);
    EXPECT_EQ(p.in.pad_step_y(), r.dy);
    EXPECT_EQ(p.in.gamepad_used(), r.dx != 0 || r.dy != 0);
    for (int d = 0; d < k_pointer_devices; ++d) EXPECT_FALSE(p.in.device(d).held);
  }
}

// The real game, headless, entered into the solar system by pressing EXPLORE.
struct game_rig {
  testing::temp_dir dir;
  headless_platform os;
  record_renderer gfx{false};
  game_session s{os, gfx, 7};
  gamepad_map pad;

  // sx, sy: the surround of a filled window, which the controls keep to the edges of.
  explicit game_rig(double sx = 0, double sy = 0) {
    gfx.set_surround(sx, sy);
    pad.set_surround(sx, sy);
    os.set_settings_dir(dir.path);
    os.set_content_dir(find_content_dir(nullptr));
    s.start();
    frames(10);
    frames(2, {}, [](input_state& in) { in.pointer_down(0, 640, 250); });
    frames(1, {}, [](input_state& in) { in.pointer_up(0); });
    for (int i = 0; i < 60 && s.w.screen().name != k_rm_solar_system; ++i) frames(1);
  }
  // `touch` changes the real input at the start of the first frame, as the event pump does.
  void frames(int n, const gamepad_frame& f = {},
              const std::function<void(input_state&)>& touch = {}) {
    for (int i = 0; i < n; ++i) {
      s.input.begin_frame();
      if (touch && i == 0) touch(s.input);
      pad.apply(f, 0, s.input);
      s.run_frame();
    }
  }
  player& ship() { return *s.w.find<player>(); }
};

TEST(gamepad_in_game, the_stick_asks_what_a_full_on_screen_deflection_asks) {
  struct row {
    double sx, sy;
  };
  for (const row dir : {row{0, -1}, row{1, 0}, row{-0.6, 0.8}}) {
    game_rig pad;
    ASSERT_EQ(pad.s.w.screen().name, k_rm_solar_system);
    pad.frames(3, stick(dir.sx, dir.sy));

    game_rig finger;
    finger.frames(1, {}, [](input_state& in) { in.pointer_down(2, k_cx, k_cy); });
    finger.frames(2, {}, [&](input_state& in) {
      in.pointer_move(2, k_cx + 75 * dir.sx, k_cy + 75 * dir.sy);
    });

    EXPECT_NEAR(pad.ship().analog_distance, 75, 1e-9);
    EXPECT_NEAR(pad.ship().speed_delta, finger.ship().speed_delta, 1e-9);
    EXPECT_NEAR(pad.ship().direction_delta, finger.ship().direction_delta, 1e-9);
    EXPECT_NEAR(pad.ship().speed_smooth, finger.ship().speed_smooth, 1e-9);
    EXPECT_NEAR(pad.ship().direction, finger.ship().direction, 1e-9);
  }
}

// In a 16:10 window and in filled ones (a phone, a 4:3 tablet), where the controls keep to the
// window's edges.
TEST(gamepad_in_game, buttons_reach_time_shoot_and_home) {
  for (const auto& [sx, sy] : {std::pair{0.0, 0.0}, std::pair{225.64, 0.0}, std::pair{0.0, 80.0}}) {
    SCOPED_TRACE(::testing::Message() << "surround " << sx << "," << sy);
    game_rig g(sx, sy);
    ASSERT_EQ(g.s.w.screen().name, k_rm_solar_system);
    const double scale = g.s.gs.time_scale;
    gamepad_frame fwd;
    fwd.time_forward = true;
    g.frames(20, fwd);
    EXPECT_GT(g.s.gs.time_scale, scale * 2);
    EXPECT_EQ(g.ship().alarm[1], 150) << "the time-scale panel shows, as with the mouse";
    g.frames(1);

    struct row {
      gamepad_frame f;
      const kind_info& kind;
    };
    gamepad_frame a, b, x;
    a.info = b.enlarge = x.shrink = true;
    for (const row& r : {row{a, bullet_info::static_kind()}, row{b, bullet_enlarge::static_kind()},
                         row{x, bullet_shrink::static_kind()}}) {
      const int before = g.s.w.count_kind(r.kind);
      g.frames(1, r.f);
      g.frames(1);
      EXPECT_EQ(g.s.w.count_kind(r.kind), before + 1) << r.kind.name;
    }
    // The stick drives the joystick where it rests, in the window's lower-left corner.
    const double heading = g.ship().direction;
    g.frames(10, stick(1, 0));
    EXPECT_NE(g.ship().direction, heading);
    g.frames(2);

    gamepad_frame start;
    start.home = true;
    g.frames(1, start);
    g.frames(3);
    EXPECT_EQ(g.s.w.screen().name, k_rm_start);
  }
}

// SDL's own virtual joystick stands in for a plugged-in pad; no display is needed.
TEST(gamepads, hot_plugged_virtual_pad_reaches_the_frame) {
  testing::temp_dir dir;
  headless_platform os;
  gamepads pads(os, dir.path + "gamecontrollerdb.txt");
  auto pump = [&] {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) pads.handle(ev);
  };
  pump();
  const int before = pads.count();
  const int index = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
  pump();
  EXPECT_EQ(pads.count(), before + 1);
  SDL_Joystick* j = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(j, nullptr);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, -32767);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_Y, 1);
  pump();
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 0);  // a tap between two frames
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_UP, 0);
  pump();
  gamepad_frame f = pads.frame();
  EXPECT_NEAR(f.stick_x, -1, 1e-4);
  EXPECT_TRUE(f.info);
  EXPECT_TRUE(f.time_forward);
  EXPECT_TRUE(f.pick_up);
  EXPECT_FALSE(f.pick_down || f.pick_left || f.pick_right);
  EXPECT_TRUE(f.pick_hold);
  f = pads.frame();
  EXPECT_FALSE(f.info) << "a tap is reported once";
  EXPECT_FALSE(f.pick_up) << "a tap is reported once";
  EXPECT_TRUE(f.pick_hold) << "Y is held, not tapped";

  SDL_JoystickDetachVirtual(index);
  pump();
  EXPECT_EQ(pads.count(), before);
  f = pads.frame();
  EXPECT_EQ(f.stick_x, 0);
  EXPECT_FALSE(f.time_forward);
}

TEST(gamepads, a_virtual_pad_flies_the_ship_and_goes_home) {
  game_rig g;
  ASSERT_EQ(g.s.w.screen().name, k_rm_solar_system);
  gamepads pads(g.os, "");
  const int index = SDL_JoystickAttachVirtual(
      SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
  SDL_Joystick* j = SDL_JoystickOpen(index);
  ASSERT_NE(j, nullptr);
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) pads.handle(ev);
      g.frames(1, pads.frame());
    }
  };
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // stick forward
  play(30);
  EXPECT_NEAR(g.ship().speed_delta, 6, 1e-3) << "full forward request";
  EXPECT_GT(g.ship().speed, 1);
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, 0);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_START, 1);
  play(1);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_START, 0);
  play(3);
  EXPECT_EQ(g.s.w.screen().name, k_rm_start);
  SDL_JoystickClose(j);
  SDL_JoystickDetachVirtual(index);
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

std::string mapping_lines(int n, const char* platform) {
  std::string s;
  char line[200];
  for (int i = 0; i < n; ++i) {
    std::snprintf(line, sizeof line,
                  "03000000%08x0000000000000000,Pad %d,a:b0,b:b1,leftx:a0,lefty:a1,platform:%s,\n",
                  i, i, platform);
    s += line;
  }
  return s;
}

TEST(gamepads, mapping_count_is_bounded_for_this_system_only) {
  struct row {
    std::string text;
    bool fits;
  };
  const row rows[] = {
      {mapping_lines(2500, "Linux"), true},
      {mapping_lines(2501, "Linux"), false},
      {mapping_lines(2400, "Linux") + mapping_lines(20000, "Windows"), true},
      {"# comments and blank lines cost nothing\n\n" + mapping_lines(10, "Linux"), true},
      // Lines without a platform field count for every system.
      {[] {
         std::string s;
         for (int i = 0; i < 3000; ++i) s += "garbage,line\n";
         return s;
       }(),
       false},
  };
  for (const row& r : rows) {
    std::string why;
    EXPECT_EQ(gamepads::mappings_fit(r.text, "Linux", why), r.fits) << r.text.substr(0, 60);
    if (!r.fits) {
      EXPECT_NE(why.find("more than 2500 mappings"), std::string::npos) << why;
    }
  }
}

// 40,000 mappings held start-up for 18 s: such a file is left out with one line, at once.
TEST(gamepads, a_huge_mapping_file_does_not_hold_up_the_start) {
  testing::temp_dir dir;
  const std::string path = dir.path + "gamecontrollerdb.txt";
  std::ofstream(path) << mapping_lines(40000, SDL_GetPlatform());
  headless_platform os;
  std::vector<std::string> lines;
  os.console = [&](std::string_view l) { lines.emplace_back(l); };
  const auto t0 = std::chrono::steady_clock::now();
  gamepads pads(os, path);
  const auto took = std::chrono::steady_clock::now() - t0;
  EXPECT_LT(took, std::chrono::milliseconds(500));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("not using " + path), std::string::npos) << lines[0];
}

// On every system: the reason a missing file gives is worded differently on each.
TEST(gamepads, a_missing_mapping_file_gets_no_line_a_folder_one) {
  testing::temp_dir dir;
  for (const std::string& path : {dir.path + "missing", dir.path + "missing/below", dir.path}) {
    headless_platform os;
    std::vector<std::string> lines;
    os.console = [&](std::string_view l) { lines.emplace_back(l); };
    gamepads pads(os, path);
    const bool folder = path == dir.path;
    ASSERT_EQ(lines.size(), folder ? 1u : 0u) << path << ": " << (lines.empty() ? "" : lines[0]);
    if (folder) {
      EXPECT_NE(lines[0].find("not using " + path), std::string::npos) << lines[0];
    }
  }
}

#if !defined(_WIN32)
// FIFOs and device files are POSIX's.
TEST(gamepads, a_mapping_file_that_is_not_a_file_gets_a_line_a_missing_one_none) {
  testing::temp_dir dir;
  const std::string fifo = dir.path + "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/zero"), dir.path + "missing"}) {
    headless_platform os;
    std::vector<std::string> lines;
    os.console = [&](std::string_view l) { lines.emplace_back(l); };
    gamepads pads(os, path);
    const bool missing = path == dir.path + "missing";
    ASSERT_EQ(lines.size(), missing ? 0u : 1u) << path;
    if (!missing) {
      EXPECT_NE(lines[0].find("not using " + path + ": not a regular file"), std::string::npos)
          << lines[0];
    }
  }
}
#endif

}  // namespace
}  // namespace sc
