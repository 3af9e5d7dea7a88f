// Images that arrive while the game already runs (the browser fetches the planet maps after the
// start screen shows): drawn white while missing, read again once the renderer is told to.
#include <unistd.h>

#include <filesystem>

#include "gl_fixture.hpp"

namespace sc::test {
namespace {

namespace fs = std::filesystem;

TEST_F(gl_probe, a_missing_image_is_read_again_only_after_a_retry) {
  const sprite_info late = {"probe_late", 8, 8, 4, 4, 1, mask_shape::none, 0, 0, 0, 0};
  const fs::path images =
      fs::temp_directory_path() / ("sc_probe_content_" + std::to_string(getpid())) / "images";
  const fs::path file = images / "probe_late.png";
  fs::remove(file);
  auto centre = [&] {
    gfx().begin_frame();
    gfx().set_3d(true);
    gfx().set_projection({0, 0, 0}, {10, 0, 0}, {0, 0, 1});
    gfx().ellipsoid({9, -1, -1}, {11, 1, 1}, {&late, 0}, 1, 1, 24);
    gfx().end_frame();
    grab();
    return at(640, 400);
  };
  const std::array<int, 3> white{255, 255, 255}, orange{255, 128, 0};
  EXPECT_EQ(centre(), white);
  fs::copy_file(images / (std::string(k_orange.name) + ".png"), file);
  // A missing file is not looked for again every frame.
  EXPECT_EQ(centre(), white);
  gfx().retry_missing_textures();
  EXPECT_EQ(centre(), orange);
  fs::remove(file);
}

}  // namespace
}  // namespace sc::test
