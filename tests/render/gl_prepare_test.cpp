// Sprites loaded ahead a piece at a time draw exactly as sprites loaded on first use, also when
// a draw needs one whose loading is under way.
#include <gtest/gtest.h>

#include "gl_fixture.hpp"

namespace sc::test {
namespace {

// The four-colour probe image as two frames (its left and right halves); each sprite is loaded
// on its own, being a different table entry.
constexpr sprite_info two_frames(const char* name) {
  return {name, 4, 8, 0, 0, 2, mask_shape::none, 0, 0, 0, 0};
}
const sprite_info k_lazy = two_frames("probe_quads");
const sprite_info k_pieces = two_frames("probe_quads");
const sprite_info k_interrupted = two_frames("probe_quads");
const sprite_info k_other = two_frames("probe_quads");

std::vector<std::uint8_t> draw(gl_renderer& r, const sprite_info& s) {
  r.begin_frame();
  r.image(s, 1, 600, 300, 24, 24, 0, colours::white, 1);
  r.image(s, 0, 400, 300, 24, 24, 0, colours::white, 0.5);
  r.end_frame();
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(r.read_frame(px, w, h));
  return px;
}

TEST_F(gl_probe, sprites_prepared_in_pieces_draw_as_those_loaded_on_first_use) {
  const auto lazy = draw(gfx(), k_lazy);
  // Decoding, then one frame a call.
  EXPECT_FALSE(gfx().prepare(k_pieces, 1));
  EXPECT_FALSE(gfx().prepare(k_pieces, 1));
  // A draw of it now finishes it.
  EXPECT_TRUE(draw(gfx(), k_pieces) == lazy);
  EXPECT_TRUE(gfx().prepare(k_pieces, 1));
  // A draw of another sprite while one is under way finishes that one first.
  EXPECT_FALSE(gfx().prepare(k_interrupted, 1));
  draw(gfx(), k_other);
  EXPECT_TRUE(gfx().prepare(k_interrupted, 1));
  EXPECT_TRUE(draw(gfx(), k_interrupted) == lazy);
  // The probe image's colours, as a check that something was drawn at all.
  grab();
  EXPECT_EQ(at(600 + 12, 300 + 12), (std::array<int, 3>{0, 0, 255}));
}

}  // namespace
}  // namespace sc::test
