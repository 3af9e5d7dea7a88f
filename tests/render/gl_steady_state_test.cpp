// Once every mesh, texture and glyph atlas a scene uses is warm, drawing the scene again
// allocates nothing on the C++ heap.
#include <atomic>
#include <cstdlib>
#include <new>

#include "gl_fixture.hpp"
#include "render/shaping/shaper.hpp"

namespace {
std::atomic<long> g_allocations{0};
}

// Every replaceable form that a library may pair with another, so that new and delete
// always meet their own kind (the sanitizers check).
namespace {
void* counted(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n == 0 ? 1 : n);
}
}  // namespace

void* operator new(std::size_t n) {
  if (void* p = counted(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = counted(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return counted(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return counted(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace sc::test {
namespace {

void scene(renderer& r) {
  r.begin_frame();
  r.set_3d(true);
  r.set_projection({0, 0, 5}, {2500, 0, 0}, {0, 0, 1});
  r.set_lighting(true);
  r.set_point_light(1, {0, 0, 0}, 20000, colours::white);
  r.enable_light(1, true);
  r.set_fog(true, colours::black, 10, 2000);
  r.set_depth_test(true);
  r.cylinder({-5000, -5000, -2000}, {5000, 5000, 2000}, {&k_halves, 0}, 5, 1, 20);
  r.transform_rotate_z(30);
  r.transform_translate(40, 0, 0);
  r.ellipsoid({-2, -2, -2}, {2, 2, 2}, {&k_orange, 0}, 1, 1, 24);
  r.transform_identity();
  r.set_smooth_shading(false);
  r.wall({30, -3, 9}, {30, 3, 3}, {&k_green, 0}, 1, 1);
  r.floor({20, -4, 0}, {28, 4, 0}, {&k_halves, 0}, 1, 1);
  r.set_texture_repeat(true);
  r.strip_begin({&k_halves, 0});
  for (int i = 0; i < 40; ++i) {
    r.set_alpha(1 - i / 40.0);
    r.strip_vertex({10 + i, -1, 0}, i * 0.1, 0);
    r.strip_vertex({10 + i, 1, 0}, i * 0.1, 1);
  }
  r.strip_end();
  r.set_alpha(1);
  r.set_projection_ortho(0, 0, 1280, 800, 0);
  r.image(k_green, 0, 640, 400, 1, 1, 15, colours::white, 1);
  r.healthbar(5, 460, 100, 475, 60, colours::black, colours::red, colours::lime, true, true);
  r.begin_pass(render_pass::gui);
  r.set_font(&k_font24);
  r.text(10, 200,
         "Fun Facts: 5,778 K at the surface ° ’ ×\r\nwrapped at the panel's width of six hundred",
         1, 1, 0, 30, 600);
  r.background(k_orange, 0, 0, 2, 2, colours::white, 0.2);
  r.end_frame();
  r.begin_pass(render_pass::world);
}

TEST_F(gl_probe, a_warm_frame_allocates_nothing) {
  scene(gfx());
  scene(gfx());
  const long before = g_allocations.load();
  scene(gfx());
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_EQ(gfx().stats().depth_clears, 1);
  EXPECT_GE(gfx().stats().draws, 9);
  grab("steady_scene");
}

// Arabic and Devanagari through the shaper: shaped once per string, then drawn from the kept
// layout and the glyph atlas without allocating.
void shaped_scene(renderer& r) {
  r.begin_frame();
  r.set_projection_ortho(0, 0, 1280, 800, 0);
  r.begin_pass(render_pass::gui);
  r.set_font(&k_font24);
  r.set_halign(halign::left);
  r.text(10, 200, "الشمس نجم: قزم أصفر، وهي أقرب نجم إلى الأرض.\r\nالأقمار: 95", 1, 1, 0, 30, 600);
  r.text_plate(10, 300, "बृहस्पति सबसे बड़ा ग्रह है", 1, 1, 30, 600, 6);
  r.text(10, 300, "बृहस्पति सबसे बड़ा ग्रह है", 1, 1, 0, 30, 600);
  r.end_frame();
  r.begin_pass(render_pass::world);
}

TEST_F(gl_probe, a_warm_frame_of_shaped_text_allocates_nothing) {
  const std::string c = std::getenv("SC_CONTENT") != nullptr ? std::getenv("SC_CONTENT") : "";
  std::string error;
  ASSERT_TRUE(text_shaper().load(
      {c + "/fonts/ar/script.ttf", c + "/fonts/hi/script.ttf", c + "/fonts/ar/latin.ttf"}, 24, true,
      error))
      << error;
  shaped_scene(gfx());
  shaped_scene(gfx());
  const long before = g_allocations.load();
  shaped_scene(gfx());
  const long made = g_allocations.load() - before;
  const int draws = gfx().stats().draws;
  text_shaper().clear();
  EXPECT_EQ(made, 0);
  EXPECT_GE(draws, 3);
}

}  // namespace
}  // namespace sc::test
