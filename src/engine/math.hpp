// Angle, distance and number conventions shared by every kind: degrees counter-clockwise with y
// pointing down, so direction 90 is -y.
#pragma once

#include <cmath>
#include <string>

namespace sc {

inline constexpr double k_pi = 3.14159265358979323846;
// Tolerance of every equality test between reals.
inline constexpr double k_epsilon = 1e-5;

inline double degtorad(double d) {
  return d * k_pi / 180.0;
}
inline double radtodeg(double r) {
  return r * 180.0 / k_pi;
}
inline double dcos(double deg) {
  return std::cos(degtorad(deg));
}
inline double dsin(double deg) {
  return std::sin(degtorad(deg));
}

inline double lengthdir_x(double len, double dir) {
  return len * dcos(dir);
}
inline double lengthdir_y(double len, double dir) {
  return -len * dsin(dir);
}

inline double point_distance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

inline bool real_equal(double a, double b) {
  return std::fabs(a - b) < k_epsilon;
}

// In [0, 360); 0 when the points coincide within the tolerance. Without it a residue of a
// halted body's motion would swing its direction from frame to frame.
inline double point_direction(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1, dy = y2 - y1;
  if (real_equal(x1, x2) && real_equal(y1, y2)) return 0.0;
  double a = radtodeg(std::atan2(-dy, dx));
  if (a < 0) a += 360.0;
  if (a >= 360.0) a -= 360.0;
  return a;
}

// a - b wrapped into [-180, 180).
inline double angle_difference(double a, double b) {
  double d = std::fmod(a - b + 180.0, 360.0);
  if (d < 0) d += 360.0;
  return d - 180.0;
}

inline bool truthy(double v) {
  return v > 0.5;
}

// Remainder keeping the sign of the dividend.
inline double real_mod(double a, double b) {
  return std::fmod(a, b);
}

inline double clamp(double v, double lo, double hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// Whole numbers without decimals, others with two decimals, rounded.
std::string real_to_text(double v);

}  // namespace sc
