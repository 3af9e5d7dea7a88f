// The heaviest solar-system frame, taken from the real game: the game runs with UFOs on,
// through the recording backend, with the ship, the bodies and the UFOs placed so that
// everything is in view at once, and consecutive frames of its draw calls are kept so that
// any renderer can be fed exactly the same frames.
#pragma once

#include <string>
#include <vector>

#include "render/record/record_renderer.hpp"

namespace sc::bench {

struct captured_call {
  draw_call call;
  const sprite_info* sprite = nullptr;  // the recorded texture name, resolved once
};
using captured_frame = std::vector<captured_call>;

// `count` consecutive frames of the heavy scene, after the trails have grown to full length.
// Not `heavy`: the same moment of an ordinary visit instead, the ship where it starts and the
// game's own five UFOs wherever they fly. Empty with a message when the game does not get there.
std::vector<captured_frame> capture_frames(int count, bool heavy, const std::string& content_dir,
                                           std::string& error);

// Draws one captured frame: every call runs under the render state it was recorded with.
void replay(renderer& r, const captured_frame& frame);

// What a captured frame holds, for the report.
struct frame_summary {
  int ellipsoids = 0, cylinders = 0, quads = 0, strips = 0, images = 0, texts = 0;
  int labels = 0;  // walls textured with the label image set
};
frame_summary summarise(const captured_frame& frame);

}  // namespace sc::bench
