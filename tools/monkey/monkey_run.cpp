#include "monkey_run.hpp"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/run_options.hpp"
#include "monkey_input.hpp"
#include "monkey_watch.hpp"
#include "platform/headless_platform.hpp"
#include "platform/temp_folder.hpp"
#include "render/record/record_renderer.hpp"
#include "run_digest.hpp"
#include "session/game_session.hpp"

namespace sc {

namespace {

const char* branch_name(os_branch b) {
  switch (b) {
    case os_branch::android:
      return "android";
    case os_branch::ios:
      return "ios";
    case os_branch::windows:
      break;
  }
  return "windows";
}

void report(std::FILE* out, long frame, const std::string& screen, const monkey_watch& watch) {
  if (out == nullptr) return;
  const census& c = watch.now();
  std::fprintf(out, "frame %ld %s: entities %d tweens %d ufos %d trails %d bullets %d\n", frame,
               screen.c_str(), c.entities, c.tweens, c.ufos, c.trails, c.bullets);
  std::fflush(out);
}

// A folder of our own unless one was given.
struct data_folder {
  explicit data_folder(const std::string& given) : path(given) {
    if (!path.empty()) return;
    path = make_temp_folder("solar-monkey");
    owned = !path.empty();
  }
  ~data_folder() {
    std::error_code ec;
    if (owned) std::filesystem::remove_all(path, ec);
  }
  std::string path;
  bool owned = false;
};

}  // namespace

monkey_result run_monkey(const monkey_options& o, std::FILE* out) {
  monkey_result res;
  data_folder data(o.data_dir);
  headless_platform os;
  os.set_os(o.branch);
  os.set_settings_dir(data.path);
  os.set_content_dir(find_content_dir(nullptr));
  os.console = [&](std::string_view line) {
    ++res.console_lines;
    if (o.verbose && out != nullptr)
      std::fprintf(out, "console: %.*s\n", static_cast<int>(line.size()), line.data());
  };
  record_renderer recorder(false);
  game_session s(os, recorder, o.seed);
  monkey_input input(o.seed, o.branch);
  monkey_watch watch;
  run_digest digest;
  std::vector<script_event> events;
  events.reserve(32);

  if (out != nullptr) {
    std::fprintf(out, "solar-monkey: seed %llu, %ld frames, platform %s\n",
                 static_cast<unsigned long long>(o.seed), o.frames, branch_name(o.branch));
    std::fflush(out);
  }
  s.start();
  for (long f = 0; f < o.frames; ++f) {
    s.input.begin_frame();
    events.clear();
    input.events_for(f, s.w.screen().name, events);
    for (const script_event& ev : events) apply_script_event(s, ev, &os);
    s.run_frame();
    res.frames_run = f + 1;
    // The headless platform keeps what it was asked to show; a soak must not pile it up.
    os.modals.clear();
    os.async_messages.clear();
    os.sounds.clear();
    os.video().shown.clear();

    if (std::string broken = watch.observe(s.w, s.gs); !broken.empty()) {
      res.findings = 1;
      res.finding = "frame " + std::to_string(f) + ": " + broken;
      if (out != nullptr)
        std::fprintf(out, "FINDING at frame %ld (seed %llu): %s\n", f,
                     static_cast<unsigned long long>(o.seed), broken.c_str());
      break;
    }
    if ((f + 1) % 30 == 0) digest.add_frame(s.w, s.gs, f);
    if (o.report_every > 0 && (f + 1) % o.report_every == 0)
      report(out, f + 1, s.w.screen().name, watch);
  }
  res.digest = digest.hex();
  res.screen_moves = watch.screen_moves();
  res.solar_visits = watch.visits_to_solar_system();
  res.most_entities = watch.most().entities;
  res.most_tweens = watch.most().tweens;
  res.most_ufos = watch.most().ufos;
  if (out != nullptr) {
    if (o.report_every <= 0 || res.frames_run % o.report_every != 0 || res.findings != 0)
      report(out, res.frames_run, s.w.screen().name, watch);
    std::fprintf(out,
                 "done: %ld frames, seed %llu, findings %d, screen moves %ld, solar-system visits "
                 "%ld, most entities %d, most tweens %d, most ufos %d, console lines %ld, "
                 "digest %s\n",
                 res.frames_run, static_cast<unsigned long long>(o.seed), res.findings,
                 res.screen_moves, res.solar_visits, res.most_entities, res.most_tweens,
                 res.most_ufos, res.console_lines, res.digest.c_str());
    std::fflush(out);
  }
  return res;
}

}  // namespace sc
