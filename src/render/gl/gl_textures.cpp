#include "render/gl/gl_textures.hpp"

#include <algorithm>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
// No image of the game is near this; a hostile PNG cannot make the decoder ask for gigabytes.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

#include "platform/file_io.hpp"

namespace sc::gl {

namespace {

GLuint make_texture(const unsigned char* rgba, int w, int h, GLenum format) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, internal, w, h, 0, format, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}

constexpr bool power_of_two(int n) {
  return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

GLuint texture_cache::make(const unsigned char* texels, int w, int h, GLenum format) {
  const GLuint t = make_texture(texels, w, h, format);
  ++made_;
  if (shapes_.size() <= t) shapes_.resize(t + 1, 0);
  shapes_[t] = static_cast<std::uint8_t>((power_of_two(w) ? 1 : 0) | (power_of_two(h) ? 2 : 0));
  return t;
}

void bleed_alpha(std::vector<unsigned char>& rgba, int w, int h) {
  const std::size_t n = static_cast<std::size_t>(w) * h;
  std::vector<unsigned char> known(n), next(n);
  bool any_clear = false;
  for (std::size_t i = 0; i < n; ++i) {
    known[i] = rgba[i * 4 + 3] != 0;
    any_clear = any_clear || !known[i];
  }
  if (!any_clear) return;
  // A few rings are enough for the mip levels that the game's scales reach.
  for (int pass = 0; pass < 4; ++pass) {
    next = known;
    bool changed = false;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (known[i]) continue;
        int sum[3] = {0, 0, 0}, count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const std::size_t j = static_cast<std::size_t>(ny) * w + nx;
            if (!known[j]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += rgba[j * 4 + c];
            ++count;
          }
        }
        if (count == 0) continue;
        for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = static_cast<unsigned char>(sum[c] / count);
        next[i] = 1;
        changed = true;
      }
    }
    known.swap(next);
    if (!changed) break;
  }
}

namespace {
// Texels per cell side of the map of where an image shows, and how far beyond a cell its kind
// looks: filtering from the first two mipmap levels reads up to 3 texels beyond a cell (4 for
// an odd size, whose next level is filtered rather than boxed).
constexpr int k_cell_texels = 8;
constexpr int k_cell_margin = 4;

std::size_t slot_of(const sprite_info* spr, std::size_t mask) {
  // Sprites are statics a few dozen bytes apart; their address bits above the low ones spread.
  const auto a = reinterpret_cast<std::uintptr_t>(spr);
  return static_cast<std::size_t>((a >> 4) ^ (a >> 12)) & mask;
}
}  // namespace

texture_cache::texture_cache(std::string content_dir, debug_sink log)
    : content_dir_(std::move(content_dir)), log_(std::move(log)) {
  if (!content_dir_.empty() && content_dir_.back() != '/') content_dir_ += '/';
  const unsigned char px[4] = {255, 255, 255, 255};
  white_.id = make(px, 1, 1, GL_RGBA);
  // A software driver builds its code for making mipmaps of odd-sized levels on first use, which
  // took tens of milliseconds in the middle of play: it is built now, before the first frame.
  const std::vector<unsigned char> odd(20 * 16 * 4, 255);
  const GLuint warm = make_texture(odd.data(), 20, 16, GL_RGBA);
  glDeleteTextures(1, &warm);
  slots_.resize(64);
}

texture_cache::~texture_cache() {
  if (partial_.data != nullptr) stbi_image_free(partial_.data);
  for (const texture_frame& f : partial_.made)
    if (f.id != white_.id) glDeleteTextures(1, &f.id);
  glDeleteTextures(1, &white_.id);
  for (const texture_frame& f : frames_)
    if (f.id != white_.id) glDeleteTextures(1, &f.id);
  for (auto& [f, lf] : fonts_)
    if (lf) glDeleteTextures(1, &lf->texture);
}

texture_cache::slot& texture_cache::find_slot(const sprite_info* spr) {
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = slot_of(spr, mask);; i = (i + 1) & mask)
    if (slots_[i].sprite == spr || slots_[i].sprite == nullptr) {
      if (slots_[i].sprite != nullptr || 2 * (used_slots_ + 1) <= slots_.size()) return slots_[i];
      break;
    }
  // Half full: double the table (only ever while new sprites load).
  std::vector<slot> old(slots_.size() * 2);
  old.swap(slots_);
  mask = slots_.size() - 1;
  for (const slot& o : old) {
    if (o.sprite == nullptr) continue;
    std::size_t i = slot_of(o.sprite, mask);
    while (slots_[i].sprite != nullptr) i = (i + 1) & mask;
    slots_[i] = o;
  }
  return find_slot(spr);
}

void texture_cache::open_load(const sprite_info& spr) {
  partial_ = {};
  partial_.sprite = &spr;
  partial_.frames = std::max(1, spr.frames);
  const std::string path = content_dir_ + "images/" + spr.name + ".png";
  int comp = 0;
  // The largest planet map is a few MiB; a FIFO, a device or a huge file is refused unread.
  constexpr std::size_t k_image_limit = 32u << 20;
  std::string bytes, why;
  if (read_regular_file(path, k_image_limit, bytes, why)) {
    partial_.data =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &partial_.w, &partial_.h, &comp, 4);
    if (partial_.data == nullptr) why = stbi_failure_reason();
  }
  if (partial_.data == nullptr) {
    log_("texture " + path + " could not be read (" + why + "); drawing it white");
    partial_.missing = true;
    texture_frame white;
    white.id = white_.id;
    partial_.made.assign(static_cast<std::size_t>(partial_.frames), white);
    return;
  }
  // Frames sit side by side; the file decides their width if it disagrees with the table.
  const int w = partial_.w, frames = partial_.frames;
  partial_.fw = (w % frames == 0) ? w / frames : std::min(w, spr.width);
  partial_.made.reserve(static_cast<std::size_t>(frames));
}

void texture_cache::make_frame() {
  const int w = partial_.w, h = partial_.h, fw = partial_.fw;
  const int f = static_cast<int>(partial_.made.size());
  std::vector<unsigned char>& frame = partial_.texels;
  frame.resize(static_cast<std::size_t>(fw) * h * 4);
  const int x0 = std::min(f * fw, std::max(0, w - fw));
  for (int y = 0; y < h; ++y)
    std::copy_n(partial_.data + (static_cast<std::size_t>(y) * w + x0) * 4,
                static_cast<std::size_t>(fw) * 4, frame.begin() + std::size_t(y) * fw * 4);
  texture_frame tf;
  for (std::size_t i = 3; i < frame.size(); i += 4) tf.min_alpha = std::min(tf.min_alpha, frame[i]);
  tf.cells = make_cell_grid(frame.data(), fw, h, k_cell_texels, k_cell_margin);
  tf.shown_x0 = fw;
  tf.shown_y0 = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < fw; ++x)
      if (frame[(static_cast<std::size_t>(y) * fw + x) * 4 + 3] != 0) {
        tf.shown_x0 = std::min(tf.shown_x0, x);
        tf.shown_y0 = std::min(tf.shown_y0, y);
        tf.shown_x1 = std::max(tf.shown_x1, x + 1);
        tf.shown_y1 = std::max(tf.shown_y1, y + 1);
      }
  cell_rects(tf.cells, tf.rects);
  bleed_alpha(frame, fw, h);
  tf.id = make(frame.data(), fw, h, GL_RGBA);
  partial_.made.push_back(std::move(tf));
}

void texture_cache::close_load() {
  const sprite_info* spr = partial_.sprite;
  slot& s = find_slot(spr);
  if (s.sprite == nullptr) ++used_slots_;
  s.sprite = spr;
  s.first = static_cast<std::uint32_t>(frames_.size());
  s.count = static_cast<std::uint32_t>(partial_.made.size());
  s.generation = generation_;
  s.missing = partial_.missing;
  for (texture_frame& f : partial_.made) frames_.push_back(std::move(f));
  if (partial_.data != nullptr) stbi_image_free(partial_.data);
  partial_.data = nullptr;
  partial_.sprite = nullptr;
  partial_.made.clear();
}

void texture_cache::load_sprite(const sprite_info& spr) {
  if (partial_.sprite != &spr) {
    if (partial_.sprite != nullptr) load_sprite(*partial_.sprite);
    open_load(spr);
  }
  while (partial_.made.size() < static_cast<std::size_t>(partial_.frames)) make_frame();
  close_load();
}

const texture_frame& texture_cache::frame_info(const sprite_info& spr, long frame) {
  slot& s = find_slot(&spr);
  if (s.sprite == nullptr || (s.missing && s.generation != generation_)) {
    if (s.sprite == nullptr) lazy_loads_ += prepared_;
    load_sprite(spr);
    return frame_info(spr, frame);
  }
  const long n = static_cast<long>(s.count);
  long f = frame % n;
  if (f < 0) f += n;
  return frames_[s.first + static_cast<std::size_t>(f)];
}

bool texture_cache::prepare(const sprite_info& spr, int frames) {
  if (find_slot(&spr).sprite != nullptr) return true;
  if (partial_.sprite != &spr) {
    if (partial_.sprite != nullptr) load_sprite(*partial_.sprite);
    // Decoding is a piece of work of its own.
    open_load(spr);
    if (partial_.made.empty()) return false;
  }
  for (int i = 0; i < frames && partial_.made.size() < static_cast<std::size_t>(partial_.frames);
       ++i)
    make_frame();
  if (partial_.made.size() < static_cast<std::size_t>(partial_.frames)) return false;
  close_load();
  return true;
}

const loaded_font* texture_cache::font(const font_info& f) {
  if (&f == last_font_key_) return last_font_;
  last_font_key_ = &f;
  auto it = fonts_.find(&f);
  if (it != fonts_.end()) return last_font_ = it->second.get();
  lazy_loads_ += prepared_;
  auto lf = std::make_unique<loaded_font>();
  std::string error;
  if (!lf->face.load(content_dir_ + f.file, f.pixel_size, error)) {
    log_(std::string("font ") + f.name + ": " + error);
    fonts_.emplace(&f, nullptr);
    return last_font_ = nullptr;
  }
  lf->texture =
      make(lf->face.atlas().data(), lf->face.atlas_width(), lf->face.atlas_height(), GL_RED);
  return last_font_ = fonts_.emplace(&f, std::move(lf)).first->second.get();
}

const shaped_atlas* texture_cache::shaped(const shaper& s) {
  if (!s.loaded()) return nullptr;
  if (shaped_.made && shaped_.generation == s.generation()) return &shaped_;
  // Subset fonts hold a few hundred glyphs: all of them, rasterised once, oversampled.
  constexpr int k_over = 2, k_pad = 4, k_width = 2048;
  std::vector<glyph_raster> rasters;
  shaped_atlas a;
  a.generation = s.generation();
  for (int f = 0; f < s.fonts(); ++f) {
    a.first.push_back(static_cast<std::uint32_t>(rasters.size()));
    for (int g = 0; g < s.glyph_count(f); ++g) {
      rasters.emplace_back();
      if (!s.raster(f, static_cast<std::uint32_t>(g), k_over, rasters.back())) rasters.back() = {};
    }
  }
  int x = k_pad, y = k_pad, shelf = 0;
  std::vector<std::pair<int, int>> at(rasters.size());
  for (std::size_t i = 0; i < rasters.size(); ++i) {
    const glyph_raster& r = rasters[i];
    if (x + r.w + k_pad > k_width) {
      x = k_pad;
      y += shelf + k_pad;
      shelf = 0;
    }
    at[i] = {x, y};
    x += r.w + k_pad;
    shelf = std::max(shelf, r.h);
  }
  int height = 1;
  while (height < y + shelf + k_pad) height *= 2;
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(k_width) * height, 0);
  a.glyphs.resize(rasters.size());
  for (std::size_t i = 0; i < rasters.size(); ++i) {
    const glyph_raster& r = rasters[i];
    const auto [ax, ay] = at[i];
    for (int row = 0; row < r.h; ++row)
      std::copy_n(r.pixels.begin() + static_cast<std::ptrdiff_t>(row) * r.w, r.w,
                  texels.begin() + static_cast<std::ptrdiff_t>(ay + row) * k_width + ax);
    font_glyph& g = a.glyphs[i];
    g.x0 = r.x0;
    g.y0 = r.y0;
    g.x1 = r.x0 + static_cast<float>(r.w) / k_over;
    g.y1 = r.y0 + static_cast<float>(r.h) / k_over;
    g.u0 = static_cast<float>(ax) / k_width;
    g.v0 = static_cast<float>(ay) / static_cast<float>(height);
    g.u1 = static_cast<float>(ax + r.w) / k_width;
    g.v1 = static_cast<float>(ay + r.h) / static_cast<float>(height);
  }
  if (shaped_.made) glDeleteTextures(1, &shaped_.texture);
  a.texture = make(texels.data(), k_width, height, GL_RED);
  a.made = true;
  shaped_ = std::move(a);
  return &shaped_;
}

}  // namespace sc::gl
