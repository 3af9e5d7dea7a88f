// A benchmark's record of every pass of the window loop: how many logic steps it ran, whether
// it presented or had nothing new to present, and where its time went (events, steps not shown, the
// shown step, the present, preparing ahead, waiting). Switched on by the environment
// (SC_FRAME_LOG=FILE) so that a real window can be measured exactly as shipped; written as
// tab-separated lines when the run ends.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace sc {

class frame_log {
 public:
  enum phase { events, hidden_steps, shown_step, present, prepare, wait, k_phases };
  // Off when `path` is null or empty. Holds up to `capacity` passes, allocated up front.
  explicit frame_log(const char* path, std::size_t capacity = 1 << 16);
  ~frame_log();
  frame_log(const frame_log&) = delete;
  frame_log& operator=(const frame_log&) = delete;

  bool on() const { return !path_.empty(); }
  // Starts a pass at time `now` (seconds).
  void begin(double now);
  // Charges the time since the last mark to `p`.
  void mark(phase p, double now);
  // What the pass did: steps run, a picture presented (or none needed: the frame drew what was
  // shown already, `still`), work done ahead.
  void note(int steps, bool presented, bool still, bool prepared, bool in_visit, long lazy_loads,
            double world_scale);

 private:
  struct pass {
    double start = 0;
    double spent[k_phases] = {};
    int steps = 0;
    bool presented = false, still = false, prepared = false, in_visit = false;
    long lazy_loads = 0;
    double world_scale = 1;
  };
  std::string path_;
  std::vector<pass> passes_;
  double last_ = 0;
};

}  // namespace sc
