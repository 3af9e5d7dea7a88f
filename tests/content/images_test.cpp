// The generated images as the game uses them: the sizes the sprite table declares, opacity
// where a surface must not show holes, transparency where the scene must show through, and
// drawings that stay inside their hit areas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "content_image.hpp"
#include "game/assets.hpp"

namespace sc {
namespace {

using testing::content_image;
using testing::frame_of;
using testing::load_content_image;

enum class coverage { opaque, has_holes, partly_clear };

// How each image is seen: maps wrap solid bodies and the sky, so a hole would show through;
// overlays and decals need fully clear pixels around their shapes.
const std::map<std::string, coverage>& expected_coverage() {
  static const std::map<std::string, coverage> k = {
      {"tex_sun", coverage::opaque},
      {"tex_mercury", coverage::opaque},
      {"tex_venus", coverage::opaque},
      {"tex_earth", coverage::opaque},
      {"tex_mars", coverage::opaque},
      {"tex_jupiter", coverage::opaque},
      {"tex_saturn", coverage::opaque},
      {"tex_uranus", coverage::opaque},
      {"tex_neptune", coverage::opaque},
      {"tex_small_body", coverage::opaque},
      {"tex_sky", coverage::opaque},
      {"tex_starfield", coverage::opaque},
      {"tex_projectile", coverage::opaque},
      {"tex_projectile_info", coverage::opaque},
      {"spr_block", coverage::opaque},
      {"tex_ufo_burst", coverage::partly_clear},
      {"tex_ring_saturn", coverage::has_holes},
      {"tex_ring_uranus", coverage::has_holes},
      {"tex_ring_neptune", coverage::has_holes},
      {"tex_comet_tail", coverage::has_holes},
      {"spr_ufo_skin", coverage::has_holes},
      {"spr_ufo_trail", coverage::has_holes},
      {"spr_labels", coverage::has_holes},
      {"bg_planets", coverage::has_holes},
      {"spr_cockpit1", coverage::has_holes},
      {"sprite_shotgun", coverage::has_holes},
  };
  return k;
}

// The page downloads these files before the start screen: an opaque image stores no alpha.
TEST(content_images, every_sprite_has_a_file_of_the_table_size_with_the_channels_it_needs) {
  for (const sprite_info* s : assets::image_sprites()) {
    SCOPED_TRACE(s->name);
    content_image img = load_content_image(s->name);
    ASSERT_TRUE(img.loaded) << "missing or unreadable";
    EXPECT_EQ(img.width, s->width * s->frames);
    EXPECT_EQ(img.height, s->height);
    bool opaque = true;
    for (int y = 0; y < img.height && opaque; ++y)
      for (int x = 0; x < img.width && opaque; ++x) opaque = img.alpha(x, y) == 255;
    EXPECT_EQ(img.file_channels, opaque ? 3 : 4);
  }
}

TEST(content_images, opacity_matches_how_each_image_is_seen) {
  for (const sprite_info* s : assets::image_sprites()) {
    content_image img = load_content_image(s->name);
    if (!img.loaded) continue;  // reported by the size test
    auto it = expected_coverage().find(s->name);
    // Buttons, icons and panels: the shapes are rounded, so their corners are clear.
    coverage want = it == expected_coverage().end() ? coverage::has_holes : it->second;
    int lowest = 255;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) lowest = std::min(lowest, img.alpha(x, y));
    SCOPED_TRACE(s->name);
    switch (want) {
      case coverage::opaque:
        EXPECT_EQ(lowest, 255);
        break;
      case coverage::has_holes:
        EXPECT_EQ(lowest, 0);
        break;
      case coverage::partly_clear:
        EXPECT_LT(lowest, 255);
        break;
    }
  }
}

// A disc-masked image is hit inside the ellipse inscribed in its frame; nothing visible may
// lie outside it, or a press on a drawn part would miss.
TEST(content_images, disc_masked_images_draw_inside_their_hit_ellipse) {
  int checked = 0;
  for (const sprite_info* s : assets::image_sprites()) {
    if (s->mask != mask_shape::disc) continue;
    content_image img = load_content_image(s->name);
    if (!img.loaded) continue;
    ++checked;
    for (int f = 0; f < s->frames; ++f) {
      content_image fr = frame_of(img, *s, f);
      int stray = 0;
      double cx = (s->mask_left + s->mask_right) / 2, cy = (s->mask_top + s->mask_bottom) / 2;
      double rx = (s->mask_right - s->mask_left) / 2, ry = (s->mask_bottom - s->mask_top) / 2;
      for (int y = 0; y < fr.height; ++y)
        for (int x = 0; x < fr.width; ++x) {
          double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
          // One pixel of slack for the anti-aliased edge.
          double reach = 1.0 + 1.0 / std::min(rx, ry);
          if (dx * dx + dy * dy > reach * reach && fr.alpha(x, y) > 8) ++stray;
        }
      EXPECT_EQ(stray, 0) << s->name << " frame " << f;
    }
  }
  EXPECT_GT(checked, 10);
}

// A box-masked panel is hit over its whole rectangle, so it is drawn out to the sides.
TEST(content_images, box_masked_panels_fill_their_box) {
  for (const sprite_info* s : assets::image_sprites()) {
    if (s->mask != mask_shape::box || s->width < 64) continue;
    content_image img = load_content_image(s->name);
    if (!img.loaded) continue;
    int mid = s->height / 2;
    EXPECT_GT(img.alpha(4, mid), 200) << s->name;
    EXPECT_GT(img.alpha(s->width - 5, mid), 200) << s->name;
    EXPECT_GT(img.alpha(s->width / 2, 4), 200) << s->name;
  }
}

TEST(content_images, every_label_frame_holds_a_distinct_outlined_name_inside_the_frame) {
  const sprite_info& s = assets::spr_labels;
  ASSERT_EQ(s.frames, 16);  // one per body, the Moon last
  content_image img = load_content_image(s.name);
  ASSERT_TRUE(img.loaded);
  std::vector<std::vector<unsigned char>> alphas;
  for (int f = 0; f < s.frames; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    content_image fr = frame_of(img, s, f);
    int white = 0, dark = 0, edge = 0;
    std::vector<unsigned char> a;
    for (int y = 0; y < fr.height; ++y)
      for (int x = 0; x < fr.width; ++x) {
        const unsigned char* p = fr.at(x, y);
        a.push_back(p[3]);
        if (p[3] < 200) continue;
        if (p[0] > 230 && p[1] > 230 && p[2] > 230) ++white;
        if (p[0] + p[1] + p[2] < 120) ++dark;
        if (x == 0 || y == 0 || x == fr.width - 1 || y == fr.height - 1) ++edge;
      }
    EXPECT_GT(white, 400) << "too little lettering";
    EXPECT_GT(dark, 400) << "no outline";
    EXPECT_EQ(edge, 0) << "the name is cut off by the frame";
    for (size_t g = 0; g < alphas.size(); ++g) EXPECT_NE(alphas[g], a) << "same as frame " << g;
    alphas.push_back(std::move(a));
  }
}

TEST(content_images, cockpits_are_opaque_frames_around_a_clear_view_and_differ) {
  const sprite_info& s = assets::spr_cockpit1;
  ASSERT_GE(s.frames, 4);
  content_image img = load_content_image(s.name);
  ASSERT_TRUE(img.loaded);
  std::vector<content_image> frames;
  for (int f = 0; f < s.frames; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    content_image fr = frame_of(img, s, f);
    int open_border = 0, blocked_view = 0;
    for (int y = 0; y < fr.height; ++y)
      for (int x = 0; x < fr.width; ++x) {
        bool border = x < 4 || y < 4 || x >= fr.width - 4 || y >= fr.height - 4;
        bool middle = std::abs(x - fr.width / 2) < fr.width / 5 &&
                      std::abs(y - fr.height / 2) < fr.height / 5;
        if (border && fr.alpha(x, y) < 255) ++open_border;
        if (middle && fr.alpha(x, y) > 0) ++blocked_view;
      }
    EXPECT_EQ(open_border, 0);
    EXPECT_EQ(blocked_view, 0);
    frames.push_back(std::move(fr));
  }
  // Clearly different designs, not recolours of one: the window shapes differ.
  for (size_t a = 0; a < frames.size() && a < 4; ++a)
    for (size_t b = a + 1; b < frames.size() && b < 4; ++b) {
      long changed = 0;
      for (size_t i = 3; i < frames[a].rgba.size(); i += 4)
        if ((frames[a].rgba[i] > 127) != (frames[b].rgba[i] > 127)) ++changed;
      EXPECT_GT(double(changed) / double(s.width * s.height), 0.02)
          << "frames " << a << " and " << b;
    }
}

// The ring quad spans twice the planet's size each way, so the planet's radius is a quarter of
// the texture: the rings lie between it and the quad's edge, clear inside and outside.
TEST(content_images, rings_lie_between_the_planet_and_the_quad_edge) {
  for (const sprite_info* s :
       {&assets::tex_ring_saturn, &assets::tex_ring_uranus, &assets::tex_ring_neptune}) {
    SCOPED_TRACE(s->name);
    content_image img = load_content_image(s->name);
    ASSERT_TRUE(img.loaded);
    double planet = s->width / 4.0;
    int inside = 0, outside = 0, ring = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        double r = std::hypot(x + 0.5 - s->width / 2.0, y + 0.5 - s->height / 2.0) / planet;
        int a = img.alpha(x, y);
        if (r < 1.0 && a > 0) ++inside;
        if (r > 2.0 && a > 0) ++outside;
        if (r > 1.1 && r < 2.0 && a > 128) ++ring;
      }
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(ring, 500);
  }
}

// The sky is repeated five times around the ship: its right edge must run on into its left.
TEST(content_images, sky_tiles_left_to_right) {
  content_image img = load_content_image(assets::tex_sky.name);
  ASSERT_TRUE(img.loaded);
  auto column_gap = [&](int a, int b) {
    double sum = 0;
    for (int y = 0; y < img.height; ++y)
      for (int c = 0; c < 3; ++c) sum += std::abs(img.at(a, y)[c] - img.at(b, y)[c]);
    return sum / img.height;
  };
  double typical = 0;
  for (int x = 0; x + 1 < img.width; ++x) typical += column_gap(x, x + 1);
  typical /= img.width - 1;
  EXPECT_LT(column_gap(img.width - 1, 0), 2.0 * typical);
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

// Wrapped round a globe, a map's last column meets its first: a column that differs from the
// texels beside it, across the seam, draws a line from pole to pole.
TEST(content_images, surface_maps_wrap_without_a_seam) {
  for (const char* name :
       {"tex_earth", "tex_mars", "tex_jupiter", "tex_saturn", "tex_uranus", "tex_neptune",
        "tex_small_body", "tex_sun", "tex_venus", "tex_mercury"}) {
    SCOPED_TRACE(name);
    const testing::content_image img = testing::load_content_image(name);
    ASSERT_TRUE(img.loaded);
    const int w = img.width;
    // Mean brightness of a column, and how far each seam column stands from its neighbours.
    auto column = [&](int x) {
      double sum = 0;
      for (int y = 0; y < img.height; ++y) {
        const unsigned char* p = img.at((x + w) % w, y);
        sum += p[0] + p[1] + p[2];
      }
      return sum / (3.0 * img.height);
    };
    for (int x : {-2, -1, 0, 1}) {
      const double step = column(x) - (column(x - 2) + column(x + 2)) / 2;
      EXPECT_LT(std::fabs(step), 2.0) << "column " << x;
    }
  }
}

}  // namespace
}  // namespace sc
