#include "app/web/web_runner.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/automation/trace_writer.hpp"
#include "app/desktop/screenshots.hpp"
#include "app/desktop/window.hpp"
#include "app/desktop/window_prefs.hpp"
#include "app/pacing/frame_clock.hpp"
#include "app/pacing/frame_steps.hpp"
#include "app/pacing/smooth_frames.hpp"
#include "app/run_options.hpp"
#include "platform/web/picture_download.hpp"
#include "platform/web/web_platform.hpp"
#include "render/gl/gl_api.hpp"
#include "session/game_session.hpp"

namespace sc {

namespace {

// The player's fixed world resolution, kept beside the settings as on the desktop; 0 if none.
double fixed_world_resolution(web_platform& os) {
  const auto prefs = load_window_prefs(os);
  return prefs ? prefs->world_resolution : 0;
}

class web_game {
 public:
  web_game(const cli_options& o, const input_script* script, std::unique_ptr<game_window> window,
           web_platform& os)
      : os_(os),
        window_(std::move(window)),
        session_(os_, window_->gfx(), o.seed),
        steps_(session_, os_, *window_, os_.join(os_.settings_dir(), "gamecontrollerdb.txt"),
               script, trace_, o.frames),
        // WebGL cannot scale a picture up into a multisampled frame: with graphics hardware
        // the world keeps the frame's resolution.
        smooth_(window_->gl(), os_.content_dir(), session_.fps(),
                window_->multisampled() ? 1.0 : fixed_world_resolution(os_)),
        clock_(session_.fps(), 4),
        // Benchmarks ask for one step per animation frame, to time frames as fast as they go.
        unpaced_(EM_ASM_INT({ return Module.scUnpaced ? 1 : 0; }) != 0) {
    if (!o.trace_file.empty()) trace_.open_console();
    // Runs that keep only their last frame (trace checks) rasterise only that one, as the
    // native headless runs do; every frame still runs its draw handlers.
    steps_.rasterise_only_final_frame(EM_ASM_INT({ return Module.scLastFrameOnly ? 1 : 0; }) != 0);
    // A still screen is neither drawn nor copied to the canvas again, which then keeps its
    // picture; "?drawstill" draws every frame, for before-and-after runs.
    window_->gl().skip_still_frames(EM_ASM_INT({ return Module.scDrawStill ? 1 : 0; }) == 0);
    session_.start(o.settings);
  }

  void tick() {
    // Also after the last of `frames`: the page stays open, and its stars must stay stored.
    answer_other_tabs();
    if (finished_) return;
    const double frame_start = emscripten_get_now() / 1000.0;
    // The planet maps come in a second download while the start screen shows; whatever was
    // drawn white before they arrived is read again, and preparing a visit waits for them.
    if (!maps_arrived_ && EM_ASM_INT({ return Module.scMapsArrived ? 1 : 0; }) != 0) {
      maps_arrived_ = true;
      window_->gl().retry_missing_textures();
    }
    pump_events();
    window_->follow_fill();
    if (session_.picture_requested())
      session_.picture_done(offer_picture_download(
          screenshot_file_name(std::time(nullptr)),
          [this](const std::string& p, std::string& e) { return window_->save_png(p, e); }));
    const int due = unpaced_ ? 1 : clock_.advance(frame_start);
    if (unpaced_ && !steps_.finished())
      EM_ASM({ (Module.scStepTimes = Module.scStepTimes || []).push(performance.now()); });
    const int n = steps_.run(
        due, [this] { smooth_.before_step(session_); }, [] {});
    const bool drew = n > 0 && window_->gl().pictures() != shown_;
    if (n > 0 && !unpaced_) pace_still_steps(drew);
    if (drew) {
      shown_ = window_->gl().pictures();
      window_->present();
      // Reading a pixel waits until the frame is drawn, so a benchmark times the drawing too
      // and not only its submission.
      if (unpaced_) {
        unsigned char px[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
      }
      if (!presented_) {
        presented_ = true;
        EM_ASM({
          Module.scFirstFrame = performance.now();
          if (Module.scFirstFrameShown) Module.scFirstFrameShown();
        });
      }
    }
    // The page cannot see when the browser has drawn a frame: what it can measure is its own
    // work and the time since the previous animation frame, which grows when the drawing does.
    const double work = emscripten_get_now() / 1000.0 - frame_start;
    const double since_last = last_frame_ > 0 ? frame_start - last_frame_ : 0;
    last_frame_ = frame_start;
    smooth_.after_pass(session_, n, std::max(work, since_last));
    if (smooth_.may_prepare(maps_arrived_))
      smooth_.prepare(clock_.wait_time(emscripten_get_now() / 1000.0) - 0.004);
    if (os_.take_store_failure()) session_.save_failed();
    show_readings();
    if (steps_.finished()) finish();
  }

  // The page went to the background or is being left: the game sees the app paused, and one
  // step runs now, because a hidden page gets no animation frames to run it in. That step is
  // where the solar-system screen saves the settings.
  void page_hidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    os_.set_page_hidden(hidden);
    if (hidden && !finished_) {
      pump_events();
      steps_.run(1);
      if (steps_.finished()) finish();
    }
    // What that step saved is on its way to storage; what may not arrive before the page goes
    // is also kept where the browser keeps it at once (settings_store.js).
    if (hidden) EM_ASM({ scStore.leaving(); });
    // Time spent hidden is not made up for afterwards.
    clock_.reset();
    last_frame_ = 0;
  }

  void fit_to_page() {
    const double w = EM_ASM_DOUBLE({ return window.innerWidth; });
    const double h = EM_ASM_DOUBLE({ return window.innerHeight; });
    if (w >= 1 && h >= 1)
      SDL_SetWindowSize(window_->sdl(), static_cast<int>(w), static_cast<int>(h));
    window_->handle_resize();
    smooth_.window_resized();
    window_->gl().forget_still_frame();
  }

 private:
  void pump_events() {
    // The page owns fullscreen (F11 and its button); a screenshot key has no folder to use.
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) steps_.handle(ev);
  }

  // Another tab stored a file this tab saves too: save it again, combined with what that tab
  // wrote, so that whatever this tab won since stays in storage even when the two saves
  // crossed. A save that adds nothing writes nothing, so the tabs do not answer each other.
  void answer_other_tabs() {
    if (EM_ASM_INT(
            { return Module.scElsewhere && Object.keys(Module.scElsewhere).length ? 1 : 0; }) == 0)
      return;
    os_.set_skip_unchanged(true);
    for (const char* file : game_session::saved_files())
      if (os_.take_stored_elsewhere(file)) session_.save_again(file);
    os_.set_skip_unchanged(false);
  }

  // For the page and its tests: loads made on first use after preparing (stalls), whether all
  // is prepared and from which frame on, and the world's share of the resolution. Only changes
  // cross over to the page.
  void show_readings() {
    const long lazy = window_->gl().lazy_loads();
    const double scale = window_->gl().world_scale();
    const bool prepared = smooth_.prepared();
    if (lazy == shown_lazy_ && scale == shown_scale_ && prepared == shown_prepared_) return;
    shown_lazy_ = lazy;
    shown_scale_ = scale;
    shown_prepared_ = prepared;
    EM_ASM(
        {
          Module.scLazyLoads = $0;
          Module.scWorldScale = $1;
          if ($2 && !Module.scPrepared) Module.scPreparedFrame = $3;
          Module.scPrepared = !!$2;
        },
        static_cast<double>(lazy), scale, prepared ? 1 : 0, static_cast<double>(steps_.frame()));
  }

  // Animation frames wake the page and the compositor twice a step even when nothing is drawn:
  // while the picture stands still a timer paces the steps, until a step draws again.
  void pace_still_steps(bool drew) {
    still_steps_ = drew ? 0 : still_steps_ + 1;
    const bool by_timer = still_steps_ >= 2;
    if (by_timer == by_timer_) return;
    by_timer_ = by_timer;
    if (by_timer)
      emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT,
                                      static_cast<int>(1000 / session_.fps()));
    else
      emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  }

  void finish() {
    finished_ = true;
    window_->present();
    std::fflush(stdout);
    // The last frame stays on the canvas; tests wait for this flag before reading it.
    EM_ASM({ Module.scFinished = true; });
  }

  web_platform& os_;
  std::unique_ptr<game_window> window_;
  game_session session_;
  trace_writer trace_;
  frame_steps steps_;
  smooth_frames smooth_;
  frame_clock clock_;
  double last_frame_ = 0;
  bool hidden_ = false;
  bool maps_arrived_ = false;
  bool unpaced_;
  bool presented_ = false;
  long shown_ = -1;       // the renderer's pictures() last copied to the canvas
  long still_steps_ = 0;  // passes in a row whose steps drew nothing new
  bool by_timer_ = false;
  bool finished_ = false;
  long shown_lazy_ = -1;
  double shown_scale_ = -1;
  bool shown_prepared_ = false;
};

web_game* g_game = nullptr;

void tick(void*) {
  g_game->tick();
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  g_game->page_hidden(e->hidden != 0);
  return EM_FALSE;
}

const char* on_leave(int, const void*, void*) {
  g_game->page_hidden(true);
  return nullptr;  // no "leave this page?" question
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void sc_page_leaving() {
  if (g_game != nullptr) g_game->page_hidden(true);
}

namespace {

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void*) {
  g_game->fit_to_page();
  return EM_FALSE;
}

}  // namespace

bool start_web_game(const cli_options& o, const input_script* script) {
  // Lives for the whole page; the browser ends the run, never the game.
  static web_platform os;
  // The browser has no rewarded-video service, so the game takes the desktop's branch: the
  // enable-UFOs button enables directly and shows no dimmed caption.
  os.set_os(os_branch::windows);
  os.keep_history = false;
  os.video().keep_history = false;
  os.video().ready = true;
  os.set_settings_dir(web_platform::k_settings_dir);
  os.set_class_link(o.missions_link);
  os.set_content_dir("/content/");
  os.fix_date(o.date);
  // The page's lang parameter, then the browser's languages.
  use_languages(os, o);

  window_options wo;
  wo.headless = false;
  wo.width = o.window_w;
  wo.height = o.window_h;
  wo.title = "Solar Cockpit";
  std::string error;
  auto window = game_window::open(wo, os.content_dir(), error);
  if (!window) {
    std::fprintf(stderr, "solar-cockpit: cannot start WebGL2: %s\n", error.c_str());
    return false;
  }
  os.set_window(window->sdl());
  g_game = new web_game(o, script, std::move(window), os);
  g_game->fit_to_page();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, on_visibility);
  emscripten_set_beforeunload_callback(nullptr, on_leave);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, on_resize);
  // 0: the browser's animation frames pace the calls; the game's clock paces the steps.
  emscripten_set_main_loop_arg(tick, nullptr, 0, EM_FALSE);
  return true;
}

}  // namespace sc
