#include "render/shaping/shaper.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/file_io.hpp"
#include "render/shaping/utf8.hpp"

namespace sc {

namespace {

constexpr std::size_t k_cache_limit = 4096;

bool cjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}
// Kinsoku: never at the start of a line, never at its end.
bool no_start(char32_t c) {
  return std::u32string_view(
             U"、。，．・：；？！ー」』）】〕〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!),.:;"
             U"?]}")
             .find(c) != std::u32string_view::npos;
}
bool no_end(char32_t c) {
  return std::u32string_view(U"「『（【〔〈《([{").find(c) != std::u32string_view::npos;
}
// Characters that take the font of the text around them rather than starting a run.
bool neutral(char32_t c) {
  return c == ' ' || c == 0xA0 || (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) ||
         c == 0x200C || c == 0x200D;
}

struct string_hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

}  // namespace

struct shaper::impl {
  struct face {
    std::string bytes;
    hb_blob_t* blob = nullptr;
    hb_face_t* hb_face = nullptr;
    hb_font_t* font = nullptr;
    FT_Face ft = nullptr;
    double scale = 0;  // pixels per font unit
  };
  FT_Library ft = nullptr;
  std::vector<face> faces;
  hb_buffer_t* buffer = nullptr;

  struct kept {
    double wrap;
    shaped_block block;
  };
  std::unordered_map<std::string, std::vector<kept>, string_hash, std::equal_to<>> cache;

  // Work arrays of one paragraph, reused.
  std::vector<char32_t> text;
  std::vector<FriBidiLevel> levels;
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiBracketType> brackets;
  std::vector<std::uint16_t> font_of;
  std::vector<double> advance;  // per character, its cluster's advance on its first character

  ~impl() { drop(); }
  void drop() {
    for (face& f : faces) {
      if (f.font != nullptr) hb_font_destroy(f.font);
      if (f.hb_face != nullptr) hb_face_destroy(f.hb_face);
      if (f.blob != nullptr) hb_blob_destroy(f.blob);
      if (f.ft != nullptr) FT_Done_Face(f.ft);
    }
    faces.clear();
    cache.clear();
    if (buffer != nullptr) hb_buffer_destroy(buffer);
    buffer = nullptr;
    if (ft != nullptr) FT_Done_FreeType(ft);
    ft = nullptr;
  }

  std::uint16_t pick_font(char32_t c, std::uint16_t previous) const {
    hb_codepoint_t g = 0;
    if (neutral(c) && hb_font_get_nominal_glyph(faces[previous].font, c, &g)) return previous;
    for (std::size_t i = 0; i < faces.size(); ++i)
      if (hb_font_get_nominal_glyph(faces[i].font, c, &g)) return static_cast<std::uint16_t>(i);
    return 0;
  }

  // Shapes text[a, b) in one font and direction; calls put(glyph info, position) in visual order.
  template <class Put>
  void shape(std::size_t a, std::size_t b, std::uint16_t font, bool rtl, Put put) {
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()),
                        static_cast<int>(text.size()), static_cast<unsigned>(a),
                        static_cast<int>(b - a));
    hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(faces[font].font, buffer, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
    for (unsigned i = 0; i < n; ++i) put(info[i], pos[i]);
  }

  void paragraph(std::string_view s, double wrap, bool rtl_base, shaped_block& out);
};

shaper::shaper() : impl_(std::make_unique<impl>()) {}
shaper::~shaper() = default;

bool shaper::loaded() const {
  return !impl_->faces.empty();
}
int shaper::fonts() const {
  return static_cast<int>(impl_->faces.size());
}
int shaper::glyph_count(int font) const {
  return static_cast<int>(impl_->faces[static_cast<std::size_t>(font)].ft->num_glyphs);
}

void shaper::clear() {
  impl_->drop();
  ++generation_;
}

bool shaper::load(const std::vector<std::string>& paths, int pixel_size, bool right_to_left,
                  std::string& error) {
  clear();
  impl& m = *impl_;
  if (paths.empty() || pixel_size <= 0) {
    error = "no fonts to shape with";
    return false;
  }
  if (FT_Init_FreeType(&m.ft) != 0) {
    error = "FreeType did not start";
    return false;
  }
  constexpr std::size_t k_font_limit = 32u << 20;
  m.faces.resize(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    impl::face& f = m.faces[i];
    std::string why;
    if (!read_regular_file(paths[i], k_font_limit, f.bytes, why) ||
        FT_New_Memory_Face(m.ft, reinterpret_cast<const FT_Byte*>(f.bytes.data()),
                           static_cast<FT_Long>(f.bytes.size()), 0, &f.ft) != 0) {
      error = "cannot open font " + paths[i] + (why.empty() ? "" : ": " + why);
      clear();
      return false;
    }
    f.blob = hb_blob_create(f.bytes.data(), static_cast<unsigned>(f.bytes.size()),
                            HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    f.hb_face = hb_face_create(f.blob, 0);
    f.font = hb_font_create(f.hb_face);
    const unsigned upem = hb_face_get_upem(f.hb_face);
    // Font units throughout, as hb-shape gives them; pixels only when placing.
    hb_font_set_scale(f.font, static_cast<int>(upem), static_cast<int>(upem));
    f.scale = static_cast<double>(pixel_size) / upem;
  }
  m.buffer = hb_buffer_create();
  const impl::face& lead = m.faces[0];
  rtl_ = right_to_left;
  pixel_size_ = pixel_size;
  hb_font_extents_t ext{};
  hb_font_get_h_extents(lead.font, &ext);
  ascender_ = ext.ascender * lead.scale;
  line_height_ = (ext.ascender - ext.descender + ext.line_gap) * lead.scale;
  return true;
}

void shaper::impl::paragraph(std::string_view s, double wrap, bool rtl_base, shaped_block& out) {
  text.clear();
  for (std::size_t i = 0; i < s.size();) text.push_back(next_codepoint(s, i));
  const std::size_t n = text.size();
  shaped_line line;
  line.first = static_cast<std::uint32_t>(out.glyphs.size());
  if (n == 0) {
    out.lines.push_back(line);
    return;
  }
  levels.assign(n, 0);
  types.assign(n, 0);
  brackets.assign(n, 0);
  const auto* fb = reinterpret_cast<const FriBidiChar*>(text.data());
  fribidi_get_bidi_types(fb, static_cast<FriBidiStrIndex>(n), types.data());
  fribidi_get_bracket_types(fb, static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
  // The first strong letter sets the direction: an English fact in the Arabic game reads
  // left to right, an Arabic one right to left.
  FriBidiParType dir = rtl_base ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_WLTR;
  if (fribidi_get_par_embedding_levels_ex(
          types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n), &dir, levels.data()) == 0)
    levels.assign(n, rtl_base ? 1 : 0);
  const bool par_rtl = FRIBIDI_IS_RTL(dir);
  font_of.assign(n, 0);
  std::uint16_t prev = 0;
  for (std::size_t i = 0; i < n; ++i) prev = font_of[i] = pick_font(text[i], prev);

  // Advances by character, from shaping each run of one font and one level in logical order.
  advance.assign(n, 0);
  for (std::size_t a = 0; a < n;) {
    std::size_t b = a + 1;
    while (b < n && font_of[b] == font_of[a] && levels[b] == levels[a]) ++b;
    const double k = faces[font_of[a]].scale;
    shape(a, b, font_of[a], (levels[a] & 1) != 0,
          [&](const hb_glyph_info_t& g, const hb_glyph_position_t& p) {
            advance[std::min<std::size_t>(g.cluster, n - 1)] += p.x_advance * k;
          });
    a = b;
  }

  // Greedy wrapping at break opportunities; a space at a break is not drawn.
  auto can_break_before = [&](std::size_t i) {
    if (i == 0 || i >= n) return false;
    if (text[i - 1] == ' ') return true;
    if (text[i] == ' ') return false;
    return (cjk(text[i]) || cjk(text[i - 1])) && !no_start(text[i]) && !no_end(text[i - 1]);
  };
  std::vector<std::pair<std::size_t, std::size_t>> ranges;  // rarely more than a few
  ranges.clear();
  std::size_t start = 0;
  while (start < n) {
    std::size_t best = n;
    double width = 0;
    std::size_t last_break = start;
    for (std::size_t i = start; i < n; ++i) {
      if (i > start && can_break_before(i)) last_break = i;
      width += advance[i];
      double shown = width;
      // Trailing spaces do not count against the box.
      for (std::size_t j = i; j > start && text[j] == ' '; --j) shown -= advance[j];
      if (wrap >= 0 && shown > wrap && last_break > start) {
        best = last_break;
        break;
      }
    }
    std::size_t end = best;
    while (end > start && text[end - 1] == ' ' && end != n) --end;
    ranges.emplace_back(start, end);
    start = best;
    while (start < n && text[start] == ' ' && best != n) ++start;
  }

  // Each line in visual order: runs reversed by level (the bidi algorithm's rule L2), each
  // shaped in its direction with the paragraph as context.
  std::vector<std::size_t> order;
  for (const auto& range : ranges) {
    const std::size_t a = range.first, b = range.second;
    shaped_line l;
    l.first = static_cast<std::uint32_t>(out.glyphs.size());
    l.right_to_left = par_rtl;
    order.clear();
    for (std::size_t i = a; i < b;) {
      std::size_t j = i + 1;
      while (j < b && font_of[j] == font_of[i] && levels[j] == levels[i]) ++j;
      order.push_back(i);
      i = j;
    }
    auto run_end = [&](std::size_t r) { return r + 1 < order.size() ? order[r + 1] : b; };
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t r = 0; r < order.size(); ++r) runs.emplace_back(order[r], run_end(r));
    int top = 0, low_odd = 1000;
    for (auto [x, y] : runs) {
      top = std::max(top, static_cast<int>(levels[x]));
      if ((levels[x] & 1) != 0) low_odd = std::min(low_odd, static_cast<int>(levels[x]));
    }
    for (int lv = top; lv >= low_odd && lv > 0; --lv) {
      for (std::size_t r = 0; r < runs.size();) {
        if (levels[runs[r].first] < lv) {
          ++r;
          continue;
        }
        std::size_t e = r;
        while (e < runs.size() && levels[runs[e].first] >= lv) ++e;
        std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(r),
                     runs.begin() + static_cast<std::ptrdiff_t>(e));
        r = e;
      }
    }
    double pen = 0;
    for (auto [x, y] : runs) {
      const std::uint16_t f = font_of[x];
      const double k = faces[f].scale;
      shape(x, y, f, (levels[x] & 1) != 0,
            [&](const hb_glyph_info_t& g, const hb_glyph_position_t& p) {
              out.glyphs.push_back({f, g.codepoint, static_cast<float>(pen + p.x_offset * k),
                                    static_cast<float>(-p.y_offset * k)});
              pen += p.x_advance * k;
            });
    }
    l.count = static_cast<std::uint32_t>(out.glyphs.size()) - l.first;
    l.width = pen;
    out.lines.push_back(l);
  }
}

const shaped_block& shaper::layout(std::string_view s, double wrap_width) {
  impl& m = *impl_;
  static const shaped_block k_empty;
  if (m.faces.empty()) return k_empty;
  auto it = m.cache.find(s);
  if (it != m.cache.end()) {
    for (const impl::kept& k : it->second)
      if (k.wrap == wrap_width) return k.block;
  } else {
    if (m.cache.size() >= k_cache_limit) m.cache.clear();
    it = m.cache.emplace(std::string(s), std::vector<impl::kept>{}).first;
  }
  impl::kept k{wrap_width, {}};
  std::size_t begin = 0;
  while (true) {
    std::size_t end = begin;
    while (end < s.size() && s[end] != '\n' && s[end] != '\r') ++end;
    m.paragraph(s.substr(begin, end - begin), wrap_width, rtl_, k.block);
    if (end >= s.size()) break;
    begin = end + 1;
    if (s[end] == '\r' && begin < s.size() && s[begin] == '\n') ++begin;
  }
  for (const shaped_line& l : k.block.lines) k.block.width = std::max(k.block.width, l.width);
  it->second.push_back(std::move(k));
  return it->second.back().block;
}

bool shaper::raster(int font, std::uint32_t glyph, int scale, glyph_raster& out) const {
  const impl::face& f = impl_->faces[static_cast<std::size_t>(font)];
  if (FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(pixel_size_ * scale)) != 0 ||
      FT_Load_Glyph(f.ft, glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0)
    return false;
  const FT_Bitmap& bm = f.ft->glyph->bitmap;
  out.w = static_cast<int>(bm.width);
  out.h = static_cast<int>(bm.rows);
  out.pixels.resize(static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h));
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x)
      out.pixels[static_cast<std::size_t>(y * out.w + x)] = bm.buffer[y * bm.pitch + x];
  out.x0 = static_cast<float>(f.ft->glyph->bitmap_left) / static_cast<float>(scale);
  out.y0 = -static_cast<float>(f.ft->glyph->bitmap_top) / static_cast<float>(scale);
  return true;
}

shaper& text_shaper() {
  static shaper s;
  return s;
}

}  // namespace sc
