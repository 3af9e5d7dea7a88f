// Play without a pointer: Tab and Shift+Tab move a ring over the controls the screen shows (only
// a card's own while a card is open), Space presses the one in the ring at its centre as the
// primary pointer would and holds it while held. The arrows still fly the ship and Enter still
// writes the UFO positions; the ring shows from the first Tab until a pointer is pressed.
#pragma once

#include <array>
#include <string>

#include "engine/entity.hpp"

namespace sc {

class key_focus : public entity {
  SC_KIND(key_focus, entity)
 public:
  double shown = 0;     // 1 from the first Tab until a pointer of the player's is pressed
  double pressing = 0;  // 1 while Space holds the primary pointer down on the control

  void on_create() override;
  void on_key_pressed(key k) override;
  void on_key_released(key k) override;
  void end_step() override;
  void gui(renderer& r) override;
  void describe(field_sink& out) const override;

  // The controls now, in reading order: by rows from the top, left to right in a row.
  struct spot {
    entity_id owner = k_no_entity;
    int ordinal = 0;  // which of its owner's controls
    entity::box box{};
    std::string_view name;
  };
  static constexpr std::size_t k_room = 48;
  std::size_t gather(std::array<spot, k_room>& out) const;
  // The control in the ring, null while hidden or when the screen shows none.
  const spot* focused(const std::array<spot, k_room>& all, std::size_t n) const;

 private:
  void move(int step);
  void say(std::string_view name);
  entity_id owner_ = k_no_entity;
  int ordinal_ = 0;
  entity::box box_{};       // the ring's box in pointer space, kept for the draw
  std::string said_;        // the name last given to the screen reader
  std::string said_now_;    // the name being made, kept to reuse its room
  bool our_press_ = false;  // the pointer press in this frame is Space's, not the player's
};

}  // namespace sc
