// Shader variants met in a rehearsed frame are not built on the spot: a software driver spends
// tens of milliseconds on each (compiling and linking, then building its own code at the first
// draw), and a frame meeting several at once is a stall however small its fill. Such a draw is
// left out and kept, with what it needs of its frame; its variant is built as a piece of work
// of its own, and the kept draw is played again later in a frame of its own. In each rehearsed
// frame only one variant is drawn for the first time. Out of rehearsal a draw never waits.
// A variant's compiling and linking are issued in one piece and its outcome asked for in a
// later one, so that a browser compiles in its own process meanwhile; where it can say whether
// it is done without waiting (KHR_parallel_shader_compile), the outcome waits until it is.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "render/gl/gl_api.hpp"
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

enum class build_step {
  none,     // no variant waits to be built
  built,    // one was built (or found unneeded)
  started,  // one was started: give the driver time before asking for it
  waiting,  // the one started is not done yet
};

struct warmup_state {
  std::deque<int> pending;          // key indices waiting to be built, in the order first met
  std::deque<kept_draw> kept;       // one per variant, in the order first met
  std::vector<std::uint8_t> drawn;  // by program slot: drawn at least once
  long frame = -1;                  // the frame whose first draws `first_draws` counts
  int first_draws = 0;
  int in_flight = -1;  // the key index being compiled and linked, its program object below
  GLuint in_flight_id = 0;
  int can_poll = -1;  // whether the driver says if a link is done without waiting; -1 unknown
};

}  // namespace sc::gl
