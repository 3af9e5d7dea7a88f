#include "canvas.hpp"

#include "png_file.hpp"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

namespace sc::art {

colour over(colour top, colour bottom) {
  float a = top.a + bottom.a * (1.0f - top.a);
  if (a <= 0.0f) return {0, 0, 0, 0};
  glm::vec3 c = (glm::vec3(top) * top.a + glm::vec3(bottom) * bottom.a * (1.0f - top.a)) / a;
  return {c, a};
}

namespace {
glm::vec4 premul(colour c) {
  return {glm::vec3(c) * c.a, c.a};
}
colour unpremul(glm::vec4 p) {
  if (p.a <= 1e-6f) return {0, 0, 0, 0};
  return {glm::clamp(glm::vec3(p) / p.a, 0.0f, 1.0f), std::min(p.a, 1.0f)};
}
int wrap(int i, int n) {
  return ((i % n) + n) % n;
}
}  // namespace

colour canvas::sample(float x, float y, bool wrap_x) const {
  x -= 0.5f;
  y -= 0.5f;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - x0, fy = y - y0;
  auto get = [&](int xi, int yi) {
    xi = wrap_x ? wrap(xi, w_) : std::clamp(xi, 0, w_ - 1);
    yi = std::clamp(yi, 0, h_ - 1);
    return premul(at(xi, yi));
  };
  glm::vec4 top = glm::mix(get(x0, y0), get(x0 + 1, y0), fx);
  glm::vec4 bot = glm::mix(get(x0, y0 + 1), get(x0 + 1, y0 + 1), fx);
  return unpremul(glm::mix(top, bot, fy));
}

colour canvas::sample_uv(float u, float v) const {
  return sample(u * float(w_), v * float(h_), true);
}

void canvas::blend(int x, int y, colour c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a <= 0.0f) return;
  colour& d = at(x, y);
  d = over(c, d);
}

void canvas::paint(const std::function<colour(float, float)>& fn) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) blend(x, y, fn(x + 0.5f, y + 0.5f));
}

void canvas::fill(const std::function<float(glm::vec2)>& sdf,
                  const std::function<colour(glm::vec2)>& paint, glm::vec2 lo, glm::vec2 hi) {
  int x0 = std::max(0, int(std::floor(lo.x)) - 1), y0 = std::max(0, int(std::floor(lo.y)) - 1);
  int x1 = std::min(w_, int(std::ceil(hi.x)) + 1), y1 = std::min(h_, int(std::ceil(hi.y)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      glm::vec2 p{x + 0.5f, y + 0.5f};
      float cover = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
      if (cover <= 0.0f) continue;
      colour c = paint(p);
      c.a *= cover;
      blend(x, y, c);
    }
  }
}

void canvas::draw(const canvas& src, int x, int y, float opacity) {
  for (int j = 0; j < src.h_; ++j)
    for (int i = 0; i < src.w_; ++i) {
      colour c = src.at(i, j);
      c.a *= opacity;
      blend(x + i, y + j, c);
    }
}

void canvas::mask(const std::function<float(float, float)>& fn) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) at(x, y).a *= std::clamp(fn(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
}

canvas resample(const canvas& src, int w, int h, bool wrap_x) {
  canvas out(w, h);
  float sx = float(src.width()) / w, sy = float(src.height()) / h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (sx <= 1.0f && sy <= 1.0f) {
        out.at(x, y) = src.sample((x + 0.5f) * sx, (y + 0.5f) * sy, wrap_x);
        continue;
      }
      // Average the source pixels under this one, a few bilinear taps per source pixel.
      int nx = std::max(1, int(std::ceil(sx)) * 2), ny = std::max(1, int(std::ceil(sy)) * 2);
      glm::vec4 acc{0};
      for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
          acc += premul(src.sample((x + (i + 0.5f) / nx) * sx, (y + (j + 0.5f) / ny) * sy, wrap_x));
      out.at(x, y) = unpremul(acc / float(nx * ny));
    }
  }
  return out;
}

canvas strip(const std::vector<canvas>& frames) {
  if (frames.empty()) return {};
  int fw = frames[0].width();
  canvas out(fw * int(frames.size()), frames[0].height());
  for (size_t i = 0; i < frames.size(); ++i) out.draw(frames[i], fw * int(i), 0);
  return out;
}

canvas dilate_alpha(const canvas& src, float radius) {
  canvas out(src.width(), src.height());
  int r = int(std::ceil(radius)) + 1;
  for (int y = 0; y < src.height(); ++y) {
    for (int x = 0; x < src.width(); ++x) {
      float best = 0.0f;
      for (int j = -r; j <= r; ++j) {
        int yy = y + j;
        if (yy < 0 || yy >= src.height()) continue;
        for (int i = -r; i <= r; ++i) {
          int xx = x + i;
          if (xx < 0 || xx >= src.width()) continue;
          float reach = std::clamp(radius + 0.5f - std::sqrt(float(i * i + j * j)), 0.0f, 1.0f);
          best = std::max(best, src.at(xx, yy).a * reach);
        }
      }
      out.at(x, y) = {1, 1, 1, best};
    }
  }
  return out;
}

canvas blur(const canvas& src, float radius, bool wrap_x) {
  int r = std::max(1, int(std::ceil(radius * 3.0f)));
  std::vector<float> k(2 * r + 1);
  float sum = 0;
  for (int i = -r; i <= r; ++i) sum += k[i + r] = std::exp(-0.5f * i * i / (radius * radius));
  for (float& v : k) v /= sum;
  int w = src.width(), h = src.height();
  std::vector<glm::vec4> a(size_t(w) * h), b(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) a[size_t(y) * w + x] = premul(src.at(x, y));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      glm::vec4 acc{0};
      for (int i = -r; i <= r; ++i) {
        int xx = wrap_x ? wrap(x + i, w) : std::clamp(x + i, 0, w - 1);
        acc += a[size_t(y) * w + xx] * k[i + r];
      }
      b[size_t(y) * w + x] = acc;
    }
  canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      glm::vec4 acc{0};
      for (int i = -r; i <= r; ++i)
        acc += b[size_t(std::clamp(y + i, 0, h - 1)) * w + x] * k[i + r];
      out.at(x, y) = unpremul(acc);
    }
  return out;
}

std::optional<canvas> load_image(const std::string& path) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) return std::nullopt;
  canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = data + (size_t(y) * w + x) * 4;
      c.at(x, y) = rgba(p[0], p[1], p[2], p[3] / 255.0f);
    }
  stbi_image_free(data);
  return c;
}

namespace {
// Transparent pixels take the colour of their visible neighbours, so that texture filtering
// at a shape's edge blends towards the shape's own colour instead of a dark fringe.
canvas bleed_colour(const canvas& src, int passes) {
  canvas c = src;
  int w = c.width(), h = c.height();
  std::vector<char> known(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) known[size_t(y) * w + x] = c.at(x, y).a >= 0.5f / 255.0f;
  for (int pass = 0; pass < passes; ++pass) {
    std::vector<char> next = known;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (known[size_t(y) * w + x]) continue;
        glm::vec3 acc{0};
        int n = 0;
        for (int j = -1; j <= 1; ++j)
          for (int i = -1; i <= 1; ++i) {
            int xx = x + i, yy = y + j;
            if (xx < 0 || yy < 0 || xx >= w || yy >= h || !known[size_t(yy) * w + xx]) continue;
            acc += glm::vec3(c.at(xx, yy));
            ++n;
          }
        if (n == 0) continue;
        c.at(x, y) = {acc / float(n), 0.0f};
        next[size_t(y) * w + x] = 1;
      }
    known = std::move(next);
  }
  return c;
}
}  // namespace

bool save_png(const canvas& src, const std::string& path) {
  canvas c = bleed_colour(src, 4);
  std::vector<unsigned char> bytes(size_t(c.width()) * c.height() * 4);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      colour v = glm::clamp(c.at(x, y), 0.0f, 1.0f);
      unsigned char* p = bytes.data() + (size_t(y) * c.width() + x) * 4;
      for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(std::lround(v[i] * 255.0f));
    }
  return write_png_file(path, bytes.data(), c.width(), c.height());
}

}  // namespace sc::art
