#include "engine/input.hpp"

#include <string>

namespace sc {

namespace {
struct key_name_entry {
  const char* name;
  key k;
};
constexpr key_name_entry k_key_names[] = {
    {"Up", key::up},
    {"Down", key::down},
    {"Left", key::left},
    {"Right", key::right},
    {"Left Shift", key::shift},
    {"I", key::i},
    {"K", key::k},
    {"M", key::m},
    {"E", key::e},
    {"H", key::h},
    {"Q", key::q},
    {"Z", key::z},
    {"L", key::l},
    {"J", key::j},
    {"0", key::num0},
    {"1", key::num1},
    {"Return", key::enter},
    {"Space", key::space},
    {"Tab", key::tab},
    {"Backspace", key::backspace},
};
}  // namespace

std::optional<key> key_from_name(std::string_view name) {
  for (const auto& e : k_key_names)
    if (name == e.name) return e.k;
  if (name == "Right Shift") return key::shift;
  return std::nullopt;
}

const char* key_name(key k) {
  for (const auto& e : k_key_names)
    if (e.k == k) return e.name;
  return "?";
}

void input_state::begin_frame() {
  gamepad_ = false;
  pad_dx_ = pad_dy_ = 0;
  for (auto& k : keys_) k.pressed = k.released = false;
  for (std::size_t i = 0; i < devices_.size(); ++i) {
    pointer_device& d = devices_[i];
    d.pressed = d.released = false;
    if (captured_[i] && !d.held) captured_[i] = false;
    if (release_pending_[i]) {
      release_pending_[i] = false;
      d.held = false;
      d.released = true;
    }
  }
}

void input_state::key_down(key k) {
  auto& e = keys_[idx(k)];
  if (!e.held) e.pressed = true;  // auto-repeat is not a new press
  e.held = true;
}

void input_state::key_up(key k) {
  auto& e = keys_[idx(k)];
  if (e.held) e.released = true;
  e.held = false;
}

void input_state::pointer_down(int dev, double x, double y) {
  if (dev < 0 || dev >= k_pointer_devices) return;
  auto& d = devices_[static_cast<std::size_t>(dev)];
  d.x = x;
  d.y = y;
  if (!d.held) d.pressed = true;
  d.held = true;
  release_pending_[static_cast<std::size_t>(dev)] = false;
}

void input_state::pointer_move(int dev, double x, double y) {
  if (dev < 0 || dev >= k_pointer_devices) return;
  auto& d = devices_[static_cast<std::size_t>(dev)];
  d.x = x;
  d.y = y;
}

void input_state::pointer_up(int dev) {
  if (dev < 0 || dev >= k_pointer_devices) return;
  const auto i = static_cast<std::size_t>(dev);
  auto& d = devices_[i];
  // Step handlers poll `held`: a tap that never shows held would leave a pressed flag set.
  if (d.pressed) {
    release_pending_[i] = true;
    return;
  }
  if (d.held) d.released = true;
  d.held = false;
}

void input_state::release_all() {
  for (int k = 0; k < k_key_count; ++k) key_up(static_cast<key>(k));
  for (int d = 0; d < k_pointer_devices; ++d) pointer_up(d);
}

void input_state::capture_pointers() {
  for (std::size_t i = 0; i < devices_.size(); ++i)
    if (devices_[i].held || devices_[i].pressed || devices_[i].released) captured_[i] = true;
}

}  // namespace sc
