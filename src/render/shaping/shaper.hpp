// Text in the scripts that need shaping: HarfBuzz shapes runs of one font and one direction
// (Arabic joining, Devanagari conjuncts, kerning), FriBidi orders right-to-left runs, and a
// fallback chain of fonts covers every character. Lines break at spaces and, in Chinese and
// Japanese, between characters. Layouts are kept per string, so drawing the same text again
// allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

struct shaped_glyph {
  std::uint16_t font = 0;   // index into the chain
  std::uint32_t glyph = 0;  // the font's glyph index
  float x = 0, y = 0;       // pen position on the line's baseline, nominal pixels, y down
};

struct shaped_line {
  std::uint32_t first = 0, count = 0;  // into shaped_block::glyphs
  double width = 0;                    // nominal pixels
  bool right_to_left = false;          // its paragraph's direction
};

struct shaped_block {
  std::vector<shaped_glyph> glyphs;
  std::vector<shaped_line> lines;
  double width = 0;  // of the widest line
};

// One glyph drawn for the atlas: coverage rows top first, placed relative to the pen.
struct glyph_raster {
  int w = 0, h = 0;
  float x0 = 0, y0 = 0;  // nominal pixels from the pen, y down
  std::vector<std::uint8_t> pixels;
};

class shaper {
 public:
  shaper();
  ~shaper();
  shaper(const shaper&) = delete;
  shaper& operator=(const shaper&) = delete;

  // Loads the chain (the first font leads, the others fill in what it lacks); false and the
  // reason when a font cannot be read, the shaper then empty. right_to_left sets the
  // paragraphs' direction where their text does not say (no strong letter comes first).
  bool load(const std::vector<std::string>& paths, int pixel_size, bool right_to_left,
            std::string& error);
  void clear();
  bool loaded() const;
  bool right_to_left() const { return rtl_; }
  int pixel_size() const { return pixel_size_; }
  double ascender() const { return ascender_; }
  double line_height() const { return line_height_; }
  int fonts() const;
  int glyph_count(int font) const;
  // Changes whenever load() or clear() gives the shaper other fonts.
  std::uint32_t generation() const { return generation_; }

  // The layout of s wrapped at wrap_width (< 0: never), kept for the next call with the same
  // text and width; a reference valid until the next layout() call.
  const shaped_block& layout(std::string_view s, double wrap_width);
  // The width of s's widest line, unwrapped.
  double width(std::string_view s) { return layout(s, -1).width; }

  // Rasterises one glyph at `scale` times the nominal size, unhinted.
  bool raster(int font, std::uint32_t glyph, int scale, glyph_raster& out) const;

  struct impl;

 private:
  std::unique_ptr<impl> impl_;
  bool rtl_ = false;
  int pixel_size_ = 0;
  double ascender_ = 0, line_height_ = 0;
  std::uint32_t generation_ = 0;
};

// The shaper the game's texts use in a language that needs one; empty in English.
shaper& text_shaper();

}  // namespace sc
