// The library's routines: every one starts from the world's controller and a handle, and does
// nothing when either is missing.
#include <algorithm>

#include "anim/ctrl_tween.hpp"
#include "anim/tween.hpp"
#include "engine/world.hpp"

namespace sc {

namespace {

Ctrl_tween* controller(world& w) {
  Ctrl_tween* c = Ctrl_tween::live();
  return c != nullptr && c->alive() && &c->world() == &w ? c : nullptr;
}

// The record a handle names, without the serial test (what the modifiers act on).
tween_record* record_of(world& w, const tween_handle& h) {
  if (!h.is_pair) return nullptr;
  Ctrl_tween* c = controller(w);
  return c != nullptr ? c->records.find(h.record) : nullptr;
}

// The same, for the operations that must not touch a newer tween holding a reused number.
tween_record* matching_record(world& w, const tween_handle& h) {
  tween_record* r = record_of(w, h);
  return r != nullptr && r->id == h.serial ? r : nullptr;
}

}  // namespace

void tween_init(world& w, int precision) {
  if (controller(w) != nullptr) return;
  auto& c = w.create<Ctrl_tween>(0, 0);
  c.precision =
      std::max(precision, 0);  // a negative count of buckets would index outside the caches
  w.user_event(c, 0);
}

void tween_free(world& w) {
  if (Ctrl_tween* c = controller(w)) w.destroy(*c);
}

tween_handle tween_create(entity& target, int property, double start, double end,
                          double duration_ms, easing_fn easing) {
  world& w = target.world();
  Ctrl_tween* c = controller(w);
  if (c == nullptr) return tween_handle::none(0);
  const int n = c->records.acquire();
  tween_record& r = c->records.at(n);
  r.id = c->tweenId;
  r.object = target.id();
  r.type = property;
  r.oldvalue = start;
  r.newvalue = end;
  r.duration = duration_ms / 1000 * w.fps();
  r.easing = easing;
  c->tweenList.push_back(n);
  return tween_handle::make(n, c->tweenId++);
}

void tween_add_reverse(world& w, const tween_handle& h, easing_fn easing) {
  if (tween_record* r = record_of(w, h)) {
    r->has_reverse = true;
    r->reverse = easing;
  }
}

void tween_add_repeat(world& w, const tween_handle& h) {
  if (tween_record* r = record_of(w, h)) r->has_repeat = true;
}

void tween_add_callback(world& w, const tween_handle& h, tween_callback_fn fn, double data) {
  if (tween_record* r = record_of(w, h)) {
    r->has_callback = true;
    r->callback = fn;
    r->callbackData = data;
  }
}

void tween_add_userevent(world& w, const tween_handle& h, entity& target, int notification) {
  if (tween_record* r = record_of(w, h)) {
    r->has_ev = true;
    r->ev_inst = target.id();
    r->ev_numb = notification;
  }
}

void tween_monitor(world& w, const tween_handle& h, tween_monitor_fn fn, double data) {
  if (tween_record* r = record_of(w, h)) {
    r->has_monitor = true;
    r->monitor = fn;
    r->mon_dat = data;
  }
}

void tween_cancel(world& w, const tween_handle& h) {
  if (tween_record* r = matching_record(w, h)) r->dead = 1;
}

bool tween_exists(world& w, const tween_handle& h) {
  return matching_record(w, h) != nullptr;
}

void tween_set_progress(world& w, const tween_handle& h, double fraction) {
  if (tween_record* r = matching_record(w, h)) r->timer = r->duration * fraction;
}

double tween_get_progress(world& w, const tween_handle& h) {
  const tween_record* r = matching_record(w, h);
  if (r == nullptr) return 0;
  if (r->duration <= 0) return r->timer > 0 ? 1 : 0;
  return r->timer / r->duration;
}

bool tween_span(world& w, const tween_handle& h, double& low, double& high) {
  const tween_record* r = matching_record(w, h);
  if (r == nullptr || r->dead != 0) return false;
  low = std::min(r->oldvalue, r->newvalue);
  high = std::max(r->oldvalue, r->newvalue);
  return true;
}

}  // namespace sc
