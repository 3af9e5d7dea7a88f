// What the player is doing this frame: five pointer devices and the keys the game reads.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace sc {

enum class key : std::uint8_t {
  up,
  down,
  left,
  right,
  shift,
  i,
  k,
  m,
  e,
  h,
  q,
  z,
  l,
  j,
  num0,
  num1,
  enter,
  space,
  backspace,
  tab,  // moves the keyboard's focus between the controls shown (Shift: backwards)
  count
};
inline constexpr int k_key_count = static_cast<int>(key::count);
inline constexpr int k_pointer_devices = 5;

// SDL-style key names ("Up", "Left Shift", "Return", "0"); nullopt for names the game ignores.
std::optional<key> key_from_name(std::string_view name);
const char* key_name(key k);

struct pointer_device {
  double x = 0, y = 0;
  bool held = false;
  bool pressed = false;   // went down this frame
  bool released = false;  // went up this frame
};

class input_state {
 public:
  // Clears the per-frame edges; call before applying the frame's events.
  void begin_frame();

  void key_down(key k);
  void key_up(key k);
  void pointer_down(int dev, double x, double y);
  void pointer_move(int dev, double x, double y);
  void pointer_up(int dev);
  // Lets go of every key and pointer, as when the window loses focus.
  void release_all();
  // Hides every device that is down now from the game until it has been let go: a modal box
  // owns the whole touch, from its press to its release.
  void capture_pointers();
  // A gamepad moved or pressed something this frame (it plays through the pointer devices,
  // so only this tells its presses from the mouse's and the fingers').
  void note_gamepad() { gamepad_ = true; }
  bool gamepad_used() const { return gamepad_; }
  // The pad's D-pad steps of this frame (-1, 0 or 1 each way, y growing downwards): a helper
  // moves a highlight with them; nothing else reads them.
  void note_pad_steps(int dx, int dy) { pad_dx_ = dx, pad_dy_ = dy; }
  int pad_step_x() const { return pad_dx_; }
  int pad_step_y() const { return pad_dy_; }
  // Where the pad's hold button would press: a helper aims it every frame, the pad takes the
  // aim on its next frame, so an aim nobody renews is gone.
  struct pad_aim {
    double x, y;
  };
  void aim_pad_hold(double x, double y) { aim_ = pad_aim{x, y}; }
  std::optional<pad_aim> take_pad_aim() { return std::exchange(aim_, std::nullopt); }

  bool held(key k) const { return keys_[idx(k)].held; }
  bool pressed(key k) const { return keys_[idx(k)].pressed; }
  bool released(key k) const { return keys_[idx(k)].released; }
  const pointer_device& device(int d) const {
    const auto i = static_cast<std::size_t>(d);
    return captured_[i] ? idle_ : devices_[i];
  }

 private:
  struct key_edge {
    bool held = false, pressed = false, released = false;
  };
  static std::size_t idx(key k) { return static_cast<std::size_t>(k); }
  std::array<key_edge, k_key_count> keys_{};
  std::array<pointer_device, k_pointer_devices> devices_{};
  // A press and release within one frame: the release waits a frame, so the press is seen held.
  std::array<bool, k_pointer_devices> release_pending_{};
  std::array<bool, k_pointer_devices> captured_{};
  pointer_device idle_{};
  bool gamepad_ = false;
  int pad_dx_ = 0, pad_dy_ = 0;
  std::optional<pad_aim> aim_;
};

}  // namespace sc
