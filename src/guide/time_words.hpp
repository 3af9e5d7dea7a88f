// Under the time panel, while it shows a large scale, a second line says it in units a child
// knows: "1 second = 19 days", "1 second = 3 years".
#pragma once

#include <array>

#include "engine/entity.hpp"

namespace sc {

// The line for `days_per_second`, or an empty text when the scale is under a day a second; a
// year is `days_per_year` (the game passes the Earth's from the figures table). Written into
// `out`, so the frame loop builds it without allocating.
void time_words_text(double days_per_second, std::array<char, 128>& out,
                     double days_per_year = 365.25);

class time_words : public entity {
  SC_KIND(time_words, entity)
 public:
  void gui(renderer& r) override;

 private:
  std::array<char, 128> text_{};
};

}  // namespace sc
