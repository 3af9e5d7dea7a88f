// Everything a visit draws, loaded and built before the player's first visit: every image
// (decoded, alpha bled, cell map made) and the font, then a throwaway visit played through the
// real renderer into a single pixel, so that shader variants are compiled and the driver has
// built its code for every kind of draw. Run in slices over the start screen's idle time; the
// game's own world, render state and picture are left as they were.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "render/gl/gl_warmup.hpp"

namespace sc {

class gl_renderer;

class rehearsal {
 public:
  // Makes the font's glyph atlas and builds early_variants() at once; the rest waits for run().
  rehearsal(gl_renderer& gl, std::string content_dir);
  ~rehearsal();
  rehearsal(const rehearsal&) = delete;
  rehearsal& operator=(const rehearsal&) = delete;

  // Works for about `budget` seconds (at least one piece of work); after the last piece the
  // renderer is marked prepared. Call between frames, before a frame that is rasterised.
  void run(double budget) { run(budget, true); }
  void finish() { run(1e9, false); }
  bool done() const { return done_; }
  // The last slice left the driver work to do that the page's clock does not see (a variant
  // compiling, or its own code for a new draw): the next had better wait for a frame.
  bool driver_busy() const { return slice_over_; }

  // The visit's variants whose linking alone takes a software driver far longer than a frame
  // (SwiftShader in a browser: lit, textured, clear texels discarded, the solar system's Sun
  // and two directional lights written out, 40 to 280 ms): built before the first frame.
  static std::span<const gl::early_variant> early_variants();

 private:
  struct visit;
  // `may_wait`: a shader variant being built by the driver may be left for a later slice.
  void run(double budget, bool may_wait);
  bool step(bool may_wait);  // false once nothing is left
  bool slice_over_ = false;  // the driver was given work to do before the next piece
  gl_renderer& gl_;
  std::string content_dir_;
  std::size_t next_sprite_ = 0;
  long frame_ = 0;
  std::unique_ptr<visit> visit_;
  bool done_ = false;
};

}  // namespace sc
