// Colour vision deficiencies simulated as Machado, Oliveira and Fernandes (2009) give them,
// severity 1, in linear RGB, and the distance of two colours so seen, in CIELAB (D65).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace sc::testing {

using mat = std::array<std::array<double, 3>, 3>;
using colour3 = std::array<double, 3>;

struct deficiency {
  const char* name;
  mat m;
};
inline const deficiency k_deficiencies[] = {
    {"none", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

inline double linear(double c) {
  c /= 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// sRGB (0..255) as seen with deficiency `d`, in CIELAB (D65).
inline colour3 seen(const colour3& srgb, const mat& d) {
  colour3 l{linear(srgb[0]), linear(srgb[1]), linear(srgb[2])}, s{};
  for (int i = 0; i < 3; ++i)
    s[i] = std::clamp(d[i][0] * l[0] + d[i][1] * l[1] + d[i][2] * l[2], 0.0, 1.0);
  const double x = (0.4124 * s[0] + 0.3576 * s[1] + 0.1805 * s[2]) / 0.95047;
  const double y = 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
  const double z = (0.0193 * s[0] + 0.1192 * s[1] + 0.9505 * s[2]) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double distance(const colour3& a, const colour3& b, const mat& d) {
  const colour3 p = seen(a, d), q = seen(b, d);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

}  // namespace sc::testing
