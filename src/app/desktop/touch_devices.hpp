// Gives each finger on a touch screen a pointer device 0..4: a finger keeps its device while it
// is down, and a new finger takes the lowest free one. The mouse, when pressed, holds device 0.
// Devices the gamepad holds are reserved: neither fingers nor the mouse take them meanwhile.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/input.hpp"

namespace sc {

class touch_devices {
 public:
  // The device for a new finger, or nullopt when all five are taken.
  std::optional<int> finger_down(std::int64_t finger);
  std::optional<int> device_of(std::int64_t finger) const;
  // Frees the finger's device and returns it.
  std::optional<int> finger_up(std::int64_t finger);
  bool mouse_down();  // false when device 0 is held by a finger or reserved
  void mouse_up();
  bool mouse_holds() const { return mouse_; }
  bool finger_holds(int device) const {
    return fingers_[static_cast<std::size_t>(device)].has_value();
  }
  // Bit d set while a finger or the mouse holds device d.
  unsigned taken() const;
  void reserve(unsigned devices) { reserved_ = devices; }
  bool reserved(int device) const { return (reserved_ >> device) & 1u; }
  // Lets go of every finger and the mouse; reservations stay with their owner.
  void clear();

 private:
  std::array<std::optional<std::int64_t>, k_pointer_devices> fingers_{};
  bool mouse_ = false;
  unsigned reserved_ = 0;
};

}  // namespace sc
