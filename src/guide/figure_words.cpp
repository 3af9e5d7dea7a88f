#include "guide/figure_words.hpp"

#include <cmath>
#include <cstdio>
#include <string_view>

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

struct fraction {
  double value;
  const char* words;
};

// The parts of the Earth's width a child knows by name.
constexpr fraction k_fractions[] = {
    {3.0 / 4, "three quarters"}, {2.0 / 3, "two thirds"}, {1.0 / 2, "half"},
    {2.0 / 5, "two fifths"},     {1.0 / 3, "a third"},    {1.0 / 4, "a quarter"},
    {1.0 / 5, "a fifth"},        {1.0 / 6, "a sixth"},    {1.0 / 7, "a seventh"},
    {1.0 / 8, "an eighth"},      {1.0 / 9, "a ninth"},    {1.0 / 10, "a tenth"}};

// "about" unless the plain words are within 1% of the truth.
const char* about(double shown, double truth) {
  return std::abs(shown / truth - 1) <= 0.01 ? "" : "about ";
}

// Breaks `phrase` at the last space that keeps the first line within `width` characters.
void two_lines(const char* phrase, std::size_t width, figure_line& first, figure_line& second) {
  const std::string_view p(phrase);
  std::size_t cut = p.size() <= width ? p.size() : p.rfind(' ', width);
  // "the Earth" stays on one line.
  if (cut != std::string_view::npos && cut < p.size() && cut >= 4 && p.substr(cut - 4, 4) == " the")
    cut -= 4;
  if (cut == std::string_view::npos) cut = p.size();
  std::snprintf(first.data(), first.size(), "%.*s", static_cast<int>(cut), p.data());
  const std::string_view rest = cut < p.size() ? p.substr(cut + 1) : std::string_view{};
  std::snprintf(second.data(), second.size(), "%.*s", static_cast<int>(rest.size()), rest.data());
}

void size_line(double km, double earth_km, figure_line& first, figure_line& second) {
  char phrase[96];
  const double ratio = km / earth_km;
  if (std::abs(ratio - 1) < 1e-9) {
    // The yardstick itself: its own width, with thousands marked.
    const long whole = std::lround(km);
    std::snprintf(phrase, sizeof phrase, "Size: %ld,%03ld km wide", whole / 1000, whole % 1000);
  } else if (ratio >= 1.5) {
    const double n = std::round(ratio);
    std::snprintf(phrase, sizeof phrase, "Size: %s%.0f times as wide as the Earth", about(n, ratio),
                  n);
  } else if (ratio > 1) {
    std::snprintf(phrase, sizeof phrase, "Size: a little wider than the Earth");
  } else if (ratio >= 0.9) {
    std::snprintf(phrase, sizeof phrase, "Size: almost as wide as the Earth");
  } else if (ratio >= 0.095) {
    const fraction* best = &k_fractions[0];
    for (const fraction& f : k_fractions)
      if (std::abs(std::log(f.value / ratio)) < std::abs(std::log(best->value / ratio))) best = &f;
    std::snprintf(phrase, sizeof phrase, "Size: %s%s as wide as the Earth",
                  about(best->value, ratio), best->words);
  } else {
    // Tiny bodies read better as how many would span the Earth than as a fraction of it.
    const double n = std::round(1 / ratio);
    std::snprintf(phrase, sizeof phrase, "Size: %s%.0f would fit across the Earth",
                  about(1 / n, ratio), n);
  }
  two_lines(phrase, k_figure_chars, first, second);
}

// "LABEL: N SMALL" up to two of the larger unit, then "LABEL: N LARGE".
void in_units(double amount, double per_large, const char* label, const char* small,
              const char* large, figure_line& out) {
  char n[16];
  const bool in_large = amount >= 2 * per_large;
  const double v = in_large ? amount / per_large : amount;
  if (v >= 1e6) {
    std::snprintf(out.data(), out.size(), "%s: %.0f million %s", label, std::round(v / 1e6),
                  in_large ? large : small);
    return;
  }
  number(v, n, sizeof n);
  std::snprintf(out.data(), out.size(), "%s: %s %s", label, n, in_large ? large : small);
}

// Hours up to two days, then days.
void day_line(const body_figures& b, figure_line& out) {
  // The Sun and the comet have no ground where a noon could come round: theirs is a spin.
  const bool no_ground = b.orbits == orbit_centre::none || b.orbits == orbit_centre::galaxy ||
                         b.name == "Halley's Comet";
  in_units(b.day_hours, k_hours_per_day, no_ground ? "Spin" : "Day", "hours", "days", out);
}

// Days up to two years, then years.
void year_line(const body_figures& b, figure_line& out) {
  if (b.orbits == orbit_centre::none) {
    std::snprintf(out.data(), out.size(), "Year: none");
    return;
  }
  in_units(b.year_days, k_days_per_year,
           b.orbits == orbit_centre::earth ? "Trip round Earth" : "Year", "days", "years", out);
}

}  // namespace

void figure_words(const body_figures& b, double earth_km,
                  std::array<figure_line, k_figure_lines>& out) {
  size_line(b.diameter_km, earth_km, out[0], out[1]);
  day_line(b, out[2]);
  year_line(b, out[3]);
  if (b.moons == 0)
    std::snprintf(out[4].data(), out[4].size(), "Moons: none");
  else
    std::snprintf(out[4].data(), out[4].size(), "Moons: %d", b.moons);
}

}  // namespace sc
