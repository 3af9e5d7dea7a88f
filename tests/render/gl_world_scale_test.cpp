// The 3D world drawn at a lower resolution and scaled up: the overlays over it stay exactly as
// sharp as at full resolution, except an opaque frame laid straight over the world (the
// cockpit), which is filled at the world's resolution with it.
#include <gtest/gtest.h>

#include "gl_fixture.hpp"

namespace sc::test {
namespace {

enum class first_overlay { none, translucent, opaque_frame };

// A red and blue ball ahead, then HUD images: one over the world in the world pass (after its
// depth clear) unless there is none, one in the GUI pass.
void scene(renderer& r, first_overlay first) {
  r.begin_frame();
  r.begin_pass(render_pass::world);
  r.set_3d(true);
  r.set_projection({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
  r.ellipsoid({9, -1, -1}, {11, 1, 1}, {&k_halves, 0}, 1, 1, 24);
  if (first != first_overlay::none) {
    r.set_3d(false);
    r.set_projection_ortho(0, 0, 1280, 800, 0);
    r.image(k_quads, 0, 100, 100, 8, 8, 0, colours::white,
            first == first_overlay::opaque_frame ? 1 : 0.6);
  }
  r.begin_pass(render_pass::gui);
  // Translucent, so that it is not taken for an overlay whose opaque cells end the world.
  r.image(k_quads, 0, 1100, 100, 8, 8, 0, colours::white, 0.6);
  r.end_frame();
}

TEST_F(gl_probe, a_smaller_world_leaves_the_overlays_sharp) {
  for (const first_overlay first :
       {first_overlay::none, first_overlay::translucent, first_overlay::opaque_frame}) {
    const bool frame = first == first_overlay::opaque_frame;
    scene(gfx(), first);
    grab("world_full");
    const std::vector<std::uint8_t> full = pixels_;
    for (const double s : {0.5, 0.72}) {
      gfx().set_world_scale(s);
      scene(gfx(), first);
      gfx().set_world_scale(1);
      grab("world_scaled");
      ASSERT_EQ(pixels_.size(), full.size());
      long world_off = 0, overlay_off = 0, frame_off = 0;
      for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
          const std::size_t i = (static_cast<std::size_t>(y) * w_ + x) * 3;
          const bool off = pixels_[i] != full[i] || pixels_[i + 1] != full[i + 1] ||
                           pixels_[i + 2] != full[i + 2];
          // The two images cover 64 x 64 of the screen at (100, 100) and (1100, 100).
          const double sx = x * 1280.0 / w_, sy = y * 800.0 / h_;
          const bool top = sy >= 100 && sy < 164;
          if (top && sx >= 100 && sx < 164)
            (frame ? frame_off : overlay_off) += off;
          else if (top && sx >= 1100 && sx < 1164)
            overlay_off += off;
          else
            world_off += off;
        }
      EXPECT_EQ(overlay_off, 0) << s;
      if (frame) {
        EXPECT_GT(frame_off, 0) << s;  // filled coarser, with the world
      }
      EXPECT_GT(world_off, 0) << s;  // the ball's edges were drawn coarser and filtered up
      EXPECT_EQ(at(600, 400), (std::array<int, 3>{255, 0, 0})) << s;
      EXPECT_EQ(at(680, 400), (std::array<int, 3>{0, 0, 255})) << s;
    }
  }
}

}  // namespace
}  // namespace sc::test
