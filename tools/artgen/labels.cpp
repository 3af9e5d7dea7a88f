// Name labels that float above the bodies: white Courier Prime with a dark outline, one frame
// per body in the order of the body table (Sun first, Halley's Comet last), then the Moon, whose
// label only the names for every body show.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "art.hpp"

namespace sc::art {

namespace {

// Two lines where one would not fit the frame at the common letter size.
const std::vector<std::vector<std::string>> k_names = {
    {"Sun"},     {"Mercury"}, {"Venus"},    {"Earth"},   {"Mars"},
    {"Jupiter"}, {"Saturn"},  {"Uranus"},   {"Neptune"}, {"Pluto"},
    {"Ceres"},   {"Haumea"},  {"Makemake"}, {"Eris"},    {"Halley's", "Comet"},
    {"Moon"}};

struct font {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  ~font() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};

// Lays the glyphs' coverage into the canvas as white, each line centred on cx.
bool draw_lines(FT_Face face, canvas& c, const std::vector<std::string>& lines, float cx, float top,
                float line_height) {
  float baseline = top + float(face->size->metrics.ascender >> 6);
  for (const std::string& line : lines) {
    float width = 0;
    for (char ch : line) {
      if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_NO_BITMAP) != 0)
        return false;
      width += face->glyph->advance.x / 64.0f;
    }
    float pen = std::round(cx - width / 2);
    for (char ch : line) {
      if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_NO_BITMAP) != 0)
        return false;
      FT_GlyphSlot g = face->glyph;
      // A bolder stroke reads better on a small label far away.
      if (g->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&g->outline, 2 * 64);
      if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) != 0) return false;
      const FT_Bitmap& bm = g->bitmap;
      int x0 = int(pen) + g->bitmap_left, y0 = int(baseline) - g->bitmap_top;
      for (unsigned j = 0; j < bm.rows; ++j)
        for (unsigned i = 0; i < bm.width; ++i) {
          float a = bm.buffer[j * bm.pitch + i] / 255.0f;
          c.blend(x0 + int(i), y0 + int(j), {1, 1, 1, a});
        }
      pen += g->advance.x / 64.0f;
    }
    baseline += line_height;
  }
  return true;
}

canvas make_labels(const context& ctx, const sprite_info& s) {
  font f;
  if (FT_Init_FreeType(&f.lib) != 0 || FT_New_Face(f.lib, ctx.font_file.c_str(), 0, &f.face) != 0 ||
      FT_Set_Pixel_Sizes(f.face, 0, 48) != 0) {
    std::fprintf(stderr, "sc_artgen: cannot load the font %s\n", ctx.font_file.c_str());
    return {};
  }
  float line_height = float(f.face->size->metrics.height >> 6);
  float text_height =
      float((f.face->size->metrics.ascender - f.face->size->metrics.descender) >> 6);
  std::vector<canvas> frames;
  for (int i = 0; i < s.frames; ++i) {
    const auto& lines = k_names[size_t(i) % k_names.size()];
    canvas text(s.width, s.height);
    float block = text_height + line_height * float(lines.size() - 1);
    if (!draw_lines(f.face, text, lines, s.width / 2.0f, (s.height - block) / 2.0f, line_height))
      return {};
    canvas frame = dilate_alpha(text, 4.0f);
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x) {
        colour& px = frame.at(x, y);
        px = {0.04f, 0.06f, 0.12f, px.a * 0.9f};
      }
    frame.draw(text, 0, 0);
    frames.push_back(std::move(frame));
  }
  return strip(frames);
}

}  // namespace

void add_labels(registry& r) {
  r["spr_labels"] = make_labels;
}

}  // namespace sc::art
