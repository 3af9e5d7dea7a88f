#include "render/gl/gl_texel_density.hpp"

#include <algorithm>
#include <cmath>

namespace sc::gl {

double texels_per_pixel(const glm::dvec4& corner, const glm::dvec4& side_t,
                        const glm::dvec4& side_s, double texels_t, double texels_s, double px_w,
                        double px_h) {
  double most = 0;
  for (int k = 0; k < 4; ++k) {
    const glm::dvec4 c = corner + side_t * double(k & 1) + side_s * double(k >> 1);
    if (c.w < 1e-6) return 0;
    auto screen = [&](const glm::dvec4& d, double per_texel) {
      return glm::dvec2((d.x * c.w - c.x * d.w) / (c.w * c.w) * px_w / 2,
                        (d.y * c.w - c.y * d.w) / (c.w * c.w) * px_h / 2) /
             per_texel;
    };
    const glm::dvec2 du = screen(side_t, texels_t), dv = screen(side_s, texels_s);  // px/texel
    const double det = du.x * dv.y - dv.x * du.y;
    if (std::abs(det) < 1e-12) return 0;
    // The inverse's columns: texels per pixel along the screen's x and y.
    const glm::dvec2 along_x(dv.y / det, -du.y / det), along_y(-dv.x / det, du.x / det);
    most = std::max({most, glm::length(along_x), glm::length(along_y)});
  }
  return most;
}

bool outside_view(const glm::dvec4& corner, const glm::dvec4& side_t, const glm::dvec4& side_s) {
  int all_out = 0x3f;
  for (int k = 0; k < 4; ++k) {
    const glm::dvec4 c = corner + side_t * double(k & 1) + side_s * double(k >> 1);
    const int out = (c.x < -c.w ? 1 : 0) | (c.x > c.w ? 2 : 0) | (c.y < -c.w ? 4 : 0) |
                    (c.y > c.w ? 8 : 0) | (c.z < -c.w ? 16 : 0) | (c.z > c.w ? 32 : 0);
    all_out &= out;
  }
  return all_out != 0;
}

}  // namespace sc::gl
