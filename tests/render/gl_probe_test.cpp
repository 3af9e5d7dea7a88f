// Pixel probes of the GL backend: what the game relies on, read back from a headless frame.
#include <cmath>

#include "gl_fixture.hpp"

namespace sc::test {
namespace {

// The eye at the origin looking along +x, z up.
void look_along_x(renderer& r) {
  r.set_3d(true);
  r.set_projection({0, 0, 0}, {10, 0, 0}, {0, 0, 1});
}

TEST_F(gl_probe, clear_colour_fills_an_empty_frame) {
  gfx().set_clear_colour({10, 20, 30});
  gfx().begin_frame();
  gfx().end_frame();
  grab();
  EXPECT_EQ(at(0, 0), (std::array<int, 3>{10, 20, 30}));
  EXPECT_EQ(at(1279, 799), (std::array<int, 3>{10, 20, 30}));
}

TEST_F(gl_probe, unlit_textured_ellipsoid_shows_its_texture_at_the_centre) {
  gfx().begin_frame();
  look_along_x(gfx());
  gfx().ellipsoid({9, -1, -1}, {11, 1, 1}, {&k_orange, 0}, 1, 1, 24);
  gfx().end_frame();
  grab("ellipsoid_unlit");
  EXPECT_EQ(at(640, 400), (std::array<int, 3>{255, 128, 0}));
  EXPECT_EQ(brightness(20, 20), 0);
}

// Direction 90 is -y: looking along +x it lies on the left; +z lies above.
TEST_F(gl_probe, view_is_not_mirrored) {
  gfx().begin_frame();
  look_along_x(gfx());
  gfx().ellipsoid({9.5, -3.5, -0.5}, {10.5, -2.5, 0.5}, {&k_orange, 0}, 1, 1, 16);
  gfx().ellipsoid({9.5, -0.5, 2.5}, {10.5, 0.5, 3.5}, {&k_green, 0}, 1, 1, 16);
  gfx().end_frame();
  grab("handedness");
  // Orange on the left half at the horizon; green above the centre.
  bool orange_left = false, orange_right = false, green_up = false, green_down = false;
  for (int x = 0; x < 1280; x += 4) {
    const auto p = at(x, 400);
    const bool orange = p[0] > 200 && p[1] > 100 && p[1] < 160;
    (x < 640 ? orange_left : orange_right) |= orange;
  }
  for (int y = 0; y < 800; y += 4) {
    const auto p = at(640, y);
    const bool green = p[1] > 200 && p[0] < 50;
    (y < 400 ? green_up : green_down) |= green;
  }
  EXPECT_TRUE(orange_left);
  EXPECT_FALSE(orange_right);
  EXPECT_TRUE(green_up);
  EXPECT_FALSE(green_down);
}

// An image's top-left quarter must show top-left on a body seen from outside and on a label
// standing across the line of sight with its first corner on the viewer's left.
TEST_F(gl_probe, textures_read_unmirrored_and_upright) {
  auto quarters = [&](auto draw) {
    gfx().begin_frame();
    gfx().set_3d(true);
    gfx().set_projection({-3.2, 0, 0}, {0, 0, 0}, {0, 0, 1});
    draw();
    gfx().end_frame();
    grab();
    std::string seen;
    for (auto [dx, dy] : {std::pair{-40, -40}, {40, -40}, {-40, 40}, {40, 40}}) {
      const auto p = at(640 + dx, 400 + dy);
      seen += p[0] > 200 ? (p[1] > 200 ? 'w' : 'r') : (p[1] > 200 ? 'g' : 'b');
    }
    return seen;
  };
  // Seen from -x the middle of the map (u = 0.5) faces the eye.
  EXPECT_EQ(quarters([&] {
              gfx().ellipsoid({-1, -1, -1}, {1, 1, 1}, {&k_quads, 0}, 1, 1, 48);
            }),
            "rbgw");
  EXPECT_EQ(quarters([&] { gfx().wall({0, -1, 1}, {0, 1, -1}, {&k_quads, 0}, 1, 1); }), "rbgw");
}

TEST_F(gl_probe, back_face_culling_keeps_the_outside_of_an_ellipsoid) {
  // Lit from the eye, the near half is bright and the inside of the far half dark: without
  // depth test what shows at the centre tells which faces culling kept.
  auto centre = [&](bool cull, const glm::dvec3& a, const glm::dvec3& b, bool lit = true) {
    gfx().set_culling(cull);
    gfx().begin_frame();
    look_along_x(gfx());
    gfx().set_lighting(lit);
    gfx().set_point_light(1, {0, 0, 0}, 20000, colours::white);
    gfx().enable_light(1, true);
    gfx().ellipsoid(a, b, {&k_orange, 0}, 1, 1, 24);
    gfx().end_frame();
    grab();
    return brightness(640, 400);
  };
  EXPECT_GT(centre(true, {9, -1, -1}, {11, 1, 1}), 300);
  EXPECT_EQ(centre(true, {-5, -5, -5}, {5, 5, 5}), 0);  // from inside all faces are back faces
  EXPECT_GT(centre(false, {-5, -5, -5}, {5, 5, 5}, false), 300);
}

TEST_F(gl_probe, point_light_lights_the_side_facing_it) {
  gfx().begin_frame();
  look_along_x(gfx());
  gfx().set_lighting(true);
  gfx().set_point_light(1, {10, -10, 0}, 20000, colours::white);  // off to the left
  gfx().enable_light(1, true);
  gfx().ellipsoid({9, -1, -1}, {11, 1, 1}, {&k_green, 0}, 1, 1, 32);
  gfx().end_frame();
  grab("point_light");
  // The sphere spans about ±97 px around the centre at this distance.
  const int left = brightness(640 - 70, 400), right = brightness(640 + 70, 400);
  EXPECT_GT(left, 120);
  EXPECT_LT(right, 20);
}

TEST_F(gl_probe, directional_lights_shine_along_their_direction) {
  gfx().begin_frame();
  look_along_x(gfx());
  gfx().set_lighting(true);
  gfx().set_directional_light(2, {0, 0, -1}, colours::white);  // shining down
  gfx().enable_light(2, true);
  gfx().ellipsoid({9, -1, -1}, {11, 1, 1}, {&k_green, 0}, 1, 1, 32);
  gfx().end_frame();
  grab("directional_light");
  EXPECT_GT(brightness(640, 400 - 60), 150);
  EXPECT_LT(brightness(640, 400 + 60), 20);
}

TEST_F(gl_probe, fog_darkens_a_far_object_toward_its_colour) {
  auto centre_after = [&](bool fog) {
    gfx().begin_frame();
    look_along_x(gfx());
    gfx().set_depth_test(true);
    gfx().set_fog(fog, colours::black, 10, 200);
    gfx().ellipsoid({100, -10, -10}, {120, 10, 10}, {&k_green, 0}, 1, 1, 24);
    gfx().end_frame();
    grab(fog ? "fog_on" : "fog_off");
    return at(640, 400)[1];
  };
  const int clear = centre_after(false);
  const int fogged = centre_after(true);
  EXPECT_EQ(clear, 255);
  // The near side lies 100 from the eye: (200 - 100) / 190 of the colour is left.
  EXPECT_NEAR(fogged, 255.0 * 100 / 190, 8);
}

// Faded to clear, a far object lets what lies behind it show instead of turning it dark, and
// leaves no depth behind: a bright body drawn after it, farther away, still shows whole.
TEST_F(gl_probe, fog_to_clear_fades_a_far_object_over_what_lies_behind) {
  gfx().begin_frame();
  look_along_x(gfx());
  gfx().set_depth_test(true);
  gfx().set_fog(true, colours::black, 10, 200);
  gfx().set_fog_to_clear(true);
  gfx().ellipsoid({100, -10, -10}, {120, 10, 10}, {&k_green, 0}, 1, 1, 24);
  gfx().set_fog_enabled(false);
  gfx().set_fog_to_clear(false);
  gfx().ellipsoid({150, -60, -60}, {270, 60, 60}, {&k_orange, 0}, 1, 1, 24);
  gfx().end_frame();
  grab("fog_to_clear");
  const auto c = at(640, 400);
  // The orange behind shows whole: the faded green wrote no depth in front of it.
  EXPECT_EQ(c, (std::array<int, 3>{255, 128, 0}));
  // Over the clear colour alone, the faded object looks as it did fogged into black.
  gfx().begin_frame();
  look_along_x(gfx());
  gfx().set_fog(true, colours::black, 10, 200);
  gfx().set_fog_to_clear(true);
  gfx().ellipsoid({100, -10, -10}, {120, 10, 10}, {&k_green, 0}, 1, 1, 24);
  gfx().set_fog_to_clear(false);
  gfx().end_frame();
  grab("fog_to_clear_alone");
  EXPECT_NEAR(at(640, 400)[1], 255.0 * 100 / 190, 8);
}

TEST_F(gl_probe, orthographic_overlay_after_3d_covers_the_world_with_depth_test_on) {
  gfx().begin_frame();
  look_along_x(gfx());
  gfx().set_depth_test(true);
  gfx().ellipsoid({1, -1, -1}, {3, 1, 1}, {&k_orange, 0}, 1, 1, 24);  // very near
  gfx().set_projection_ortho(0, 0, 1280, 800, 0);
  gfx().image(k_green, 0, 640, 400, 2, 2, 0, colours::white, 1);
  gfx().end_frame();
  grab("overlay");
  EXPECT_EQ(at(640, 400), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(at(640 + 40, 400), (std::array<int, 3>{255, 128, 0}));  // outside the 64 px image
  EXPECT_EQ(gfx().stats().depth_clears, 1);
}

TEST_F(gl_probe, images_take_origin_scale_angle_blend_and_alpha) {
  gfx().begin_frame();
  gfx().set_projection_ortho(0, 0, 1280, 800, 0);
  // 32x32 centred, scaled to 128x32 and turned 90 degrees: 32 wide and 128 high.
  gfx().image(k_green, 0, 300, 300, 4, 1, 90, colours::white, 1);
  gfx().image(k_green, 0, 900, 300, 2, 2, 0, {255, 0, 255}, 0.5);
  gfx().end_frame();
  grab("images");
  EXPECT_EQ(at(300, 300 - 60), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(brightness(300 - 30, 300), 0);
  // Blend multiplies the texture; alpha 0.5 over black halves it.
  const auto p = at(900, 300);
  EXPECT_EQ(p[0], 0);
  EXPECT_NEAR(p[1], 0, 1);
  EXPECT_EQ(p[2], 0);
}

TEST_F(gl_probe, gui_layer_maps_onto_the_whole_screen) {
  gfx().begin_frame();
  gfx().set_gui_size(640, 400);
  gfx().begin_pass(render_pass::gui);
  gfx().image(k_green, 0, 320, 200, 1, 1, 0, colours::white, 1);  // 64 screen px across
  gfx().end_frame();
  grab();
  EXPECT_EQ(at(640 + 28, 400 + 28), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(brightness(640 + 36, 400), 0);
}

// The plate covers the text block it backs (its closing line break adds nothing), grown by
// the margin, under the same alignment.
TEST_F(gl_probe, text_plates_cover_the_text_block_and_its_margin) {
  gfx().begin_frame();
  gfx().begin_pass(render_pass::gui);
  gfx().set_font(&k_font24);
  gfx().set_halign(halign::center);
  gfx().set_valign(valign::top);
  gfx().set_colour(colours::white);
  gfx().set_alpha(1);
  gfx().text_plate(640, 300, "WIDE LINE\r\nTWO\r\n", 1, 1, 40, -1, 10);
  gfx().begin_pass(render_pass::world);
  gfx().end_frame();
  grab("text_plate");
  EXPECT_EQ(brightness(640, 292), 765) << "inside the top margin";
  EXPECT_EQ(brightness(640, 300 + 80 + 8), 765) << "inside the bottom margin of two lines";
  EXPECT_EQ(brightness(640, 300 + 80 + 14), 0) << "no third line for the closing break";
  EXPECT_EQ(brightness(640, 286), 0);
  // Centred on the anchor: as far out on the left as on the right.
  int left = 640, right = 640;
  while (left > 0 && brightness(left - 1, 320) > 0) --left;
  while (right < 1279 && brightness(right + 1, 320) > 0) ++right;
  EXPECT_NEAR(640 - left, right - 640, 2);
  EXPECT_GT(right - left, 100);
}

TEST_F(gl_probe, strips_repeat_their_texture_only_when_asked) {
  auto band_colours = [&](bool repeat) {
    gfx().begin_frame();
    gfx().set_projection_ortho(0, 0, 1280, 800, 0);
    gfx().set_texture_repeat(repeat);
    gfx().strip_begin({&k_halves, 0});
    gfx().strip_vertex({0, 300, 0}, 0, 0);
    gfx().strip_vertex({0, 500, 0}, 0, 1);
    gfx().strip_vertex({1280, 300, 0}, 2, 0);
    gfx().strip_vertex({1280, 500, 0}, 2, 1);
    gfx().strip_end();
    gfx().end_frame();
    grab(repeat ? "strip_repeat" : "strip_clamp");
    std::string bands;
    for (int q = 0; q < 4; ++q) bands += at(160 + 320 * q, 400)[0] > 128 ? 'r' : 'b';
    return bands;
  };
  EXPECT_EQ(band_colours(true), "rbrb");
  EXPECT_EQ(band_colours(false), "rbbb");
}

TEST_F(gl_probe, strip_vertices_keep_the_colour_and_alpha_current_when_given) {
  gfx().begin_frame();
  gfx().set_projection_ortho(0, 0, 1280, 800, 0);
  gfx().strip_begin({});
  gfx().set_colour(colours::red);
  gfx().strip_vertex({0, 300, 0}, 0, 0);
  gfx().strip_vertex({0, 500, 0}, 0, 1);
  gfx().set_colour(colours::blue);
  gfx().set_alpha(0);
  gfx().strip_vertex({1280, 300, 0}, 1, 0);
  gfx().strip_vertex({1280, 500, 0}, 1, 1);
  gfx().strip_end();
  gfx().end_frame();
  grab();
  EXPECT_GT(at(20, 400)[0], 230);
  EXPECT_LT(brightness(1260, 400), 20);  // fading to nothing at the far end
}

TEST_F(gl_probe, missing_texture_draws_white_and_says_so_once) {
  log_.clear();
  for (int i = 0; i < 2; ++i) {
    gfx().begin_frame();
    gfx().image(k_missing, 0, 640, 400, 1, 1, 0, colours::white, 1);
    gfx().end_frame();
  }
  grab();
  EXPECT_EQ(at(640, 400), (std::array<int, 3>{255, 255, 255}));
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("probe_missing"), std::string::npos);
}

TEST_F(gl_probe, text_lands_where_it_is_drawn_and_follows_alignment) {
  gfx().begin_frame();
  gfx().begin_pass(render_pass::gui);
  gfx().set_font(&k_font24);
  gfx().text(100, 100, "HELLO", 1, 1, 0, -1, -1);
  gfx().set_halign(halign::right);
  gfx().set_valign(valign::bottom);
  gfx().text(1000, 600, "WORLD", 2, 2, 0, -1, -1);
  gfx().end_frame();
  grab("text");
  auto lit_in = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += brightness(x, y) > 300;
    return n;
  };
  EXPECT_GT(lit_in(100, 100, 175, 130), 40);  // 5 glyphs of ~14 px from the top-left anchor
  EXPECT_EQ(lit_in(0, 0, 98, 800), 0);
  // Right and bottom aligned: everything left of and above the anchor, none below or right.
  EXPECT_GT(lit_in(1000 - 150, 600 - 60, 1000, 600), 80);
  EXPECT_EQ(lit_in(1002, 0, 1280, 800), 0);
  EXPECT_EQ(lit_in(0, 602, 1280, 800), 0);
}

TEST_F(gl_probe, screenshot_writes_the_last_frame) {
  gfx().set_clear_colour({0, 0, 200});
  gfx().begin_frame();
  gfx().end_frame();
  const std::string path = ::testing::TempDir() + "/sc_probe_shot.png";
  std::string why;
  ASSERT_TRUE(window_->save_png(path, why)) << why;
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char header[24] = {};
  ASSERT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
  std::fclose(f);
  // PNG signature, then the IHDR width and height.
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19], 1280);
  EXPECT_EQ((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23], 800);
}

}  // namespace
}  // namespace sc::test

namespace sc::test {
namespace {

TEST_F(gl_probe, frames_drawn_without_rasterising_leave_the_last_picture) {
  gfx().begin_frame();
  gfx().image(k_green, 0, 640, 400, 1, 1, 0, colours::white, 1);
  gfx().end_frame();
  gfx().set_rasterising(false);
  gfx().begin_frame();
  gfx().image(k_orange, 0, 640, 400, 8, 8, 0, colours::white, 1);
  gfx().set_colour(colours::red);
  gfx().end_frame();
  gfx().set_rasterising(true);
  grab();
  EXPECT_EQ(at(640, 400), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(gfx().state().colour, colours::red);
}

}  // namespace
}  // namespace sc::test
