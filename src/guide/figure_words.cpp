#include "guide/figure_words.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "render/shaping/shaper.hpp"
#include "text/catalogue.hpp"
#include "text/languages.hpp"

namespace sc {

namespace {

constexpr double k_hours_per_day = 24, k_days_per_year = 365.25;

// One decimal below 100, whole numbers above; "24.0" reads "24". In the language's marks.
void number(double v, char* out, std::size_t size) {
  char english[32];
  const double tenths = std::round(v * 10);
  if (v >= 100 || std::fmod(tenths, 10) == 0)
    std::snprintf(english, sizeof english, "%.0f", std::round(v));
  else
    std::snprintf(english, sizeof english, "%.1f", tenths / 10);
  styled_number(english, out, size);
}

// A translator's form filled with printf: the catalogue tests keep its placeholders to the
// English ones, so the arguments always match.
template <class... Args>
void form(char* out, std::size_t size, text_ref f, Args... args) {
  const std::string_view t = tr(f);
  char spec[192];
  const std::size_t n = std::min(t.size(), sizeof spec - 1);
  t.copy(spec, n);
  spec[n] = '\0';
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
#endif
  std::snprintf(out, size, spec, args...);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
}

struct fraction {
  double value;
  text_ref words;
};

// The parts of the Earth's width a child knows by name.
constexpr fraction k_fractions[] = {{3.0 / 4, tx("figures.three_quarters", "three quarters")},
                                    {2.0 / 3, tx("figures.two_thirds", "two thirds")},
                                    {1.0 / 2, tx("figures.half", "half")},
                                    {2.0 / 5, tx("figures.two_fifths", "two fifths")},
                                    {1.0 / 3, tx("figures.a_third", "a third")},
                                    {1.0 / 4, tx("figures.a_quarter", "a quarter")},
                                    {1.0 / 5, tx("figures.a_fifth", "a fifth")},
                                    {1.0 / 6, tx("figures.a_sixth", "a sixth")},
                                    {1.0 / 7, tx("figures.a_seventh", "a seventh")},
                                    {1.0 / 8, tx("figures.an_eighth", "an eighth")},
                                    {1.0 / 9, tx("figures.a_ninth", "a ninth")},
                                    {1.0 / 10, tx("figures.a_tenth", "a tenth")}};

// "about" unless the plain words are within 1% of the truth.
bool near(double shown, double truth) {
  return std::abs(shown / truth - 1) <= 0.01;
}

// The width of the card's lines for a shaped text, in its font's pixels.
constexpr double k_courier_advance = 14.4;

// Breaks `phrase` at the last space that keeps the first line within `width` characters.
void two_lines(const char* phrase, std::size_t width, figure_line& first, figure_line& second) {
  const std::string_view p(phrase);
  std::size_t cut = p.size() <= width ? p.size() : p.rfind(' ', width);
  if (shaper& sh = text_shaper(); sh.loaded()) {
    // Shaped text is measured: the last space that keeps the first line within the card.
    const double room = static_cast<double>(width) * k_courier_advance;
    cut = p.size();
    if (sh.width(p) > room) {
      cut = std::string_view::npos;
      for (std::size_t at = p.find(' '); at != std::string_view::npos; at = p.find(' ', at + 1))
        if (sh.width(p.substr(0, at)) <= room) cut = at;
    }
  }
  // "the Earth" stays on one line.
  if (cut != std::string_view::npos && cut < p.size() && cut >= 4 && p.substr(cut - 4, 4) == " the")
    cut -= 4;
  if (cut == std::string_view::npos) cut = p.size();
  std::snprintf(first.data(), first.size(), "%.*s", static_cast<int>(cut), p.data());
  const std::string_view rest = cut < p.size() ? p.substr(cut + 1) : std::string_view{};
  std::snprintf(second.data(), second.size(), "%.*s", static_cast<int>(rest.size()), rest.data());
}

void size_line(double km, double earth_km, figure_line& first, figure_line& second) {
  char phrase[192];
  const double ratio = km / earth_km;
  if (std::abs(ratio - 1) < 1e-9) {
    // The yardstick itself: its own width, with thousands marked.
    const long whole = std::lround(km);
    char english[32], n[48];
    std::snprintf(english, sizeof english, "%ld,%03ld", whole / 1000, whole % 1000);
    form(phrase, sizeof phrase, tx("figures.size_km", "Size: %s km wide"),
         styled_number(english, n, sizeof n));
  } else if (ratio >= 1.5) {
    const double n = std::round(ratio);
    form(phrase, sizeof phrase,
         near(n, ratio)
             ? tx("figures.times_wide", "Size: %.0f times as wide as the Earth")
             : tx("figures.about_times_wide", "Size: about %.0f times as wide as the Earth"),
         n);
  } else if (ratio > 1) {
    form(phrase, sizeof phrase, tx("figures.little_wider", "Size: a little wider than the Earth"));
  } else if (ratio >= 0.9) {
    form(phrase, sizeof phrase, tx("figures.almost_as_wide", "Size: almost as wide as the Earth"));
  } else if (ratio >= 0.095) {
    const fraction* best = &k_fractions[0];
    for (const fraction& f : k_fractions)
      if (std::abs(std::log(f.value / ratio)) < std::abs(std::log(best->value / ratio))) best = &f;
    const std::string_view words = tr(best->words);
    const int len = static_cast<int>(words.size());
    form(phrase, sizeof phrase,
         near(best->value, ratio)
             ? tx("figures.part_wide", "Size: %.*s as wide as the Earth")
             : tx("figures.about_part_wide", "Size: about %.*s as wide as the Earth"),
         len, words.data());
  } else {
    // Tiny bodies read better as how many would span the Earth than as a fraction of it.
    const double n = std::round(1 / ratio);
    form(phrase, sizeof phrase,
         near(1 / n, ratio)
             ? tx("figures.fit_across", "Size: %.0f would fit across the Earth")
             : tx("figures.about_fit_across", "Size: about %.0f would fit across the Earth"),
         n);
  }
  two_lines(phrase, k_figure_chars, first, second);
}

// "LABEL: N SMALL" up to two of the larger unit, then "LABEL: N LARGE".
void in_units(double amount, double per_large, text_ref label, text_ref small, text_ref large,
              figure_line& out) {
  char n[48];
  const bool in_large = amount >= 2 * per_large;
  const double v = in_large ? amount / per_large : amount;
  const std::string_view l = tr(label), unit = tr(in_large ? large : small);
  const int ll = static_cast<int>(l.size()), ul = static_cast<int>(unit.size());
  if (v >= 1e6) {
    form(out.data(), out.size(), tx("figures.million_line", "%.*s: %.0f million %.*s"), ll,
         l.data(), std::round(v / 1e6), ul, unit.data());
    return;
  }
  number(v, n, sizeof n);
  form(out.data(), out.size(), tx("figures.unit_line", "%.*s: %s %.*s"), ll, l.data(), n, ul,
       unit.data());
}

// Hours up to two days, then days.
void day_line(const body_figures& b, figure_line& out) {
  // The Sun and the comet have no ground where a noon could come round: theirs is a spin.
  const bool no_ground = b.orbits == orbit_centre::none || b.orbits == orbit_centre::galaxy ||
                         b.name == "Halley's Comet";
  in_units(b.day_hours, k_hours_per_day,
           no_ground ? tx("figures.spin", "Spin") : tx("figures.day", "Day"),
           tx("figures.hours", "hours"), tx("figures.days", "days"), out);
}

// Days up to two years, then years.
void year_line(const body_figures& b, figure_line& out) {
  if (b.orbits == orbit_centre::none) {
    form(out.data(), out.size(), tx("figures.year_none", "Year: none"));
    return;
  }
  in_units(b.year_days, k_days_per_year,
           b.orbits == orbit_centre::earth ? tx("figures.trip_round_earth", "Trip round Earth")
                                           : tx("figures.year", "Year"),
           tx("figures.days", "days"), tx("figures.years", "years"), out);
}

}  // namespace

void figure_words(const body_figures& b, double earth_km,
                  std::array<figure_line, k_figure_lines>& out) {
  size_line(b.diameter_km, earth_km, out[0], out[1]);
  day_line(b, out[2]);
  year_line(b, out[3]);
  if (b.moons == 0)
    form(out[4].data(), out[4].size(), tx("figures.moons_none", "Moons: none"));
  else
    form(out[4].data(), out[4].size(), tx("figures.moons", "Moons: %d"), b.moons);
}

}  // namespace sc
