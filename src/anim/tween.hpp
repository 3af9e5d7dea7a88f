// The tween library: one persistent controller entity owns every tween; other entities keep
// only handles. Operations on an invalid or stale handle do nothing.
//
// Choices the library leaves open, made here:
// - A duration of 0 ms or less ends on the first update with the end value applied, without
//   calling the curve (every curve divides by the duration); its progress reads 1 once updated.
// - A negative progress (tween_set_progress) is kept; the back curves clamp their bucket into
//   the cache, so before the start they hold the start value.
// - Record numbers: the most recently freed number is given first, else the next unused one,
//   so numbers stay small and a stale handle's number is soon reused (the serial test guards).
// - Blend tweens whose curve overshoots 0..1 round each channel and clamp it into 0..255, so
//   an overshoot saturates instead of wrapping into another colour.
#pragma once

#include "engine/entity.hpp"

namespace sc {

class world;

// The library's TweenHandle: (record number, serial), or a plain number such as -1 or 0,
// which is never a valid handle.
struct tween_handle {
  bool is_pair = false;
  int record = -1;
  int serial = -1;
  double scalar = -1;

  static tween_handle none(double v = -1) { return {false, -1, -1, v}; }
  static tween_handle make(int record_number, int serial_number) {
    return {true, record_number, serial_number, 0};
  }
  // As a trace field: [record, serial] or the number.
  void describe(field_sink& out, const char* name) const {
    if (is_pair) {
      out.pair(name, record, serial);
    } else {
      out.real(name, scalar);
    }
  }
};

// An easing curve: easing(start, change, time, duration).
using easing_fn = double (*)(double b, double c, double t, double d);
using tween_callback_fn = void (*)(double data);
struct tween_record;
using tween_monitor_fn = void (*)(double value, double data, const tween_record& record);

// One tween, named after the library's record keys. The optional keys are absent until a
// modifier sets them; the has_ flags say whether they are present, since the controller acts on
// presence alone. Kept as a plain struct so an update never builds strings or maps.
struct tween_record {
  int id = 0;  // the serial
  entity_id object = k_no_entity;
  int type = 0;
  double oldvalue = 0, newvalue = 0;  // colours (to_u32) for TWEEN_BLEND
  double duration = 0, timer = 0;     // frames
  easing_fn easing = nullptr;
  int dead = 0;

  bool has_reverse = false;
  easing_fn reverse = nullptr;
  bool has_repeat = false;
  bool has_callback = false;
  tween_callback_fn callback = nullptr;
  double callbackData = 0;
  bool has_ev = false;
  entity_id ev_inst = k_no_entity;
  int ev_numb = 0;
  bool has_monitor = false;
  tween_monitor_fn monitor = nullptr;
  double mon_dat = 0;
};

// Entities with a `size` field that TWEEN_SIZE animates (bodies, projectiles).
class sized {
 public:
  virtual ~sized() = default;
  double size = 0;
};

enum tween_property : int {
  TWEEN_X = 0,
  TWEEN_Y = 1,
  TWEEN_XSCALE = 2,
  TWEEN_YSCALE = 3,
  TWEEN_ANGLE = 4,
  TWEEN_MONITOR = 5,
  TWEEN_BLEND = 6,  // start and end values are colours (to_u32); channels clamp to 0..255
  TWEEN_ALPHA = 7,
  TWEEN_SCALE = 8,
  TWEEN_SIZE = 9,
};

// Creates the controller with the given precision unless one exists.
void tween_init(world& w, int precision);
// Removes the controller and every tween.
void tween_free(world& w);
// A tween of target's property; returns tween_handle::none(0) without a controller.
tween_handle tween_create(entity& target, int property, double start, double end,
                          double duration_ms, easing_fn easing);
void tween_add_reverse(world& w, const tween_handle& h, easing_fn easing);
void tween_add_repeat(world& w, const tween_handle& h);
void tween_add_callback(world& w, const tween_handle& h, tween_callback_fn fn, double data);
// notification is 10 (user event 0) or 11 (user event 1).
void tween_add_userevent(world& w, const tween_handle& h, entity& target, int notification);
void tween_monitor(world& w, const tween_handle& h, tween_monitor_fn fn, double data);
void tween_cancel(world& w, const tween_handle& h);
bool tween_exists(world& w, const tween_handle& h);
void tween_set_progress(world& w, const tween_handle& h, double fraction);
double tween_get_progress(world& w, const tween_handle& h);
// The start and end values of a live tween, lowest first: a look that must not overshoot keeps
// within them. False when the handle names no live tween.
bool tween_span(world& w, const tween_handle& h, double& low, double& high);

}  // namespace sc
