// What the desktop adds around the game: the letterboxed pointer mapping, the fullscreen and
// screenshot keys, the remembered window, screenshot names and where the content is found.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "app/cli.hpp"
#include "app/desktop/desktop_keys.hpp"
#include "app/desktop/letterbox.hpp"
#include "app/desktop/screenshots.hpp"
#include "app/desktop/window_prefs.hpp"
#include "app/run_options.hpp"
#include "platform/headless_platform.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

TEST(letterbox, window_points_map_to_the_screen_at_any_size) {
  struct row {
    int ww, wh;
    double left, top, width;  // where the 1280x800 frame lands in the window
  };
  const row rows[] = {
      {1280, 800, 0, 0, 1280},      {2560, 1600, 0, 0, 2560},  // same shape, any scale
      {800, 800, 0, 150, 800},                                 // bars above and below
      {1920, 800, 320, 0, 1280},                               // bars left and right
      {1366, 768, 68.6, 0, 1228.8},                            // a laptop's odd shape
  };
  for (const row& r : rows) {
    const double h = r.width * 800 / 1280;
    const glm::dvec2 tl = window_to_screen(r.left, r.top, r.ww, r.wh);
    const glm::dvec2 br = window_to_screen(r.left + r.width, r.top + h, r.ww, r.wh);
    const glm::dvec2 mid = window_to_screen(r.ww / 2.0, r.wh / 2.0, r.ww, r.wh);
    EXPECT_NEAR(tl.x, 0, 1e-9) << r.ww << "x" << r.wh;
    EXPECT_NEAR(tl.y, 0, 1e-9) << r.ww << "x" << r.wh;
    EXPECT_NEAR(br.x, 1280, 1e-9) << r.ww << "x" << r.wh;
    EXPECT_NEAR(br.y, 800, 1e-9) << r.ww << "x" << r.wh;
    EXPECT_NEAR(mid.x, 640, 1e-9);
    EXPECT_NEAR(mid.y, 400, 1e-9);
    // The corner of the window lies on a bar (or the frame's corner): never inside the screen.
    const glm::dvec2 corner = window_to_screen(0.5, 0.5, r.ww, r.wh);
    if (r.left > 0) {
      EXPECT_LT(corner.x, 0);
    }
    if (r.top > 0) {
      EXPECT_LT(corner.y, 0);
    }
  }
  // The frame in drawable pixels of a 2x display is the same frame at twice the size.
  const letterbox pts = fit_letterbox(1920, 800), px = fit_letterbox(3840, 1600);
  EXPECT_DOUBLE_EQ(px.x, 2 * pts.x);
  EXPECT_DOUBLE_EQ(px.w, 2 * pts.w);
}

// Filled, the bars become the surround: the window's edges in screen units, where a window
// point maps to exactly as the letterbox maps it.
TEST(letterbox, the_surround_is_where_the_bars_would_be) {
  struct row {
    double ww, wh;  // window points
    double sx, sy;  // surround, screen units
  };
  const row rows[] = {
      {1280, 800, 0, 0},  {2560, 1600, 0, 0},  {844, 390, 225.641, 0},
      {1024, 768, 0, 80}, {1920, 800, 320, 0}, {600, 800, 0, 453.333},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.ww << "x" << r.wh);
    const glm::dvec2 s = window_surround(r.ww, r.wh);
    EXPECT_NEAR(s.x, r.sx, 1e-3);
    EXPECT_NEAR(s.y, r.sy, 1e-3);
    const glm::dvec2 corner = window_to_screen(0, 0, r.ww, r.wh);
    EXPECT_NEAR(corner.x, -s.x, 1e-9);
    EXPECT_NEAR(corner.y, -s.y, 1e-9);
    const glm::dvec2 far = window_to_screen(r.ww, r.wh, r.ww, r.wh);
    EXPECT_NEAR(far.x, 1280 + s.x, 1e-9);
    EXPECT_NEAR(far.y, 800 + s.y, 1e-9);
  }
}

SDL_Event key_event(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

TEST(desktop_keys, fullscreen_and_screenshot_keys) {
  struct row {
    SDL_Event ev;
    desktop_key::action_kind action;
    bool swallow;
    const char* what;
  };
  const row rows[] = {
      {key_event(SDL_KEYDOWN, SDLK_F11), desktop_key::toggle_fullscreen, true, "F11"},
      {key_event(SDL_KEYDOWN, SDLK_F11, 0, 1), desktop_key::none, true, "F11 repeat"},
      {key_event(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), desktop_key::toggle_fullscreen, true,
       "Alt+Enter"},
      {key_event(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT), desktop_key::toggle_fullscreen, true,
       "AltGr+keypad Enter"},
      {key_event(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 1), desktop_key::none, true,
       "Alt+Enter repeat"},
      {key_event(SDL_KEYDOWN, SDLK_RETURN), desktop_key::none, false, "Enter is the game's"},
      {key_event(SDL_KEYUP, SDLK_RETURN, KMOD_LALT), desktop_key::none, false,
       "Enter's release goes to the game"},
      {key_event(SDL_KEYDOWN, SDLK_F12), desktop_key::none, true, "F12 press"},
      {key_event(SDL_KEYUP, SDLK_F12), desktop_key::screenshot, true, "F12 release"},
      {key_event(SDL_KEYUP, SDLK_PRINTSCREEN), desktop_key::screenshot, true, "PrintScreen"},
      {key_event(SDL_KEYDOWN, SDLK_z), desktop_key::none, false, "Z"},
      {key_event(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL), desktop_key::quit, true, "Ctrl+Q"},
      {key_event(SDL_KEYDOWN, SDLK_q, KMOD_RCTRL, 1), desktop_key::none, true, "Ctrl+Q repeat"},
      {key_event(SDL_KEYUP, SDLK_q, KMOD_LCTRL), desktop_key::none, true, "Ctrl+Q release"},
      {key_event(SDL_KEYDOWN, SDLK_q), desktop_key::none, false, "Q is the game's tour"},
      {key_event(SDL_KEYDOWN, SDLK_ESCAPE), desktop_key::home, true, "Escape"},
      {key_event(SDL_KEYDOWN, SDLK_ESCAPE, 0, 1), desktop_key::none, true, "Escape repeat"},
  };
  for (const row& r : rows) {
    const desktop_key k = desktop_key_action(r.ev);
    EXPECT_EQ(k.action, r.action) << r.what;
    EXPECT_EQ(k.swallow, r.swallow) << r.what;
  }
}

TEST(window_prefs, parses_only_usable_windows) {
  EXPECT_EQ(parse_window_prefs(R"({"width":1600,"height":900,"fullscreen":true})"),
            (window_prefs{1600, 900, true}));
  EXPECT_EQ(parse_window_prefs(R"({"height":700,"width":900})"), (window_prefs{900, 700, false}));
  for (const char* bad : {"", "{", "[]", R"({"width":1600})", R"({"width":"1600","height":900})",
                          R"({"width":100,"height":900})", R"({"width":1600,"height":90000})",
                          R"({"width":1e3,"height":900})", R"({"width":-5,"height":900})",
                          R"({"width":1600,"height":900,"fullscreen":1})"})
    EXPECT_FALSE(parse_window_prefs(bad)) << bad;
  const window_prefs p{1234, 567, true};
  EXPECT_EQ(parse_window_prefs(format_window_prefs(p)), p);
  // A window dragged to nothing or grown past any display is saved at a size that loads again.
  struct row {
    window_prefs saved, loaded;
  };
  const row rows[] = {{{1, 1, false}, {160, 100, false}},
                      {{32767, 32767, true}, {16384, 16384, true}},
                      {{-5, 90000, false}, {160, 16384, false}}};
  for (const row& r : rows)
    EXPECT_EQ(parse_window_prefs(format_window_prefs(r.saved)), r.loaded) << r.saved.width;
}

TEST(letterbox, a_frame_larger_than_the_driver_holds_is_capped_in_shape) {
  struct row {
    double w, h;
    int max_side;
    double max_pixels;
    int cw, ch;
  };
  const row rows[] = {
      {1280, 800, 16384, 0, 1280, 800},                  // fits: unchanged
      {32767, 20479, 16384, 0, 16384, 10239},            // capped by the driver's side
      {32767, 20479, 16384, 4096.0 * 2560, 4096, 2559},  // and by the pixel budget
      {800, 32767, 8192, 0, 200, 8192},                  // a tall window: the height caps
      {0, 0, 0, 0, 1, 1},                                // nothing yet: one pixel, never zero
  };
  for (const row& r : rows) {
    const frame_size f = cap_frame(r.w, r.h, r.max_side, r.max_pixels);
    EXPECT_EQ(f.w, r.cw) << r.w << "x" << r.h;
    EXPECT_EQ(f.h, r.ch) << r.w << "x" << r.h;
    EXPECT_LE(f.w, r.max_side > 0 ? r.max_side : f.w);
    EXPECT_LE(f.h, r.max_side > 0 ? r.max_side : f.h);
  }
}

TEST(letterbox, a_software_renderer_draws_about_1280x800_pixels_and_never_under_one_a_point) {
  struct row {
    double w, h, device, want;  // the letterboxed screen in points, the display's ratio
  };
  const row rows[] = {
      {624, 390, 3, 2.0513},  // a phone held sideways: 1280x800 pixels, the browser scales
      {624, 390, 1.5, 1.5},   // fewer than it could afford: the display's own
      {1280, 800, 1, 1},      // the shipped size: unchanged
      {1280, 800, 2, 1},      // a large screen at two a point: one a point is enough
      {1920, 1200, 1, 1},     // larger than affordable, but never under a point's pixel
      {0, 0, 3, 3},           // nothing yet
  };
  for (const row& r : rows) {
    const double got = affordable_pixel_ratio(r.w, r.h, r.device);
    EXPECT_NEAR(got, r.want, 1e-4) << r.w << "x" << r.h << " at " << r.device;
    EXPECT_LE(r.w * got * r.h * got, std::max(1280.0 * 800.0, r.w * r.h) + 1);
  }
}

TEST(window_prefs, command_line_beats_the_remembered_window_which_beats_defaults) {
  std::string err;
  auto opts = [&](std::vector<std::string> a) {
    a.insert(a.begin(), "solar-cockpit");
    return *parse_cli(a, err);
  };
  const window_prefs saved{1600, 1000, true};
  struct row {
    std::vector<std::string> args;
    std::optional<window_prefs> saved;
    int max_w, max_h;
    window_prefs want;
  };
  const row rows[] = {
      {{}, std::nullopt, 0, 0, {1280, 800, false}},
      {{}, saved, 0, 0, saved},
      {{"--windowed"}, saved, 0, 0, {1600, 1000, false}},
      {{"--window", "800x600"}, saved, 0, 0, {800, 600, true}},
      {{"--fullscreen"}, std::nullopt, 0, 0, {1280, 800, true}},
      {{}, saved, 1280, 720, {1152, 720, true}},  // shrinks to the desktop, same shape
      {{"--window", "3000x2000"}, saved, 1280, 720, {3000, 2000, true}},  // asked for: as asked
  };
  for (const row& r : rows)
    EXPECT_EQ(starting_window(opts(r.args), r.saved, r.max_w, r.max_h), r.want);
}

TEST(window_prefs, live_beside_the_settings_and_leave_them_alone) {
  testing::temp_dir dir;
  std::vector<std::string> log;
  headless_platform os;
  os.console = [&](std::string_view l) { log.emplace_back(l); };
  os.set_settings_dir(dir.path);
  EXPECT_FALSE(load_window_prefs(os)) << "no file yet";
  EXPECT_TRUE(log.empty());
  ASSERT_TRUE(save_window_prefs(os, {1500, 900, false}));
  EXPECT_EQ(load_window_prefs(os), (window_prefs{1500, 900, false}));
  struct stat st {};
  EXPECT_NE(::stat((dir.path + "planet.txt").c_str(), &st), 0) << "the game's settings untouched";

  std::ofstream(dir.path + "window.json") << "{\"width\":";
  EXPECT_FALSE(load_window_prefs(os));
  EXPECT_EQ(log.size(), 1u) << "a broken file is reported once";

  os.set_settings_dir(dir.path + "missing/");
  EXPECT_FALSE(save_window_prefs(os, {1500, 900, false}));
  EXPECT_EQ(log.size(), 2u);
}

TEST(screenshots, timestamped_names_never_overwrite) {
  std::set<std::string> taken;
  auto exists = [&](const std::string& p) { return taken.count(p) > 0; };
  const std::time_t t = 1700000000;
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string first = screenshot_path("/u/", t, exists);
  EXPECT_EQ(first, std::string("/u/screenshots/solar-cockpit-") + stamp + ".png");
  // The browser's download carries the same name as the desktop's file.
  EXPECT_EQ("/u/screenshots/" + screenshot_file_name(t), first);
  taken.insert(first);
  const std::string second = screenshot_path("/u/", t, exists);
  EXPECT_EQ(second, std::string("/u/screenshots/solar-cockpit-") + stamp + "-2.png");
  taken.insert(second);
  EXPECT_NE(screenshot_path("/u/", t, exists), second);

  testing::temp_dir dir;
  std::string written;
  std::string why;
  const std::string p = take_screenshot(
      dir.path,
      [&](const std::string& path, std::string&) {
        written = path;
        return static_cast<bool>(std::ofstream(path) << "png");
      },
      why);
  EXPECT_EQ(p, written);
  EXPECT_EQ(p.rfind(dir.path + "screenshots/solar-cockpit-", 0), 0u) << p;
  auto ok = [](const std::string&, std::string&) { return true; };
  EXPECT_TRUE(take_screenshot(dir.path + "missing/", ok, why).empty());
  EXPECT_NE(why.find("No such file"), std::string::npos) << why;
  EXPECT_TRUE(take_screenshot("", ok, why).empty()) << "no per-user folder, no screenshot";
}

void make_content(const std::string& dir) {
  std::filesystem::create_directories(dir + "/images");
}

TEST(content_dir, searched_in_order_and_never_in_a_build_tree_from_outside) {
  testing::temp_dir t;
  const std::string root = t.path;
  const std::string data = root + "data", env = root + "env", exe = root + "prefix/bin/";
  const std::string beside = exe + "content", share = root + "prefix/share/solar-cockpit";
  const std::string build = root + "build", built = build + "/content";
  for (const std::string& d : {data, env, beside, share, built}) make_content(d);

  EXPECT_EQ(pick_content_dir(data, env, exe, build, built), data + "/");
  EXPECT_EQ(pick_content_dir(root + "settings-only", env, exe, build, built), env + "/");
  EXPECT_EQ(pick_content_dir("", "", exe, build, built), beside + "/");
  std::filesystem::remove_all(beside);
  EXPECT_EQ(pick_content_dir("", "", exe, build, built), exe + "../share/solar-cockpit/");
  std::filesystem::remove_all(share);
  EXPECT_EQ(pick_content_dir("", "", exe, build, built), exe + "../share/solar-cockpit/")
      << "an installed binary names its own place even when that is empty";
  EXPECT_EQ(pick_content_dir("", "", build + "/src/app/", build, built), built + "/");
}

}  // namespace
}  // namespace sc
