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

// "LABEL: N SMALL" up to two of the larger unit, then "LABEL: N LARGE".
void in_units(double amount, double per_large, const char* label, const char* small,
              const char* large, figure_line& out) {
  char n[16];
  const bool in_large = amount >= 2 * per_large;
  number(in_large ? amount / per_large : amount, n, sizeof n);
  std::snprintf(out.data(), out.size(), "%s: %s %s", label, n, in_large ? large : small);
}

// Hours up to two days, then days.
void day_line(const body_figures& b, figure_line& out) {
  in_units(b.day_hours, k_hours_per_day, b.orbits == orbit_centre::none ? "Spin" : "Day", "hours",
           "days", out);
}

// Days up to two years, then years.
void year_line(const body_figures& b, figure_line& out) {
  if (b.orbits == orbit_centre::none) {
    std::snprintf(out.data(), out.size(), "Year: none, planets orbit it");
    return;
  }
  in_units(b.year_days, k_days_per_year, b.orbits == orbit_centre::earth ? "Round Earth" : "Year",
           "days", "years", out);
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
