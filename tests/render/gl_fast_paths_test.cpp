// The GL backend's fast paths (shader variants, merged draws, images drawn over their cells,
// an opaque overlay masking what it will cover, hidden faces culled) change no pixel: the
// same frames drawn the plain way come out the same.
#include <cstdlib>

#include "gl_fixture.hpp"

namespace sc::test {
namespace {

// Shaped like a game frame: a sky with the eye inside it, bodies from far to near with a
// label, a ring and a band in fog, a translucent body, a ribbon of one-segment strips, then
// the overlays (a cockpit-like frame over the whole screen first) and the GUI.
void game_like_frame(renderer& r, bool depth_test) {
  r.mutable_state() = render_state{};
  r.begin_pass(render_pass::world);
  r.begin_frame();
  r.set_3d(true);
  r.set_projection({0, 0, 3}, {2500, 300, 0}, {0, 0, 1});
  r.set_depth_test(depth_test);
  r.set_filtering(true);
  r.set_point_light(1, {-50, 20, 0}, 20000, colours::white);
  r.set_directional_light(2, {0, 0, 1}, {20, 20, 20});
  r.set_directional_light(3, {0, 0, -1}, {20, 20, 20});
  for (int l = 1; l <= 3; ++l) r.enable_light(l, true);

  r.ellipsoid({-900, -900, -900}, {900, 900, 900}, {&k_quads, 0}, 4, 2, 24);
  r.cylinder({-500, -500, -50}, {500, 500, 50}, {&k_halves, 0}, 5, 1, 20);
  r.set_lighting(true);
  r.transform_rotate_z(40);
  r.transform_translate(60, 12, 0);
  r.ellipsoid({-6, -6, -6}, {6, 6, 6}, {&k_orange, 0}, 1, 1, 24);
  r.transform_identity();
  r.set_alpha(0.5);
  r.floor({48, 0, 0}, {72, 24, 0}, {&k_window, 0}, 1, 1);
  r.set_alpha(1);
  r.set_lighting(false);
  r.wall({60, 6, 15}, {60, 18, 9}, {&k_window, 0}, 1, 1);
  r.set_colour({51, 51, 51});
  r.set_fog(true, colours::black, 10, 80);
  r.cylinder({-45, -45, -0.1}, {45, 45, 0.1}, {}, 1, 1, 128);
  r.set_fog_enabled(false);
  r.set_colour(colours::white);
  r.set_lighting(true);
  r.set_smooth_shading(false);
  r.ellipsoid({36, -12, -4}, {44, -4, 4}, {&k_green, 0}, 1, 1, 16);
  r.set_smooth_shading(true);
  r.set_alpha(0.6);
  r.ellipsoid({27, 2, -3}, {33, 8, 3}, {&k_orange, 0}, 1, 1, 24);
  r.set_lighting(false);
  r.set_texture_repeat(true);
  for (int k = 0; k < 40; ++k) {
    r.strip_begin({&k_halves, 0});
    for (int e = 0; e < 2; ++e) {
      const double x = 20 + (k + e) * 0.5;
      r.set_alpha(0.8 * (1 - (k + e) / 41.0));
      r.strip_vertex({x, -3 - (k + e) * 0.2, 0.5}, (k + e) * 0.1, 0);
      r.strip_vertex({x, -1 - (k + e) * 0.2, -0.5}, (k + e) * 0.1, 1);
    }
    r.strip_end();
  }
  r.set_texture_repeat(false);

  r.set_alpha(1);
  r.set_projection_ortho(0, 0, 1280, 800, 0);
  r.set_depth_test(true);
  r.image(k_window, 0, 640, 400, 1280.0 / 96, 12.5, 0, colours::white, 1);
  r.image(k_window, 0, 900, 250, 2, 2, 0, {255, 128, 255}, 0.5);
  r.image(k_green, 0, 100, 60, 2, 2, 0, colours::white, 1);
  r.set_lighting(true);
  r.begin_pass(render_pass::gui);
  r.set_font(&k_font24);
  r.set_colour(colours::black);
  r.text(22, 202, "Fun Facts: 5,778 K", 1, 1, 0, -1, -1);
  r.set_colour(colours::yellow);
  r.text(20, 200, "Fun Facts: 5,778 K", 1, 1, 0, -1, -1);
  r.healthbar(20, 700, 220, 720, 60, colours::black, colours::red, colours::lime, true, true);
  r.background(k_orange, 1000, 600, 4, 4, colours::white, 0.7);
  r.end_frame();
  r.begin_pass(render_pass::world);
}

TEST_F(gl_probe, fast_paths_change_no_pixel) {
  // The first frame of a visit draws the world without depth test, the rest with it.
  for (const bool depth_test : {false, true}) {
    gfx().set_fast_paths(false);
    game_like_frame(gfx(), depth_test);
    grab(depth_test ? "plain_depth" : "plain_no_depth");
    const std::vector<std::uint8_t> plain = pixels_;
    gfx().set_fast_paths(true);
    game_like_frame(gfx(), depth_test);
    grab(depth_test ? "fast_depth" : "fast_no_depth");
    ASSERT_EQ(plain.size(), pixels_.size());
    long differing = 0, far_off = 0;
    for (std::size_t i = 0; i < plain.size(); i += 3) {
      int d = 0;
      for (int c = 0; c < 3; ++c)
        d = std::max(d, std::abs(int(plain[i + c]) - int(pixels_[i + c])));
      differing += d > 0;
      far_off += d > 2;
    }
    // Cells split an image's quad, so a few interpolated texture coordinates round apart.
    EXPECT_EQ(far_off, 0) << "depth test " << depth_test;
    EXPECT_LT(differing, 200) << "depth test " << depth_test;
    if (depth_test) {
      EXPECT_GT(gfx().stats().occluded, 0);
      EXPECT_GT(gfx().stats().hoisted, 0);
    }
    EXPECT_GT(gfx().stats().magnified, 0) << "the sky and the enlarged images";

    // The frame's opaque border shows its texels; the window shows the world through it.
    const auto border = at(4.5 * 1280.0 / 96, 4.5 * 12.5);
    EXPECT_NEAR(border[0], 60 + 2 * 4.5, 3);
    EXPECT_NEAR(border[1], 40 + 3 * 4.5, 3);
    EXPECT_EQ(border[2], 200);
    EXPECT_GT(brightness(640, 300), 0);
  }
}

// Mipmaps are left out only where no lookup can reach them; anything drawn smaller than its
// image, or seen edge on somewhere, keeps them.
TEST_F(gl_probe, only_draws_that_enlarge_their_image_skip_mipmaps) {
  struct draw_case {
    const char* what;
    void (*draw)(renderer&);
    bool magnified;
  };
  const draw_case cases[] = {
      {"image at twice its size",
       [](renderer& r) { r.image(k_green, 0, 200, 200, 2, 2, 0, colours::white, 1); }, true},
      {"image at its size",
       [](renderer& r) { r.image(k_green, 0, 200, 200, 1, 1, 0, colours::white, 1); }, true},
      {"image at its size, turned",
       [](renderer& r) { r.image(k_green, 0, 200, 200, 1, 1, 30, colours::white, 1); }, true},
      {"image shrunk in one direction",
       [](renderer& r) { r.image(k_green, 0, 200, 200, 2, 0.8, 0, colours::white, 1); }, false},
      {"sky around the eye",
       [](renderer& r) {
         r.set_projection({0, 0, 3}, {2500, 300, 0}, {0, 0, 1});
         r.cylinder({-500, -500, -50}, {500, 500, 50}, {&k_halves, 0}, 5, 1, 20);
       },
       true},
      {"far cylinder seen from outside",
       [](renderer& r) {
         r.set_projection({0, 0, 3}, {2500, 300, 0}, {0, 0, 1});
         r.cylinder({2000, 250, -2}, {2010, 260, 2}, {&k_halves, 0}, 5, 1, 20);
       },
       false},
      {"wall seen nearly edge on",
       [](renderer& r) {
         r.set_projection({0, 0, 0}, {100, 0, 0}, {0, 0, 1});
         r.wall({5, -2, -1}, {400, -2, 1}, {&k_halves, 0}, 1, 1);
       },
       false},
      {"near ellipsoid",
       [](renderer& r) {
         r.set_projection({0, 0, 0}, {100, 0, 0}, {0, 0, 1});
         r.ellipsoid({20, -10, -10}, {40, 10, 10}, {&k_quads, 0}, 1, 1, 24);
       },
       false},
  };
  gfx().set_fast_paths(true);
  for (const draw_case& c : cases) {
    gfx().mutable_state() = render_state{};
    gfx().begin_pass(render_pass::world);
    gfx().begin_frame();
    gfx().set_3d(true);
    gfx().set_filtering(true);
    gfx().set_lighting(false);
    gfx().set_projection_ortho(0, 0, 1280, 800, 0);
    c.draw(gfx());
    gfx().end_frame();
    EXPECT_EQ(gfx().stats().draws, 1) << c.what;
    EXPECT_EQ(gfx().stats().magnified, c.magnified ? 1 : 0) << c.what;
  }
}

// The start of a small 3D frame: the eye at the origin looking along +x, unlit.
void begin_small_frame(renderer& r, bool depth_test) {
  r.mutable_state() = render_state{};
  r.begin_pass(render_pass::world);
  r.begin_frame();
  r.set_3d(true);
  r.set_depth_test(depth_test);
  r.set_filtering(true);
  r.set_lighting(false);
  r.set_projection({0, 0, 0}, {100, 0, 0}, {0, 0, 1});
}

void draw_sky(renderer& r) {
  r.cylinder({-500, -500, -300}, {500, 500, 300}, {&k_halves, 0}, 5, 1, 20);
}

// The same inside a sky.
void begin_sky_frame(renderer& r) {
  begin_small_frame(r, true);
  draw_sky(r);
}

// Opaque bodies are played ahead of the sky so that it is not shaded behind them, but where a
// translucent quad recorded before one covers it, that part keeps its turn: there the quad
// must blend over the sky.
TEST_F(gl_probe, opaque_bodies_go_ahead_of_the_sky_but_not_under_something_translucent) {
  auto frame = [](renderer& r) {
    begin_sky_frame(r);
    r.set_alpha(0.5);
    r.wall({30, 10, 6}, {30, -2, -6}, {&k_orange, 0}, 1, 1);  // in front of the green body
    r.set_alpha(1);
    r.ellipsoid({50, -2, -4}, {58, 6, 4}, {&k_green, 0}, 1, 1, 24);
    r.ellipsoid({50, -30, -4}, {58, -22, 4}, {&k_quads, 0}, 1, 1, 24);
    r.end_frame();
  };
  EXPECT_EQ(bytes_off_plain(frame, "hoist"), 0);
  EXPECT_EQ(gfx().stats().hoisted, 2);
  EXPECT_EQ(gfx().stats().split, 1);
}

// A large body that a faded band around the eye keeps from going ahead of the sky is cut out
// of the sky instead, except where a translucent wall recorded before it lies in front of it
// having written depth: there the wall must blend over the sky, which then shows through the
// body. Elsewhere the body overwrites what the sky would have left.
TEST_F(gl_probe, a_large_body_that_cannot_go_ahead_is_cut_out_of_the_sky) {
  for (const bool wall_in_front : {false, true}) {
    auto frame = [wall_in_front](renderer& r) {
      begin_sky_frame(r);
      r.set_colour({51, 51, 51});
      r.set_fog(true, colours::black, 10, 80);
      r.set_fog_to_clear(true);
      r.cylinder({-45, -45, -0.1}, {45, 45, 0.1}, {}, 1, 1, 128);
      r.set_fog_enabled(false);
      r.set_fog_to_clear(false);
      r.set_colour(colours::white);
      if (wall_in_front) {
        r.set_alpha(0.5);
        r.wall({20, 4, 4}, {20, -4, -4}, {&k_orange, 0}, 1, 1);
        r.set_alpha(1);
      }
      r.ellipsoid({30, -12, -12}, {54, 12, 12}, {&k_quads, 0}, 1, 1, 24);
      r.end_frame();
    };
    EXPECT_EQ(bytes_off_plain(frame, wall_in_front ? "cut_out_wall" : "cut_out"), 0)
        << wall_in_front;
    EXPECT_EQ(gfx().stats().cut_out, 1) << wall_in_front;
    EXPECT_EQ(gfx().stats().hoisted, 0) << wall_in_front;
  }
}

// What lies wholly behind an opaque body drawn before it is left out, whether it was recorded
// before the body (played after it, the body going ahead of the sky) or after it, whole draws
// and the pieces of a ribbon alike; whatever peeks past the body's outline stays. With a
// translucent quad in front of the body, the body keeps its turn there, and what goes ahead of
// that turn must stay too.
TEST_F(gl_probe, what_a_body_hides_is_left_out_and_nothing_else) {
  for (const bool covered : {false, true}) {
    auto frame = [covered](renderer& r) {
      begin_sky_frame(r);
      r.set_alpha(0.5);
      r.wall({90, 3, 3}, {90, -3, -3}, {&k_orange, 0}, 1, 1);  // behind the body, drawn earlier
      if (covered) r.wall({30, 6, 6}, {30, 2, 2}, {&k_orange, 0}, 1, 1);
      r.set_alpha(1);
      r.ellipsoid({40, -10, -10}, {60, 10, 10}, {&k_quads, 0}, 1, 1, 24);
      r.ellipsoid({80, -4, -4}, {88, 4, 4}, {&k_green, 0}, 1, 1, 24);   // straight behind
      r.ellipsoid({80, 14, -4}, {88, 22, 4}, {&k_green, 0}, 1, 1, 24);  // peeks past the rim
      r.set_alpha(0.8);
      r.set_texture_repeat(true);
      for (int k = 0; k < 30; ++k) {  // from behind the body's middle out past its edge
        r.strip_begin({&k_halves, 0});
        for (int e = 0; e < 2; ++e) {
          const double y = -30 + (k + e) * 2.0;
          r.strip_vertex({120, y, 1}, (k + e) * 0.1, 0);
          r.strip_vertex({120, y, -1}, (k + e) * 0.1, 1);
        }
        r.strip_end();
      }
      r.end_frame();
    };
    EXPECT_EQ(bytes_off_plain(frame, covered ? "hidden_covered" : "hidden"), 0) << covered;
    EXPECT_EQ(gfx().stats().split, covered ? 1 : 0);
    // Covered, the wall and the body behind both play before the body's own turn.
    EXPECT_EQ(gfx().stats().hidden, covered ? 0 : 2) << "the wall and the body straight behind";
    EXPECT_GT(gfx().stats().hidden_parts, 10) << covered;
    EXPECT_LT(gfx().stats().hidden_parts, 30) << "the ends of the ribbon show";
  }
}

// The first frame of a visit draws in a fog that ends well inside the sky. What lies wholly
// past its end is drawn in the fog's colour alone (its texture and lights cannot show), and
// must look as it did: the sky around the eye, a lit body, a translucent one and a floor. A
// body reaching across the end, and an image with clear texels, are drawn as before.
TEST_F(gl_probe, what_lies_past_the_fog_end_looks_as_it_did) {
  for (const bool depth_test : {false, true}) {
    auto frame = [depth_test](renderer& r) {
      begin_small_frame(r, depth_test);
      r.set_point_light(1, {0, 0, 0}, 20000, colours::white);
      r.enable_light(1, true);
      r.set_fog(true, {40, 90, 160}, 10, 200);
      draw_sky(r);
      r.set_lighting(true);
      r.ellipsoid({300, -30, -30}, {360, 30, 30}, {&k_quads, 0}, 1, 1, 24);
      r.ellipsoid({150, 20, -30}, {230, 80, 30}, {&k_green, 0}, 1, 1, 24);
      r.set_alpha(0.5);
      r.ellipsoid({300, 40, -20}, {340, 80, 20}, {&k_orange, 0}, 1, 1, 24);
      r.set_alpha(1);
      r.set_lighting(false);
      r.floor({260, -100, -20}, {300, -60, -20}, {&k_orange, 0}, 1, 1);
      r.wall({260, -40, 40}, {260, -10, 0}, {&k_window, 0}, 1, 1);
      r.end_frame();
    };
    EXPECT_EQ(bytes_off_plain(frame, depth_test ? "fog_only_depth" : "fog_only"), 0) << depth_test;
    EXPECT_EQ(gfx().stats().fog_only, 4) << "the sky, two bodies and the floor";
  }
}

TEST_F(gl_probe, one_segment_strips_under_one_state_are_one_draw) {
  for (const bool fast : {true, false}) {
    gfx().set_fast_paths(fast);
    gfx().begin_frame();
    gfx().set_projection_ortho(0, 0, 1280, 800, 0);
    for (int k = 0; k < 100; ++k) {
      gfx().strip_begin({&k_halves, 0});
      gfx().set_alpha(0.9 * (1 - k / 100.0));
      gfx().strip_vertex({k * 12.0, 300, 0}, 0, 0);
      gfx().strip_vertex({k * 12.0, 500, 0}, 0, 1);
      gfx().strip_vertex({k * 12.0 + 12, 300, 0}, 1, 0);
      gfx().strip_vertex({k * 12.0 + 12, 500, 0}, 1, 1);
      gfx().strip_end();
    }
    gfx().end_frame();
    EXPECT_EQ(gfx().stats().draws, fast ? 1 : 100);
  }
}

}  // namespace
}  // namespace sc::test
