#include "app/desktop/gamepad_map.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace sc {

namespace {

struct point {
  double x, y;
};

// Button centres of the solar-system screen in the 1280x800 pointer space, and the edges each
// keeps to in a filled window (1 right or bottom, -1 left or top).
constexpr point k_time_backward{1075, 58}, k_time_forward{1195, 58}, k_time_edges{1, -1};
constexpr point k_taps[] = {{1190, 695}, {1190, 455}, {1190, 570}, {640, 48}};  // info..home
constexpr point k_tap_edges[] = {{1, 1}, {1, 1}, {1, 1}, {0, -1}};
constexpr point k_stick_edges{-1, 1};

// A tap that finds every device busy waits this long, then is dropped rather than fire late.
constexpr int k_tap_patience = 15;

bool bit(unsigned mask, int d) {
  return (mask >> d) & 1u;
}

}  // namespace

void gamepad_map::apply(const gamepad_frame& pad, unsigned taken, input_state& in) {
  if (std::hypot(pad.stick_x, pad.stick_y) > k_dead_zone || pad.time_backward || pad.time_forward ||
      pad.info || pad.enlarge || pad.shrink || pad.home || pad.pick_left || pad.pick_right ||
      pad.pick_up || pad.pick_down || pad.pick_hold)
    in.note_gamepad();
  in.note_pad_steps(int{pad.pick_right} - int{pad.pick_left},
                    int{pad.pick_down} - int{pad.pick_up});
  forget_lost(in);
  // A tap holds its device for one frame, so buttons see it pressed, then released over them.
  for (int d = 0; d < k_pointer_devices; ++d) {
    if (tapped_[static_cast<std::size_t>(d)] == 0) continue;
    tapped_[static_cast<std::size_t>(d)] = 0;
    in.pointer_up(d);
  }
  stick(pad, taken, in);
  time(pad, taken, in);
  taps(pad, taken, in);
  pick(pad, taken, in);
}

unsigned gamepad_map::held() const {
  unsigned m = 0;
  if (stick_device_ >= 0) m |= 1u << stick_device_;
  if (time_device_ >= 0) m |= 1u << time_device_;
  if (pick_device_ >= 0) m |= 1u << pick_device_;
  for (int d = 0; d < k_pointer_devices; ++d)
    if (tapped_[static_cast<std::size_t>(d)] != 0) m |= 1u << d;
  return m;
}

// Losing focus lets go of every device at once; what the pad held then is no longer its own.
void gamepad_map::forget_lost(const input_state& in) {
  if (stick_device_ >= 0 && !in.device(stick_device_).held) stick_device_ = -1;
  if (time_device_ >= 0 && !in.device(time_device_).held) {
    time_device_ = -1;
    time_dir_ = 0;
  }
  if (pick_device_ >= 0 && !in.device(pick_device_).held) pick_device_ = -1;
  for (int d = 0; d < k_pointer_devices; ++d)
    if (!in.device(d).held) tapped_[static_cast<std::size_t>(d)] = 0;
}

int gamepad_map::free_device(std::initializer_list<int> order, unsigned taken,
                             const input_state& in) const {
  for (int d : order) {
    const pointer_device& p = in.device(d);
    // A device let go this frame stays free of a new press until the next one, so its release
    // is not mistaken for the end of the new tap.
    if (!bit(taken, d) && !p.held && !p.released) return d;
  }
  return -1;
}

void gamepad_map::stick(const gamepad_frame& pad, unsigned taken, input_state& in) {
  const double mag = std::hypot(pad.stick_x, pad.stick_y);
  if (mag <= k_dead_zone) {
    if (stick_device_ >= 0) in.pointer_up(stick_device_);
    stick_device_ = -1;
    return;
  }
  const double cx = k_stick_x + k_stick_edges.x * surround_x_;
  const double cy = k_stick_y + k_stick_edges.y * surround_y_;
  if (stick_device_ < 0) {
    // The joystick recentres under a fresh press in the lower left, so the first frame presses
    // its resting centre; the deflection follows from the next frame on.
    stick_device_ = free_device({4, 3, 2}, taken, in);
    if (stick_device_ >= 0) in.pointer_down(stick_device_, cx, cy);
    return;
  }
  const double reach = std::min(1.0, (mag - k_dead_zone) / (1 - k_dead_zone)) * k_stick_radius;
  in.pointer_move(stick_device_, cx + reach * pad.stick_x / mag, cy + reach * pad.stick_y / mag);
}

void gamepad_map::time(const gamepad_frame& pad, unsigned taken, input_state& in) {
  const bool still = (time_dir_ > 0 && pad.time_forward) || (time_dir_ < 0 && pad.time_backward);
  const int want = still ? time_dir_ : pad.time_forward ? 1 : pad.time_backward ? -1 : 0;
  if (want != time_dir_ && time_device_ >= 0) {
    in.pointer_up(time_device_);
    time_device_ = -1;
  }
  time_dir_ = want;
  if (want == 0) return;
  const point button = want > 0 ? k_time_forward : k_time_backward;
  const point at{button.x + k_time_edges.x * surround_x_, button.y + k_time_edges.y * surround_y_};
  // Device 0 where it can: only the primary pointer also shows the time-scale panel and speeds
  // up the longer it holds, just as the mouse does.
  if (time_device_ < 0) {
    time_device_ = free_device({0, 1}, taken, in);
    if (time_device_ < 0) {
      time_dir_ = 0;
      return;
    }
    in.pointer_down(time_device_, at.x, at.y);
  } else {
    in.pointer_move(time_device_, at.x, at.y);
  }
}

void gamepad_map::taps(const gamepad_frame& pad, unsigned taken, input_state& in) {
  const bool now[tap_count] = {pad.info, pad.enlarge, pad.shrink, pad.home};
  for (int t = 0; t < tap_count; ++t) {
    int& wait = pending_[static_cast<std::size_t>(t)];
    if (now[t] && wait == 0) wait = 1;
    if (wait == 0) continue;
    // Shoot buttons answer devices 0 and 1; home answers only the primary pointer.
    const int d = t == tap_home ? free_device({0}, taken, in) : free_device({1, 0}, taken, in);
    if (d < 0) {
      if (++wait > k_tap_patience) wait = 0;
      continue;
    }
    const point e = k_tap_edges[t];
    in.pointer_down(d, k_taps[t].x + e.x * surround_x_, k_taps[t].y + e.y * surround_y_);
    tapped_[static_cast<std::size_t>(d)] = 1;
    wait = 0;
  }
}

// The press lands once, where the helper aimed when Y went down or, Y held on, as soon as one
// aims; from then on it stays put as a finger would, whatever the highlight does, until Y is let
// go. The autopilot answers only the primary pointer, so that is the one Y takes.
void gamepad_map::pick(const gamepad_frame& pad, unsigned taken, input_state& in) {
  const std::optional<input_state::pad_aim> aim = in.take_pad_aim();
  if (!pad.pick_hold) {
    if (pick_device_ >= 0) in.pointer_up(pick_device_);
    pick_device_ = -1;
    return;
  }
  if (pick_device_ >= 0 || !aim) return;
  pick_device_ = free_device({0}, taken, in);
  if (pick_device_ >= 0) in.pointer_down(pick_device_, aim->x, aim->y);
}

}  // namespace sc
