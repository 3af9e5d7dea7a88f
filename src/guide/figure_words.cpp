#include "guide/figure_words.hpp"

#include <cmath>
#include <cstdio>

namespace sc {

namespace {

constexpr double k_hours_per_day = 24, k_days_per_year = 365.25;

// One decimal below 100, whole numbers above; "24.0" reads "24".
void number(double v, char* out, std::size_t size) {
  const double tenths = std::round(v * 10);
  if (v >= 100 || std::fmod(tenths, 10) == 0)
    std::snprintf(out, size, "%.0f", std::round(v));
  else
    std::snprintf(out, size, "%.1f", tenths / 10);
}

void size_line(double km, double earth_km, figure_line& out) {
  char n[16];
  const double ratio = km / earth_km;
  if (std::abs(ratio - 1) < 1e-9) {
    // The yardstick itself: its own width, with thousands marked.
    const long whole = std::lround(km);
    std::snprintf(out.data(), out.size(), "Size: %ld,%03ld km wide", whole / 1000, whole % 1000);
  } else if (ratio >= 0.1) {
    if (ratio >= 1)
      number(ratio, n, sizeof n);
    else
      std::snprintf(n, sizeof n, "%.2f", ratio);
    std::snprintf(out.data(), out.size(), "Size: %s x Earth", n);
  } else {
    // Tiny bodies read better as a part of the Earth than as 0.001.
    std::snprintf(out.data(), out.size(), "Size: 1/%.0f x Earth", std::round(1 / ratio));
  }
}

// Hours up to two days, then days.
void day_line(const body_figures& b, figure_line& out) {
  const char* label = b.orbits == orbit_centre::none ? "Spin" : "Day";
  char n[16];
  if (b.day_hours < 2 * k_hours_per_day) {
    number(b.day_hours, n, sizeof n);
    std::snprintf(out.data(), out.size(), "%s: %s hours", label, n);
  } else {
    number(b.day_hours / k_hours_per_day, n, sizeof n);
    std::snprintf(out.data(), out.size(), "%s: %s days", label, n);
  }
}

// Days up to two years, then years.
void year_line(const body_figures& b, figure_line& out) {
  if (b.orbits == orbit_centre::none) {
    std::snprintf(out.data(), out.size(), "Year: none, planets orbit it");
    return;
  }
  const char* label = b.orbits == orbit_centre::earth ? "Round Earth" : "Year";
  char n[16];
  if (b.year_days < 2 * k_days_per_year) {
    number(b.year_days, n, sizeof n);
    std::snprintf(out.data(), out.size(), "%s: %s days", label, n);
  } else {
    number(b.year_days / k_days_per_year, n, sizeof n);
    std::snprintf(out.data(), out.size(), "%s: %s years", label, n);
  }
}

}  // namespace

void figure_words(const body_figures& b, double earth_km,
                  std::array<figure_line, k_figure_lines>& out) {
  size_line(b.diameter_km, earth_km, out[0]);
  day_line(b, out[1]);
  year_line(b, out[2]);
  if (b.moons == 0)
    std::snprintf(out[3].data(), out[3].size(), "Moons: none");
  else
    std::snprintf(out[3].data(), out[3].size(), "Moons: %d", b.moons);
}

}  // namespace sc
