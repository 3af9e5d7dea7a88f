// Hooks on the GL entry points a frame uses (libepoxy keeps them in writable pointers), so the
// benchmark can tell our own CPU time from the driver's: timed, the hooks add up the time spent
// inside GL; muted, GL is not called at all and what is left of a frame is our code alone.
#pragma once

#include <string>
#include <vector>

namespace sc::bench {

// census: every draw runs alone (the driver finishes before and after it) and is measured.
enum class gl_mode { pass, timed, muted, census };

struct draw_cost {
  double ms = 0;
  unsigned samples = 0;  // that passed the depth and stencil tests
  unsigned texture = 0, program = 0;
  int tex_w = 0, tex_h = 0;
  bool blend = false, depth = false, stencil = false;
  std::string features;  // of the fragment shader
};
std::vector<draw_cost>& census();

// Call once every hooked function has been called at least once (after warm frames): libepoxy
// resolves a function on its first call by overwriting its pointer, which would drop the hook.
void install_gl_hooks();
void set_gl_mode(gl_mode m);
void reset_gl_counters();
double gl_seconds();  // inside GL since the reset, while timed
long gl_calls();      // hooked calls since the reset, in any mode
// The hooked functions that someone has unhooked since (empty when every hook held).
std::string lost_gl_hooks();

}  // namespace sc::bench
