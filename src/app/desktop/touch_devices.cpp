/*
 * Tracks who holds each pointer device: an optional finger id per device, a flag for the mouse on
 * device 0, and a reservation mask consulted only when a new hold is taken.
 */
#include "app/desktop/touch_devices.hpp"

namespace sc {

std::optional<int> touch_devices::finger_down(std::int64_t finger) {
  // A repeated down for a tracked finger returns its device instead of filling a second slot.
  if (auto d = device_of(finger)) return d;
  for (int d = 0; d < k_pointer_devices; ++d) {
    if ((d == 0 && mouse_) || reserved(d)) continue;
    if (!fingers_[static_cast<std::size_t>(d)]) {
      fingers_[static_cast<std::size_t>(d)] = finger;
      return d;
    }
  }
  return std::nullopt;
}

std::optional<int> touch_devices::device_of(std::int64_t finger) const {
  // An empty slot equals no id, not even 0.
  for (int d = 0; d < k_pointer_devices; ++d)
    if (fingers_[static_cast<std::size_t>(d)] == finger) return d;
  return std::nullopt;
}

std::optional<int> touch_devices::finger_up(std::int64_t finger) {
  auto d = device_of(finger);
  if (d) fingers_[static_cast<std::size_t>(*d)].reset();
  return d;
}

bool touch_devices::mouse_down() {
  if (fingers_[0] || reserved(0)) return false;
  mouse_ = true;
  return true;
}

void touch_devices::mouse_up() {
  mouse_ = false;
}

// The mouse plus a finger on device 2 gives 1 | 4 = 5.
unsigned touch_devices::taken() const {
  unsigned m = mouse_ ? 1u : 0u;
  for (int d = 0; d < k_pointer_devices; ++d)
    if (finger_holds(d)) m |= 1u << d;
  return m;
}

void touch_devices::clear() {
  fingers_ = {};
  mouse_ = false;
}

}  // namespace sc
