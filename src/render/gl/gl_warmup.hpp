// Shader variants met in a rehearsed frame are not built on the spot: a software driver spends
// tens of milliseconds on each (compiling and linking, then building its own code at the first
// draw), and a frame meeting several at once is a stall however small its fill. Such a draw is
// left out and kept, with what it needs of its frame; its variant is built as a piece of work
// of its own, and the kept draw is played again later in a frame of its own. In each rehearsed
// frame only one variant is drawn for the first time. Out of rehearsal a draw never waits.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl/gl_commands.hpp"
#include "render/gl/gl_vertex.hpp"

namespace sc::gl {

inline constexpr int k_first_draws_per_rehearsed_frame = 1;

// A draw left out, its references into the frame made its own.
struct kept_draw {
  draw_command command;  // `first`, `space` and `lights` refer to the fields below
  std::vector<vertex> stream;
  glm::mat4 space{1.0f};
  light_set lights;
};

struct warmup_state {
  std::deque<int> pending;          // key indices waiting to be built, in the order first met
  std::deque<kept_draw> kept;       // one per variant, in the order first met
  std::vector<std::uint8_t> drawn;  // by program slot: drawn at least once
  long frame = -1;                  // the frame whose first draws `first_draws` counts
  int first_draws = 0;
};

}  // namespace sc::gl
