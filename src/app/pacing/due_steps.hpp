// Runs the logic steps the frame clock says are due. Every step runs all its handlers, the draw
// handlers included, since they change the game's state; only the last step is shown, so only
// that one is rasterised and the ones before it keep the render state and draw nothing. A slow
// frame therefore costs one picture however far behind the clock is, instead of one per step.
#pragma once

#include "render/gl/gl_renderer.hpp"

namespace sc {

template <class Step>
void run_due_steps(gl_renderer& gl, int due, Step&& step) {
  for (int i = 0; i < due; ++i) {
    gl.set_rasterising(i == due - 1);
    step();
  }
  gl.set_rasterising(true);
}

}  // namespace sc
