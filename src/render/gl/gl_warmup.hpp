// Shader variants met in a rehearsed frame are not built on the spot: a software driver spends
// tens of milliseconds on each (compiling and linking, then building its own code at the first
// draw), and a frame meeting several at once is a stall however small its fill. Such a draw is
// left out and kept, with what it needs of its frame; its variant is built as a piece of work
// of its own, and the kept draw is played again later in a frame of its own.
// The driver's own code is built per variant and fixed state (blending, depth, culling,
// stencil, sampler, primitive): SwiftShader in a browser spends 10 to 22 ms on a variant's
// first draw and a few on each new state of one drawn before, in its own process, where the
// page's clock never sees it. So a rehearsed frame draws little that is new (a variant's first
// draw, or two new states), a kept draw is played with the state it was met in, and a piece
// that drew something new ends its slice. Out of rehearsal a draw never waits.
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
#include "render/gl/gl_shaders.hpp"
#include "render/gl/gl_vertex.hpp"

namespace sc::gl {

// What a rehearsed frame may make the driver build: a variant's first draw counts 2, a new
// state of a variant drawn before 1.
inline constexpr int k_driver_work_per_rehearsed_frame = 2;

// How a draw meets the stencil: not at all, tested (masked), or writing it with no colour.
enum class stencil_use : std::uint8_t { off, tested, stamped };

// The stencil's masks as a draw meets them: a software driver builds code for each pair, so a
// rehearsed draw must meet the ones of the frame it stands for.
struct stencil_masks {
  std::uint8_t value = 0xff, write = 0xff;
};

// A draw's variant and the fixed state the driver builds its code for; `texture_shape` as
// texture_cache::shape gives it.
std::uint64_t draw_state_key(const draw_command& c, stencil_use stencil, stencil_masks masks,
                             std::uint8_t texture_shape);

// A draw left out, its references into the frame made its own.
struct kept_draw {
  draw_command command;  // `first`, `space` and `lights` refer to the fields below
  std::vector<vertex> stream;
  glm::mat4 space{1.0f};
  light_set lights;
  std::uint64_t state = 0;  // draw_state_key
  stencil_use stencil = stencil_use::off;
  stencil_masks masks;
};

// A variant named ahead of its first draw.
struct early_variant {
  shader_key key;
  light_signature lights;
};

enum class build_step {
  none,     // no variant waits to be built
  built,    // one was built (or found unneeded)
  started,  // one was started: give the driver time before asking for it
  waiting,  // the one started is not done yet
};

struct warmup_state {
  std::deque<int> pending;            // key indices waiting to be built, in the order first met
  std::deque<kept_draw> kept;         // one per state, in the order first met
  std::vector<std::uint8_t> drawn;    // by program slot: drawn at least once
  std::vector<std::uint64_t> states;  // draw_state_key of every draw so far, sorted
  long new_states = 0;                // draws of a state for the first time
  long frame = -1;                    // the frame whose driver work `work` counts
  int work = 0;
  int in_flight = -1;  // the key index being compiled and linked, its program object below
  GLuint in_flight_id = 0;
  int can_poll = -1;  // whether the driver says if a link is done without waiting; -1 unknown
};

}  // namespace sc::gl
