// The colours that carry meaning on the missions' cards: a right answer and a wrong one, a star
// won and not. Each pair also differs in something other than colour (the verdict's words, a
// star's shape), and stays apart for a child with any of the three colour vision deficiencies:
// light blue against orange, bright gold against dim grey-blue (the content tests measure it).
#pragma once

#include "guide/guide_draw.hpp"
#include "render/colour.hpp"

namespace sc {

inline constexpr rgb k_right_colour{110, 210, 255}, k_wrong_colour{255, 165, 70};
inline constexpr rgb k_star_won_colour = k_guide_accent, k_star_not_won_colour{90, 100, 130};

}  // namespace sc
