#include "gl_fixture.hpp"

#include <cstdlib>
#include <filesystem>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace sc::test {

const sprite_info k_orange = {"probe_orange", 8, 8, 0, 0, 1, mask_shape::none, 0, 0, 0, 0};
const sprite_info k_halves = {"probe_halves", 8, 8, 0, 0, 1, mask_shape::none, 0, 0, 0, 0};
const sprite_info k_green = {"probe_green", 32, 32, 16, 16, 1, mask_shape::none, 0, 0, 0, 0};
const sprite_info k_quads = {"probe_quads", 8, 8, 0, 0, 1, mask_shape::none, 0, 0, 0, 0};
const sprite_info k_missing = {"probe_missing", 16, 16, 8, 8, 1, mask_shape::none, 0, 0, 0, 0};
const sprite_info k_window = {"probe_window", 96, 64, 48, 32, 1, mask_shape::none, 0, 0, 0, 0};
const font_info k_font24 = {"probe_font", "fonts/CourierPrime-Regular.otf", 24};

std::unique_ptr<game_window> gl_probe::window_;
void gl_probe_access::close() {
  gl_probe::window_.reset();
}
std::string gl_probe::why_not_;
std::vector<std::string> gl_probe::log_;

namespace fs = std::filesystem;

std::string courier_prime_path() {
  if (const char* c = std::getenv("SC_CONTENT")) {
    const fs::path p = fs::path(c) / "fonts/CourierPrime-Regular.otf";
    if (fs::exists(p)) return p.string();
  }
  return "/usr/share/fonts/opentype/courier-prime/Courier Prime.otf";
}

namespace {

void write_image(const fs::path& dir, const char* name, int w, int h,
                 std::array<std::uint8_t, 4> (*texel)(int x, int y, int w)) {
  std::vector<std::uint8_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (std::uint8_t c : texel(x, y, w)) px.push_back(c);
  const fs::path file = dir / "images" / (std::string(name) + ".png");
  stbi_write_png(file.string().c_str(), w, h, 4, px.data(), w * 4);
}

}  // namespace

void gl_probe::SetUpTestSuite() {
  if (window_) return;
  const fs::path dir = fs::temp_directory_path() / ("sc_probe_content_" + std::to_string(getpid()));
  fs::create_directories(dir / "images");
  fs::create_directories(dir / "fonts");
  write_image(dir, k_orange.name, 8, 8, [](int, int, int) {
    return std::array<std::uint8_t, 4>{255, 128, 0, 255};
  });
  write_image(dir, k_halves.name, 8, 8, [](int x, int, int w) {
    return x < w / 2 ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                     : std::array<std::uint8_t, 4>{0, 0, 255, 255};
  });
  write_image(dir, k_green.name, 32, 32, [](int, int, int) {
    return std::array<std::uint8_t, 4>{0, 255, 0, 255};
  });
  write_image(dir, k_quads.name, 8, 8, [](int x, int y, int) {
    using px = std::array<std::uint8_t, 4>;
    if (y < 4) return x < 4 ? px{255, 0, 0, 255} : px{0, 0, 255, 255};
    return x < 4 ? px{0, 255, 0, 255} : px{255, 255, 255, 255};
  });
  write_image(dir, k_window.name, 96, 64, [](int x, int y, int) {
    using px = std::array<std::uint8_t, 4>;
    const auto r = static_cast<std::uint8_t>(60 + 2 * x), g = static_cast<std::uint8_t>(40 + 3 * y);
    if (x < 24 || x >= 72 || y < 16 || y >= 48) return px{r, g, 200, 255};
    if (y >= 20 && y < 24) return px{255, 255, 0, 128};
    return px{0, 0, 0, 0};
  });
  std::error_code ec;
  fs::copy_file(courier_prime_path(), dir / "fonts/CourierPrime-Regular.otf",
                fs::copy_options::overwrite_existing, ec);

  window_options o;
  o.headless = true;
  window_ = game_window::open(o, dir.string(), why_not_);
  if (window_) window_->set_debug_sink([](std::string_view l) { log_.emplace_back(l); });
}

void gl_probe::TearDownTestSuite() {}

namespace {
// The context must go before the process tears SDL down.
struct close_window : ::testing::Environment {
  void TearDown() override { gl_probe_access::close(); }
};
const auto* k_close = ::testing::AddGlobalTestEnvironment(new close_window);
}  // namespace

void gl_probe::SetUp() {
  if (!window_) GTEST_SKIP() << "no headless GL context: " << why_not_;
  window_->make_current();
  // Every probe starts from the documented defaults of the render state.
  gfx().mutable_state() = render_state{};
  gfx().begin_pass(render_pass::world);
  gfx().set_clear_colour(colours::black);
  gfx().set_rasterising(true);
  gfx().set_fast_paths(true);
}

long gl_probe::bytes_off_plain(const std::function<void(renderer&)>& frame,
                               const std::string& name) {
  gfx().set_fast_paths(false);
  frame(gfx());
  grab(name + "_plain");
  const std::vector<std::uint8_t> plain = pixels_;
  gfx().set_fast_paths(true);
  frame(gfx());
  grab(name + "_fast");
  if (plain.size() != pixels_.size()) return -1;
  long differing = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) differing += plain[i] != pixels_[i];
  return differing;
}

void gl_probe::grab(const std::string& name) {
  ASSERT_TRUE(gfx().read_frame(pixels_, w_, h_));
  if (const char* dir = std::getenv("SC_PROBE_DIR"); dir != nullptr && !name.empty())
    stbi_write_png((std::string(dir) + "/" + name + ".png").c_str(), w_, h_, 3, pixels_.data(),
                   w_ * 3);
}

std::array<int, 3> gl_probe::at(double x, double y) const {
  const int px = std::clamp(static_cast<int>(x * w_ / gl::k_screen_w), 0, w_ - 1);
  const int py = std::clamp(static_cast<int>(y * h_ / gl::k_screen_h), 0, h_ - 1);
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(py) * w_ + px) * 3];
  return {p[0], p[1], p[2]};
}

}  // namespace sc::test
