// A headless GL window shared by the pixel probes, over a content folder of small images the
// tests write themselves, so the probes know every texel they sample.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/window.hpp"

namespace sc::test {

// Images written into the probes' content folder.
extern const sprite_info k_orange;   // 8x8, (255, 128, 0)
extern const sprite_info k_halves;   // 8x8, left half red, right half blue
extern const sprite_info k_green;    // 32x32 centred, (0, 255, 0)
extern const sprite_info k_quads;    // 8x8: red, blue above green, white
extern const sprite_info k_missing;  // no file
// 96x64 centred: an opaque frame 24 wide at the sides and 16 at top and bottom, shaded by
// position, around a clear window crossed by a translucent bar (rows 20-23).
extern const sprite_info k_window;
extern const font_info k_font24;

// The Courier Prime file of the content folder, or the system's copy before content exists.
std::string courier_prime_path();

struct gl_probe_access {
  static void close();
};

class gl_probe : public ::testing::Test {
  friend struct gl_probe_access;

 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  gl_renderer& gfx() { return window_->gl(); }
  // Reads back the last frame; writes it as a PNG too when SC_PROBE_DIR names a folder.
  void grab(const std::string& name = "");
  // Draws `frame` the plain way and then with the fast paths (whose stats stay), grabbing
  // both as NAME_plain and NAME_fast: the bytes that differ, -1 when the sizes do.
  long bytes_off_plain(const std::function<void(renderer&)>& frame, const std::string& name);
  // The pixel at a point of the 1280x800 screen.
  std::array<int, 3> at(double x, double y) const;
  int brightness(double x, double y) const {
    auto p = at(x, y);
    return p[0] + p[1] + p[2];
  }

  static std::unique_ptr<game_window> window_;
  static std::string why_not_;
  static std::vector<std::string> log_;
  std::vector<std::uint8_t> pixels_;
  int w_ = 0, h_ = 0;
};

}  // namespace sc::test
