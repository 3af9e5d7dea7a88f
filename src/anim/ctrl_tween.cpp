#include "anim/ctrl_tween.hpp"

#include <algorithm>
#include <utility>

#include "anim/easing.hpp"
#include "engine/world.hpp"
#include "render/colour.hpp"

namespace sc {

namespace {

Ctrl_tween* g_live = nullptr;

std::uint32_t colour_bits(double v) {
  return static_cast<std::uint32_t>(std::clamp(v, 0.0, static_cast<double>(0xFFFFFF)));
}

}  // namespace

Ctrl_tween* Ctrl_tween::live() {
  return g_live;
}

Ctrl_tween* Ctrl_tween::make_live(Ctrl_tween* c) {
  return std::exchange(g_live, c);
}

Ctrl_tween::Ctrl_tween() {
  persistent = true;
  visible = false;
  tweenList.reserve(64);
}

Ctrl_tween::~Ctrl_tween() {
  // A world torn down without removal handlers (end of a run, a test) still must not leave the
  // curves pointing at freed memory.
  if (g_live == this) g_live = nullptr;
}

void Ctrl_tween::on_create() {
  tweenList.clear();
  tweenId = 0;
  g_live = this;
}

void Ctrl_tween::on_destroy() {
  if (g_live == this) g_live = nullptr;
  // The records themselves stay until the entity is reclaimed at the end of the frame, so a
  // handler that frees the controller in the middle of an update leaves no dangling record.
  tweenList.clear();
}

void Ctrl_tween::on_screen_end() {
  tweenId = 0;
}

void Ctrl_tween::user_event(int n) {
  if (n != 0) return;
  const std::size_t buckets = static_cast<std::size_t>(std::max(precision, 0)) + 1;
  easeBackInArray.assign(buckets, -1.0);
  easeBackOutArray.assign(buckets, -1.0);
  easeBackInOutArray.assign(buckets, -1.0);
}

void Ctrl_tween::describe(field_sink& out) const {
  entity::describe(out);
  out.real("tweenId", tweenId);
  out.real("precision", precision);
  out.real("tweenList", static_cast<double>(tweenList.size()));
}

void Ctrl_tween::step() {
  remove_finished();
  // Notifications fired by a record may append records; reading the length at every turn
  // gives those their first update in this same pass. "dead" is not consulted here: a record
  // cancelled by an earlier record's handler is still advanced and goes at the next clean-up.
  for (std::size_t i = 0; i < tweenList.size(); ++i) {
    tween_record& r = records.at(tweenList[i]);
    entity* target = world().get(r.object);
    if (target == nullptr) continue;
    advance(r, *target);
    if (!alive()) return;  // a handler freed the controller
  }
}

void Ctrl_tween::remove_finished() {
  std::size_t kept = 0;
  for (const int n : tweenList) {
    const tween_record& r = records.at(n);
    if (r.dead != 0 || !world().exists(r.object)) {
      records.release(n);
    } else {
      tweenList[kept++] = n;
    }
  }
  tweenList.resize(kept);
}

void Ctrl_tween::advance(tween_record& r, entity& target) {
  r.timer += 1;
  const double start = r.oldvalue;
  const double change = r.newvalue - start;
  const double d = r.duration;
  const easing_fn ease = r.easing != nullptr ? r.easing : EaseLinear;
  if (d > 0) {
    const double time = std::min(r.timer, d);
    apply(r, target, ease(start, change, time, d), time);
  } else {
    // Nothing to ease over: the end value at once, without dividing by the duration.
    apply(r, target, start + change, 0);
  }

  if (r.timer < d) return;
  if (r.has_reverse) {
    r.timer -= d;
    std::swap(r.oldvalue, r.newvalue);
    std::swap(r.easing, r.reverse);
  } else if (r.has_repeat) {
    r.timer -= d;
  } else {
    r.dead = 1;
    if (r.has_ev) {
      if (entity* e = world().get(r.ev_inst)) world().user_event(*e, r.ev_numb - 10);
    }
    if (r.has_callback && r.callback != nullptr) r.callback(r.callbackData);
  }
}

void Ctrl_tween::apply(const tween_record& r, entity& target, double value, double time) {
  switch (r.type) {
    case TWEEN_X:
      target.x = value;
      break;
    case TWEEN_Y:
      target.y = value;
      break;
    case TWEEN_XSCALE:
      target.image_xscale = value;
      break;
    case TWEEN_YSCALE:
      target.image_yscale = value;
      break;
    case TWEEN_ANGLE:
      target.image_angle = value;
      break;
    case TWEEN_MONITOR:
      if (r.has_monitor && r.monitor != nullptr) r.monitor(value, r.mon_dat, r);
      break;
    case TWEEN_BLEND: {
      double f = 1;
      if (r.duration > 0) {
        const easing_fn ease = r.easing != nullptr ? r.easing : EaseLinear;
        f = ease(0, 1, time, r.duration);
      }
      // merge rounds and clamps each channel, which is what keeps overshooting curves in range.
      target.image_blend =
          to_u32(merge(from_u32(colour_bits(r.oldvalue)), from_u32(colour_bits(r.newvalue)), f));
      break;
    }
    case TWEEN_ALPHA:
      target.image_alpha = value;
      break;
    case TWEEN_SCALE:
      target.image_xscale = value;
      target.image_yscale = value;
      break;
    case TWEEN_SIZE:
      if (auto* s = dynamic_cast<sized*>(&target)) s->size = value;
      break;
    default:
      break;
  }
}

}  // namespace sc
