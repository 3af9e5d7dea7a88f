// Textures loaded on first use and kept: every frame of a sprite is its own GL texture (so
// texture coordinates 0..1 cover exactly that frame and repeat beyond), with the coarse map of
// where it shows, and every font gets one glyph atlas. Files missing on disk fall back to
// plain white, reported once. Lookups by sprite go through a small table keyed by the
// sprite's address, so a draw pays neither a name nor a general hash map.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "render/gl/gl_api.hpp"

#include "render/font.hpp"
#include "render/gl/gl_cells.hpp"
#include "render/shaping/shaper.hpp"
#include "render/sprite.hpp"

namespace sc::gl {

using debug_sink = std::function<void(std::string_view)>;

struct loaded_font {
  font_face face;
  GLuint texture = 0;
};

// Every glyph of the shaper's fonts in one coverage atlas, remade when its fonts change.
struct shaped_atlas {
  std::uint32_t generation = 0;
  bool made = false;
  GLuint texture = 0;
  std::vector<std::uint32_t> first;  // per font, into glyphs
  std::vector<font_glyph> glyphs;    // by first[font] + glyph index
  const font_glyph* find(int font, std::uint32_t glyph) const {
    const std::size_t f = static_cast<std::size_t>(font);
    if (f >= first.size()) return nullptr;
    const std::size_t i = first[f] + glyph;
    const std::size_t end = f + 1 < first.size() ? first[f + 1] : glyphs.size();
    return i < end ? &glyphs[i] : nullptr;
  }
};

struct texture_frame {
  GLuint id = 0;
  std::uint8_t min_alpha = 255;  // of every texel, so filtering never reads less
  // The texels that are not fully clear lie in columns x0..x1-1 and rows y0..y1-1.
  int shown_x0 = 0, shown_y0 = 0, shown_x1 = 0, shown_y1 = 0;
  cell_grid cells;               // empty for the white texture
  std::vector<cell_rect> rects;  // the cells that show, merged
};

class texture_cache {
 public:
  texture_cache(std::string content_dir, debug_sink log);
  texture_cache(const texture_cache&) = delete;
  texture_cache& operator=(const texture_cache&) = delete;
  ~texture_cache();

  GLuint white() const { return white_.id; }
  // What a software driver builds separate code for among textures of one format: whether
  // each side is a power of two (bit 0 the width, bit 1 the height).
  std::uint8_t shape(GLuint id) const { return id < shapes_.size() ? shapes_[id] : 0; }
  const texture_frame& white_frame() const { return white_; }
  // Frame numbers wrap around the sprite's frame count.
  const texture_frame& frame_info(const sprite_info& spr, long frame);
  GLuint frame(const sprite_info& spr, long frame) { return frame_info(spr, frame).id; }
  // Null when the font file cannot be read.
  const loaded_font* font(const font_info& f);
  // The shaper's glyphs, remade when it has other fonts; null while it has none.
  const shaped_atlas* shaped(const shaper& s);
  const std::string& content_dir() const { return content_dir_; }
  // Sprites whose files could not be read are read again at their next use (content that
  // arrives while the game already runs, as in the browser).
  void retry_missing() { ++generation_; }

  // Loads a sprite ahead of its first draw (decoded, then each frame alpha bled, mapped and
  // uploaded): the first call decodes, the next ones make at most `frames` of its frames; true
  // once it is wholly loaded.
  bool prepare(const sprite_info& spr, int frames);
  // From now on a load is a lazy one: play should never need any.
  void mark_prepared() { prepared_ = true; }
  // Sprites and fonts loaded by a draw since mark_prepared().
  long lazy_loads() const { return lazy_loads_; }
  // Textures made so far.
  std::uint32_t made() const { return made_; }

 private:
  struct slot {
    const sprite_info* sprite = nullptr;
    std::uint32_t first = 0, count = 0;  // into frames_
    bool missing = false;                // drawn white: its file could not be read
    std::uint32_t generation = 0;        // of the last attempt to read it
  };
  slot& find_slot(const sprite_info* spr);
  // A sprite whose frames are being made, a few at a time when loaded ahead.
  struct partial_load {
    const sprite_info* sprite = nullptr;
    unsigned char* data = nullptr;  // the decoded file
    int w = 0, h = 0, fw = 0, frames = 0;
    bool missing = false;  // its file could not be read: every frame is white
    std::vector<texture_frame> made;
    std::vector<unsigned char> texels;  // of the frame being made
  };
  GLuint make(const unsigned char* texels, int w, int h, GLenum format);
  void load_sprite(const sprite_info& spr);  // all at once, finishing any partial load first
  void open_load(const sprite_info& spr);
  void make_frame();
  void close_load();

  std::string content_dir_;
  debug_sink log_;
  std::uint32_t generation_ = 0;
  texture_frame white_;
  std::vector<texture_frame> frames_;
  std::vector<std::uint8_t> shapes_;  // by texture name
  std::vector<slot> slots_;           // open addressing, at most half full
  std::size_t used_slots_ = 0;
  const font_info* last_font_key_ = nullptr;
  const loaded_font* last_font_ = nullptr;
  std::unordered_map<const font_info*, std::unique_ptr<loaded_font>> fonts_;
  partial_load partial_;
  shaped_atlas shaped_;
  bool prepared_ = false;
  long lazy_loads_ = 0;
  std::uint32_t made_ = 0;
};

// Fills the colour of fully transparent texels from their opaque neighbours, so that filtering
// and mipmaps do not pull dark fringes into the edges of cut-out images.
void bleed_alpha(std::vector<unsigned char>& rgba, int w, int h);

}  // namespace sc::gl
