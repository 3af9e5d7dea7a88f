#include "png_file.hpp"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace sc::art {

namespace {

void put_u32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((v >> shift) & 0xff);
}

void put_chunk(std::vector<unsigned char>& out, const char* type,
               const std::vector<unsigned char>& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  put_u32(out, static_cast<std::uint32_t>(crc));
}

int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Row `y` of the packed pixels under filter `f` (0 none, 1 sub, 2 up, 3 average, 4 Paeth).
void filter_row(const unsigned char* row, const unsigned char* above, std::size_t len, int bpp,
                int f, unsigned char* out) {
  for (std::size_t i = 0; i < len; ++i) {
    const int a = i >= std::size_t(bpp) ? row[i - bpp] : 0;
    const int b = above ? above[i] : 0;
    const int c = above && i >= std::size_t(bpp) ? above[i - bpp] : 0;
    int pred = 0;
    switch (f) {
      case 1:
        pred = a;
        break;
      case 2:
        pred = b;
        break;
      case 3:
        pred = (a + b) / 2;
        break;
      case 4:
        pred = paeth(a, b, c);
        break;
      default:
        break;
    }
    out[i] = static_cast<unsigned char>(row[i] - pred);
  }
}

// The filtered image, each row led by its filter byte: `fixed` for every row, or, when it is
// negative, per row the filter whose bytes as signed numbers sum smallest.
std::vector<unsigned char> filtered(const std::vector<unsigned char>& px, int w, int h, int bpp,
                                    int fixed) {
  const std::size_t len = std::size_t(w) * bpp;
  std::vector<unsigned char> out((len + 1) * h);
  std::vector<unsigned char> trial(len);
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = px.data() + len * y;
    const unsigned char* above = y > 0 ? row - len : nullptr;
    unsigned char* dst = out.data() + (len + 1) * y;
    int best = fixed < 0 ? 0 : fixed;
    if (fixed < 0) {
      long best_cost = -1;
      for (int f = 0; f < 5; ++f) {
        filter_row(row, above, len, bpp, f, trial.data());
        long cost = 0;
        for (unsigned char v : trial) cost += v < 128 ? v : 256 - v;
        if (best_cost < 0 || cost < best_cost) best_cost = cost, best = f;
      }
    }
    dst[0] = static_cast<unsigned char>(best);
    filter_row(row, above, len, bpp, best, dst + 1);
  }
  return out;
}

std::vector<unsigned char> deflated(const std::vector<unsigned char>& in, int strategy) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, 15, 9, strategy) != Z_OK) std::abort();
  std::vector<unsigned char> out(deflateBound(&z, static_cast<uLong>(in.size())));
  z.next_in = const_cast<unsigned char*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) std::abort();
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace

std::vector<unsigned char> encode_png(const unsigned char* rgba, int w, int h) {
  const std::size_t n = std::size_t(w) * h;
  bool opaque = true;
  for (std::size_t i = 0; i < n && opaque; ++i) opaque = rgba[i * 4 + 3] == 255;
  const int bpp = opaque ? 3 : 4;
  std::vector<unsigned char> px(n * bpp);
  for (std::size_t i = 0; i < n; ++i)
    for (int c = 0; c < bpp; ++c) px[i * bpp + c] = rgba[i * 4 + c];

  // Pictures differ in which of these packs them best; each try takes a fraction of a second.
  std::vector<unsigned char> best;
  for (int fixed : {-1, 0, 1})
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED}) {
      if (fixed >= 0 && strategy == Z_FILTERED) continue;
      std::vector<unsigned char> z = deflated(filtered(px, w, h, bpp, fixed), strategy);
      if (best.empty() || z.size() < best.size()) best = std::move(z);
    }

  std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<unsigned char> header;
  put_u32(header, static_cast<std::uint32_t>(w));
  put_u32(header, static_cast<std::uint32_t>(h));
  // 8 bits a channel, RGB (2) or RGBA (6), deflate, the five filters, not interlaced.
  header.insert(header.end(), {8, static_cast<unsigned char>(opaque ? 2 : 6), 0, 0, 0});
  put_chunk(out, "IHDR", header);
  put_chunk(out, "IDAT", best);
  put_chunk(out, "IEND", {});
  return out;
}

bool write_png_file(const std::string& path, const unsigned char* rgba, int w, int h) {
  const std::vector<unsigned char> bytes = encode_png(rgba, w, h);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f) return false;
  return std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
}

}  // namespace sc::art
