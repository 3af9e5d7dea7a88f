// The fact card's lines, in words a child reads: "Size: about 9 times as wide" and "as the
// Earth" (the size takes two lines), "Day: 10.7 hours", "Year: 29.5 years", "Moons: 274".
#pragma once

#include <array>

#include "guide/body_figures.hpp"

namespace sc {

inline constexpr int k_figure_lines = 5;
// The card's width in characters of its text.
inline constexpr std::size_t k_figure_chars = 29;
// Room for a translated line in a script of three bytes a letter.
using figure_line = std::array<char, 160>;

// `earth_km` is the Earth's diameter, the yardstick of the size line.
void figure_words(const body_figures& b, double earth_km,
                  std::array<figure_line, k_figure_lines>& out);

}  // namespace sc
