/*
 * Collects timings in memory while the loop runs and writes them as one table on destruction, so
 * the file is not touched between passes. begin opens a pass, mark charges time to its phases and
 * note describes it, the last two working on the newest pass. With an empty path they all return
 * at once.
 */
#include "app/pacing/frame_log.hpp"

namespace sc {

frame_log::frame_log(const char* path, std::size_t capacity) {
  if (path == nullptr || *path == '\0') return;
  path_ = path;
  passes_.reserve(capacity);
}

void frame_log::begin(double now) {
  if (!on()) return;
  // A pass that had nothing due (the loop polls until a step is) runs on into the next one.
  if (!passes_.empty() && passes_.back().steps == 0 && !passes_.back().prepared) return;
  // The vector stays within its reserved storage, so no reallocation disturbs a measurement.
  if (passes_.size() == passes_.capacity()) return;
  passes_.emplace_back();
  passes_.back().start = now;
  last_ = now;
}

void frame_log::mark(phase p, double now) {
  if (!on() || passes_.empty()) return;
  // Adds, so a phase marked twice in a pass accumulates: with last_ at 10.000, marks at 10.002 and
  // 10.005 charge 0.002 and 0.003.
  passes_.back().spent[p] += now - last_;
  last_ = now;
}

void frame_log::note(int steps, bool presented, bool still, bool prepared, bool in_visit,
                     long lazy_loads, double world_scale) {
  if (!on() || passes_.empty()) return;
  pass& b = passes_.back();
  b.steps = steps;
  b.presented = presented;
  b.still = still;
  b.prepared = prepared;
  b.in_visit = in_visit;
  b.lazy_loads = lazy_loads;
  b.world_scale = world_scale;
}

frame_log::~frame_log() {
  if (!on()) return;
  std::FILE* f = std::fopen(path_.c_str(), "w");
  if (f == nullptr) return;
  std::fprintf(f,
               "start\tevents\thidden_steps\tshown_step\tpresent\tprepare\twait\tsteps\tpresented"
               "\tin_visit\tlazy_loads\tworld_scale\tprepared\tstill\n");
  for (const pass& b : passes_) {
    std::fprintf(f, "%.6f", b.start);
    // Enum order, which must match the header's columns from events to wait.
    for (double s : b.spent) std::fprintf(f, "\t%.6f", s);
    std::fprintf(f, "\t%d\t%d\t%d\t%ld\t%.2f\t%d\t%d\n", b.steps, b.presented ? 1 : 0,
                 b.in_visit ? 1 : 0, b.lazy_loads, b.world_scale, b.prepared ? 1 : 0,
                 b.still ? 1 : 0);
  }
  std::fclose(f);
}

}  // namespace sc
