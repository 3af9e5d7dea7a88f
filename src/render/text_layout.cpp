#include "render/text_layout.hpp"

#include <algorithm>

namespace sc {

double text_width(const font_face& font, std::string_view s) {
  double w = 0;
  for (std::size_t i = 0; i < s.size();) w += font.advance(next_codepoint(s, i));
  return w;
}

namespace {

// Greedy wrapping of one paragraph (no line breaks inside) at single spaces.
void wrap_paragraph(const font_face& font, std::string_view s, std::size_t begin, std::size_t end,
                    double wrap_width, text_block& out) {
  const double space = font.advance(U' ');
  std::size_t start = begin;
  while (true) {
    std::size_t best_end = start;
    double best_width = 0;
    bool have = false;
    double width = 0;  // of [start, word end)
    std::size_t i = start;
    while (true) {
      // The next word runs from i to the next space or the paragraph's end.
      std::size_t j = i;
      double word = 0;
      while (j < end && s[j] != ' ') word += font.advance(next_codepoint(s, j));
      const double candidate = (i == start ? 0.0 : width + space) + word;
      if (have && wrap_width >= 0 && candidate > wrap_width) break;
      have = true;
      best_end = j;
      best_width = candidate;
      width = candidate;
      if (j >= end) break;
      i = j + 1;
    }
    out.lines.push_back({start, best_end, best_width});
    if (best_end >= end) return;
    start = best_end + 1;  // the space at which the line broke is not drawn
  }
}

}  // namespace

void layout_text(const font_face& font, std::string_view s, double separation, double wrap_width,
                 text_block& out) {
  out.lines.clear();
  out.separation = separation < 0 ? font.line_height() : separation;
  std::size_t begin = 0;
  while (true) {
    std::size_t end = begin;
    while (end < s.size() && s[end] != '\n' && s[end] != '\r') ++end;
    wrap_paragraph(font, s, begin, end, wrap_width, out);
    if (end >= s.size()) break;
    begin = end + 1;
    if (s[end] == '\r' && begin < s.size() && s[begin] == '\n') ++begin;
  }
  out.width = 0;
  for (const text_line& l : out.lines) out.width = std::max(out.width, l.width);
  out.height = static_cast<double>(out.lines.size()) * out.separation;
}

double halign_offset(halign h, double line_width) {
  switch (h) {
    case halign::left:
      return 0;
    case halign::center:
      return -line_width / 2;
    case halign::right:
      return -line_width;
  }
  return 0;
}

double valign_offset(valign v, double block_height) {
  switch (v) {
    case valign::top:
      return 0;
    case valign::middle:
      return -block_height / 2;
    case valign::bottom:
      return -block_height;
  }
  return 0;
}

}  // namespace sc
