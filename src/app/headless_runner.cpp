#include <cstdio>
#include <memory>

#include "app/automation/input_script.hpp"
#include "app/automation/trace_writer.hpp"
#include "app/desktop/stop_signals.hpp"
#include "app/desktop/window.hpp"
#include "app/run_options.hpp"
#include "platform/headless_platform.hpp"
#include "render/gl/gl_renderer.hpp"
#include "render/record/record_renderer.hpp"
#include "session/game_session.hpp"

namespace sc {

int run_headless(const cli_options& o, const input_script* script) {
  headless_platform os;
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

  // Without a screenshot nothing is rasterised: the recording backend runs every draw handler
  // (they change state) and keeps nothing.
  std::unique_ptr<game_window> window;
  record_renderer recorder(false);
  renderer* gfx = &recorder;
  if (!o.screenshot.empty()) {
    std::string error;
    window_options wo;
    wo.headless = true;
    wo.width = o.window_w;
    wo.height = o.window_h;
    wo.title = "Solar Cockpit";
    window = game_window::open(wo, os.content_dir(), error);
    if (!window) {
      std::fprintf(stderr, "solar-cockpit: cannot render offscreen: %s\n", error.c_str());
      return 1;
    }
    gfx = &window->gfx();
  }

  game_session s(os, *gfx, o.seed);
  trace_writer trace;
  if (!o.trace_file.empty()) {
    std::string error;
    if (!trace.open(o.trace_file, error)) {
      std::fprintf(stderr, "solar-cockpit: %s\n", error.c_str());
      return 1;
    }
  }
  s.start(o.settings);
  const long frames = o.frames.value_or(300);
  std::size_t next = 0;
  for (long f = 0; f < frames && !stop_requested(); ++f) {
    s.input.begin_frame();
    while (script != nullptr && next < script->events.size() && script->events[next].frame <= f)
      apply_script_event(s, script->events[next++], &os);
    s.lifecycle_checked();
    // Every frame runs its draw handlers (they change state); only the one the screenshot keeps
    // needs its pixels, and each frame starts from a cleared screen.
    if (window) {
      window->follow_fill();
      window->gl().set_rasterising(f == frames - 1);
    }
    s.run_frame();
    trace.write(s, f);
    if (window) window->present();
  }
  s.end();
  std::string why;
  if (!trace.finish(why)) {
    std::fprintf(stderr, "solar-cockpit: %s\n", why.c_str());
    return 1;
  }
  if (window && !window->save_png(o.screenshot, why)) {
    std::fprintf(stderr, "solar-cockpit: cannot write the screenshot '%s': %s\n",
                 o.screenshot.c_str(), why.c_str());
    return 1;
  }
  return 0;
}

}  // namespace sc
