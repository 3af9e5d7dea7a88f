// Breaking text into lines and placing them, shared by every backend so that what is measured
// is what is drawn: CR LF (or LF, or a lone CR) ends a line, long lines wrap at spaces, and
// alignment offsets come from the measured widths.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "render/font.hpp"
#include "render/render_state.hpp"
#include "render/shaping/utf8.hpp"

namespace sc {

struct text_line {
  std::size_t begin = 0, end = 0;  // byte range of the source text, line breaks excluded
  double width = 0;                // nominal pixels
};

struct text_block {
  std::vector<text_line> lines;  // reused between layouts, so warm layouts do not allocate
  double separation = 0;         // distance between the tops of successive lines
  double width = 0;              // of the widest line
  double height = 0;             // lines × separation
};

// separation < 0 uses the font's line height; wrap_width < 0 never wraps. A word wider than
// wrap_width stands alone on its line.
void layout_text(const font_face& font, std::string_view s, double separation, double wrap_width,
                 text_block& out);

// Offsets of a line's left edge from the anchor, and of the block's top.
double halign_offset(halign h, double line_width);
double valign_offset(valign v, double block_height);

double text_width(const font_face& font, std::string_view s);

}  // namespace sc
