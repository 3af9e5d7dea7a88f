// Says what a shot did when the view shows nothing: "Aim at a planet first" when a projectile
// flew its course without meeting anything, and the names of the green + and the red - beside
// them the first time each is used in a visit.
#pragma once

#include <array>

#include "engine/entity.hpp"

namespace sc {

// How long each line stays, in frames.
inline constexpr int k_shot_words_frames = 90;

class shot_words : public entity {
  SC_KIND(shot_words, entity)
 public:
  double missed = 0;         // frames left of "Aim at a planet first"
  double enlarge_named = 0;  // frames left of the green button's name, -1 once shown
  double shrink_named = 0;   // likewise for the red one
  void step() override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;

 private:
  // The projectiles seen in the last step, with the frames their lives had left.
  struct seen {
    entity_id id = 0;
    double life = 0;
  };
  std::array<seen, 16> last_{};
  std::array<seen, 16> now_{};
};

}  // namespace sc
