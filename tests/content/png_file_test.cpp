// The generator's PNG files read back to the very pixels it drew, whichever filters and channels
// it chose for them.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <vector>

#include "artgen/png_file.hpp"

namespace sc {
namespace {

struct picture_case {
  const char* what;
  int w, h;
  bool opaque;
  int channels_stored;
};

// Noise with smooth parts, so that each filter wins on some rows.
std::vector<unsigned char> picture(int w, int h, bool opaque) {
  std::vector<unsigned char> px(std::size_t(w) * h * 4);
  std::uint32_t seed = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      unsigned char* p = &px[(std::size_t(y) * w + x) * 4];
      const bool noisy = (y / 3) % 2 == 0;
      p[0] = static_cast<unsigned char>(noisy ? seed >> 24 : x * 7);
      p[1] = static_cast<unsigned char>(noisy ? seed >> 16 : y * 5);
      p[2] = static_cast<unsigned char>(x + y);
      p[3] = opaque ? 255 : static_cast<unsigned char>(noisy ? seed >> 8 : 255 - x);
    }
  return px;
}

TEST(png_file, pixels_read_back_exactly_and_opaque_pictures_store_no_alpha) {
  const picture_case cases[] = {
      {"translucent", 37, 21, false, 4}, {"opaque", 37, 21, true, 3},
      {"one pixel", 1, 1, false, 4},     {"one opaque row", 64, 1, true, 3},
      {"one column", 1, 40, false, 4},
  };
  for (const picture_case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<unsigned char> px = picture(c.w, c.h, c.opaque);
    const std::vector<unsigned char> file = art::encode_png(px.data(), c.w, c.h);
    int w = 0, h = 0, n = 0;
    unsigned char* back =
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(n, c.channels_stored);
    EXPECT_EQ(std::vector<unsigned char>(back, back + px.size()), px);
    stbi_image_free(back);
  }
}

}  // namespace
}  // namespace sc
