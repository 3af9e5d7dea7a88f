#include "render/font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/file_io.hpp"

namespace sc {

namespace {

// Glyphs are rasterised at this multiple of the nominal size and drawn scaled down.
constexpr int k_oversample = 2;
// Texels between packed glyphs, enough that mip levels do not bleed into neighbours.
constexpr int k_padding = 4;
constexpr int k_atlas_width = 1024;

// ASCII, Latin-1, general punctuation (’ “ ” – — …), a few signs that texts use, and last the
// letters of Polish and Turkish (ł, ś, ğ, ı), placed after the others so that their atlas
// positions do not move.
constexpr std::pair<char32_t, char32_t> k_ranges[] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x2010, 0x2027}, {0x2030, 0x203A}, {0x20AC, 0x20AC},
    {0x2122, 0x2122}, {0x2190, 0x2193}, {0x2212, 0x2212}, {0x100, 0x17F}};

struct ft_library {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  ~ft_library() {
    if (face != nullptr) FT_Done_Face(face);
    if (lib != nullptr) FT_Done_FreeType(lib);
  }
};

struct raster {
  font_glyph g;
  int w = 0, h = 0;
  std::vector<std::uint8_t> pixels;
  int ax = 0, ay = 0;  // atlas position
};

}  // namespace

bool font_face::load(const std::string& path, int pixel_size, std::string& error) {
  if (pixel_size <= 0) {
    error = "font size must be positive";
    return false;
  }
  // Read first and within a limit (a FIFO or a device never reaches FreeType); the bytes
  // outlive the face, which reads from them until it is done.
  constexpr std::size_t k_font_limit = 16u << 20;
  std::string bytes, why;
  if (!read_regular_file(path, k_font_limit, bytes, why)) {
    error = "cannot open font " + path + ": " + why;
    return false;
  }
  ft_library ft;
  if (FT_Init_FreeType(&ft.lib) != 0) {
    error = "FreeType did not start";
    return false;
  }
  if (FT_New_Memory_Face(ft.lib, reinterpret_cast<const FT_Byte*>(bytes.data()),
                         static_cast<FT_Long>(bytes.size()), 0, &ft.face) != 0) {
    error = "cannot open font " + path;
    return false;
  }
  FT_Face face = ft.face;
  const double units = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  const double scale = pixel_size / units;

  std::vector<raster> rasters;
  // Layout uses unhinted advances so text measures the same at every size it is drawn.
  for (auto [first, last] : k_ranges) {
    for (char32_t cp = first; cp <= last; ++cp) {
      const FT_UInt index = FT_Get_Char_Index(face, cp);
      if (index == 0) continue;
      raster r;
      r.g.cp = cp;
      if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0 ||
          FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        continue;
      r.g.advance = face->glyph->linearHoriAdvance / 65536.0;
      if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size * k_oversample)) != 0 ||
          FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0)
        continue;
      const FT_Bitmap& bm = face->glyph->bitmap;
      r.w = static_cast<int>(bm.width);
      r.h = static_cast<int>(bm.rows);
      r.pixels.resize(static_cast<std::size_t>(r.w) * r.h);
      for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
          r.pixels[static_cast<std::size_t>(y) * r.w + x] = bm.buffer[y * bm.pitch + x];
      r.g.x0 = static_cast<float>(face->glyph->bitmap_left) / k_oversample;
      r.g.y0 = -static_cast<float>(face->glyph->bitmap_top) / k_oversample;
      r.g.x1 = r.g.x0 + static_cast<float>(r.w) / k_oversample;
      r.g.y1 = r.g.y0 + static_cast<float>(r.h) / k_oversample;
      rasters.push_back(std::move(r));
    }
  }
  if (rasters.empty()) {
    error = "font " + path + " has none of the needed glyphs";
    return false;
  }

  // Shelf packing in rows of a fixed-width atlas.
  int x = k_padding, y = k_padding, shelf = 0;
  for (raster& r : rasters) {
    if (x + r.w + k_padding > k_atlas_width) {
      x = k_padding;
      y += shelf + k_padding;
      shelf = 0;
    }
    r.ax = x;
    r.ay = y;
    x += r.w + k_padding;
    shelf = std::max(shelf, r.h);
  }
  int height = 1;
  while (height < y + shelf + k_padding) height *= 2;

  std::vector<std::uint8_t> atlas(static_cast<std::size_t>(k_atlas_width) * height, 0);
  std::vector<font_glyph> glyphs;
  glyphs.reserve(rasters.size());
  for (raster& r : rasters) {
    for (int row = 0; row < r.h; ++row)
      std::copy_n(r.pixels.begin() + static_cast<std::ptrdiff_t>(row) * r.w, r.w,
                  atlas.begin() + static_cast<std::ptrdiff_t>(r.ay + row) * k_atlas_width + r.ax);
    r.g.u0 = static_cast<float>(r.ax) / k_atlas_width;
    r.g.v0 = static_cast<float>(r.ay) / static_cast<float>(height);
    r.g.u1 = static_cast<float>(r.ax + r.w) / k_atlas_width;
    r.g.v1 = static_cast<float>(r.ay + r.h) / static_cast<float>(height);
    glyphs.push_back(r.g);
  }
  std::sort(glyphs.begin(), glyphs.end(),
            [](const font_glyph& a, const font_glyph& b) { return a.cp < b.cp; });

  pixel_size_ = pixel_size;
  ascender_ = face->ascender * scale;
  line_height_ = face->height * scale;
  glyphs_ = std::move(glyphs);
  ascii_.fill(0);
  fallback_ = -1;
  for (std::size_t i = 0; i < glyphs_.size(); ++i) {
    if (glyphs_[i].cp < 128) ascii_[glyphs_[i].cp] = static_cast<int>(i) + 1;
    if (glyphs_[i].cp == U'?') fallback_ = static_cast<int>(i);
  }
  atlas_w_ = k_atlas_width;
  atlas_h_ = height;
  atlas_ = std::move(atlas);
  return true;
}

const font_glyph* font_face::find(char32_t cp) const {
  if (cp < 128) {
    const int i = ascii_[cp];
    if (i > 0) return &glyphs_[static_cast<std::size_t>(i - 1)];
  } else {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), cp,
                               [](const font_glyph& g, char32_t c) { return g.cp < c; });
    if (it != glyphs_.end() && it->cp == cp) return &*it;
  }
  return fallback_ >= 0 ? &glyphs_[static_cast<std::size_t>(fallback_)] : nullptr;
}

}  // namespace sc
