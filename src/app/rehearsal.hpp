// Everything a visit draws, loaded and built before the player's first visit: every image
// (decoded, alpha bled, cell map made) and the font, then a throwaway visit played through the
// real renderer into a single pixel, so that shader variants are compiled and the driver has
// built its code for every kind of draw. Run in slices over the start screen's idle time; the
// game's own world, render state and picture are left as they were.
#pragma once

#include <memory>
#include <string>

namespace sc {

class gl_renderer;

class rehearsal {
 public:
  // Makes the font's glyph atlas at once; the rest waits for run().
  rehearsal(gl_renderer& gl, std::string content_dir);
  ~rehearsal();
  rehearsal(const rehearsal&) = delete;
  rehearsal& operator=(const rehearsal&) = delete;

  // Works for about `budget` seconds (at least one piece of work); after the last piece the
  // renderer is marked prepared. Call between frames, before a frame that is rasterised.
  void run(double budget) { run(budget, true); }
  void finish() { run(1e9, false); }
  bool done() const { return done_; }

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
