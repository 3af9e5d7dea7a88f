// The fact card's four lines, in words a child reads: "Size: 9.4 x Earth", "Day: 10.7 hours",
// "Year: 29.4 years", "Moons: 274".
#pragma once

#include <array>

#include "guide/body_figures.hpp"

namespace sc {

inline constexpr int k_figure_lines = 4;
using figure_line = std::array<char, 48>;

// `earth_km` is the Earth's diameter, the yardstick of the size line.
void figure_words(const body_figures& b, double earth_km,
                  std::array<figure_line, k_figure_lines>& out);

}  // namespace sc
