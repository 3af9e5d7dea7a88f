#include <SDL.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/automation/input_script.hpp"
#include "app/automation/trace_writer.hpp"
#include "app/desktop/screenshots.hpp"
#include "app/desktop/stop_signals.hpp"
#include "app/desktop/window.hpp"
#include "app/desktop/window_prefs.hpp"
#include "app/pacing/frame_clock.hpp"
#include "app/pacing/frame_log.hpp"
#include "app/pacing/frame_steps.hpp"
#include "app/pacing/smooth_frames.hpp"
#include "app/run_options.hpp"
#include "platform/file_io.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "session/game_session.hpp"

namespace sc {

namespace {

double seconds_now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Holds video up for the whole run, so the desktop can be measured before the window opens.
struct video_scope {
  bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  ~video_scope() {
    if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// The game's own icon in the title bar and task switcher; without it the window still opens.
void set_window_icon(SDL_Window* w, const std::string& content_dir) {
  int iw = 0, ih = 0, comp = 0;
  const std::string path = content_dir + "icons/solar-cockpit-64.png";
  std::string bytes, why;
  if (!read_regular_file(path, 1 << 20, bytes, why)) return;
  unsigned char* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &iw, &ih, &comp, 4);
  if (px == nullptr) return;
  if (SDL_Surface* s =
          SDL_CreateRGBSurfaceWithFormatFrom(px, iw, ih, 32, iw * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(w, s);
    SDL_FreeSurface(s);
  }
  stbi_image_free(px);
}

// Without a display SDL falls back to its offscreen driver, and the game would run on with no
// window at all. A driver asked for by name (SDL_VIDEODRIVER, tests) is the player's choice.
bool has_display(bool video_ok) {
  if (!video_ok) return false;
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked != nullptr && asked[0] != '\0') return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
         std::strcmp(driver, "dummy") != 0;
}

}  // namespace

int run_windowed(const cli_options& o, const input_script* script) {
  sdl_platform os;
  os.set_os(o.platform);
  os.keep_history = false;
  os.video().keep_history = false;
  // The desktop has no video service; its enable-UFOs button works directly, so it is not
  // shown dimmed as if it were waiting for a video.
  os.video().ready = o.platform == os_branch::windows;
  use_settings_folder(os, o);
  os.fix_date(o.date);
  if (!use_class_link(os, o)) return 2;
  use_languages(os, o);
  os.set_content_dir(find_content_dir(o));

  video_scope video;
  if (!has_display(video.ok)) {
    std::fprintf(stderr,
                 "solar-cockpit: no display could be opened (DISPLAY or WAYLAND_DISPLAY); "
                 "--headless runs without one\n");
    return 1;
  }
  SDL_Rect usable{0, 0, 0, 0};
  if (video.ok) SDL_GetDisplayUsableBounds(0, &usable);
  const auto saved = load_window_prefs(os);
  const window_prefs start = starting_window(o, saved, usable.w, usable.h);
  // The windowed size survives a run spent in fullscreen.
  window_prefs now = start;

  window_options wo;
  wo.headless = false;
  wo.width = start.width;
  wo.height = start.height;
  wo.fullscreen = start.fullscreen;
  wo.title = "Solar Cockpit";
  std::string error;
  auto window = game_window::open(wo, os.content_dir(), error);
  if (!window) {
    std::fprintf(stderr, "solar-cockpit: cannot open a window: %s\n", error.c_str());
    return 1;
  }
  os.set_window(window->sdl());
  set_window_icon(window->sdl(), os.content_dir());

  game_session s(os, window->gfx(), o.seed);
  // On the phone branches a desktop run plays the simulated rewarded video in the game.
  if (o.platform != os_branch::windows) s.play_videos_in_game(os);
  trace_writer trace;
  if (!o.trace_file.empty() && !trace.open(o.trace_file, error)) {
    std::fprintf(stderr, "solar-cockpit: %s\n", error.c_str());
    return 1;
  }
  frame_steps steps(s, os, *window,
                    os.settings_dir().empty() ? std::string()
                                              : os.join(os.settings_dir(), "gamecontrollerdb.txt"),
                    script, trace, o.frames);
  s.start(o.settings);

  auto toggle_fullscreen = [&] {
    const bool going = !window->fullscreen();
    if (going) SDL_GetWindowSize(window->sdl(), &now.width, &now.height);
    if (window->set_fullscreen(going)) now.fullscreen = going;
    window->sync_size();
  };
  auto screenshot = [&] {
    std::string why;
    const std::string path = take_screenshot(
        os.settings_dir(),
        [&](const std::string& p, std::string& e) { return window->save_png(p, e); }, why);
    os.debug_line(path.empty() ? "screenshot: failed, " + why : "screenshot: " + path);
    // The card has room for the file's name; the console line above has the whole path.
    return path.empty() ? "Not saved: " + why
                        : "Picture saved: " + path.substr(path.find_last_of("/\\") + 1);
  };

  smooth_frames smooth(window->gl(), os.content_dir(), s.fps(), now.world_resolution);
  // A still screen is neither drawn nor shown again; SC_DRAW_STILL=1 draws every frame, for
  // before-and-after runs.
  window->gl().skip_still_frames(std::getenv("SC_DRAW_STILL") == nullptr);
  long shown = -1;
  frame_log log(std::getenv("SC_FRAME_LOG"));
  frame_clock clock(s.fps(), 4);
  bool running = true;
  while (running) {
    log.begin(seconds_now());
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT || ev.type == SDL_APP_TERMINATING) running = false;
      const desktop_key dk = steps.handle(ev);
      if (ev.type == SDL_WINDOWEVENT) {
        const auto we = ev.window.event;
        if (we == SDL_WINDOWEVENT_SIZE_CHANGED) {
          window->handle_resize();
          smooth.window_resized();
        }
        // What the window showed may be gone (uncovered, resized, restored): the next frame
        // is drawn and shown even if it is still.
        if (we == SDL_WINDOWEVENT_EXPOSED || we == SDL_WINDOWEVENT_SIZE_CHANGED ||
            we == SDL_WINDOWEVENT_SHOWN || we == SDL_WINDOWEVENT_RESTORED)
          window->gl().forget_still_frame();
        // Time spent hidden or minimised is not made up for afterwards.
        if (we == SDL_WINDOWEVENT_HIDDEN || we == SDL_WINDOWEVENT_MINIMIZED ||
            we == SDL_WINDOWEVENT_SHOWN || we == SDL_WINDOWEVENT_RESTORED)
          clock.reset();
      }
      if (ev.type == SDL_APP_DIDENTERFOREGROUND || ev.type == SDL_APP_DIDENTERBACKGROUND)
        clock.reset();
      if (dk.action == desktop_key::toggle_fullscreen) toggle_fullscreen();
      if (dk.action == desktop_key::screenshot) screenshot();
      if (dk.action == desktop_key::quit) running = false;
      if (dk.action == desktop_key::home) s.back();
    }
    // The certificate's save button takes the frame last shown, the certificate on it.
    if (s.picture_requested()) s.picture_done(screenshot());
    if (stop_requested()) running = false;
    if (!running) break;
    window->sync_size();
    window->follow_fill();
    const double work_start = seconds_now();
    log.mark(frame_log::events, work_start);
    // The screen a step draws is the one it starts on: the first one moves to the start
    // screen only at its end.
    const bool on_start = s.on_start_screen();
    const int n = steps.run(
        clock.advance(seconds_now()), [&] { smooth.before_step(s); },
        [&] {
          log.mark(window->gl().rasterising() ? frame_log::shown_step : frame_log::hidden_steps,
                   seconds_now());
        });
    if (steps.finished()) running = false;
    const bool present = n > 0 && window->gl().pictures() != shown;
    if (present) {
      window->present();
      shown = window->gl().pictures();
    }
    const double work_end = seconds_now();
    log.mark(frame_log::present, work_end);
    const bool in_visit = smooth.after_pass(s, n, work_end - work_start);
    // Everything a visit draws is prepared at start-up, at once, as soon as the start screen's
    // first picture is shown: in slices over the start screen, a piece that met new driver
    // code (tens of milliseconds on a software renderer) could not be told apart in advance
    // and made a frame late. The player reads the screen meanwhile (it is still, so nothing
    // stops moving); a tap waits for the preparation. The start screen then goes on from that
    // moment, without catching up.
    const bool preparing = present && on_start && !smooth.prepared();
    if (preparing) {
      smooth.prepare_all();
      clock.reset();
    }
    log.mark(frame_log::prepare, seconds_now());
    log.note(n, present, n > 0 && !present, preparing, in_visit, window->gl().lazy_loads(),
             window->gl().world_scale());
    const double wait = clock.wait_time(seconds_now());
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    log.mark(frame_log::wait, seconds_now());
  }
  s.end();
  if (!window->fullscreen() && (SDL_GetWindowFlags(window->sdl()) & SDL_WINDOW_MINIMIZED) == 0)
    SDL_GetWindowSize(window->sdl(), &now.width, &now.height);
  // Only what the player changed is kept; a size given once on the command line is not.
  if (now != start) save_window_prefs(os, now);
  std::string why;
  if (!trace.finish(why)) {
    std::fprintf(stderr, "solar-cockpit: %s\n", why.c_str());
    return 1;
  }
  if (!o.screenshot.empty() && !window->save_png(o.screenshot, why)) {
    std::fprintf(stderr, "solar-cockpit: cannot write the screenshot '%s': %s\n",
                 o.screenshot.c_str(), why.c_str());
    return 1;
  }
  return 0;
}

}  // namespace sc
