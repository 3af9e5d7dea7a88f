// A small line beside the halt button that always says how time runs, once the time panel has
// faded too: stopped, normal, faster or slower, backwards, or in days and years a second.
#pragma once

#include <array>

#include "engine/entity.hpp"

namespace sc {

// The status for a time scale in days per frame at `fps` frames a second, written into `out`
// so the frame loop builds it without allocating.
void time_status_text(double time_scale, int fps, std::array<char, 128>& out);

class time_status : public entity {
  SC_KIND(time_status, entity)
 public:
  void gui(renderer& r) override;

 private:
  std::array<char, 128> text_{};
};

}  // namespace sc
