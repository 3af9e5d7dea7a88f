#include "engine/world.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/math.hpp"
#include "render/renderer.hpp"

namespace sc {

world::world(platform& os, input_state& input, renderer& gfx) : os_(os), input_(input), gfx_(gfx) {
  draw_order_.reserve(256);
  kinds_.reserve(256);
}

world::~world() = default;

void world::add_screen(screen_def def) {
  screens_.push_back(std::move(def));
}

void world::start(const std::string& first) {
  enter_screen(first);
}

void world::goto_screen(const std::string& name) {
  pending_screen_ = name;
}

// The frame, phase by phase; the game's logic relies on this order.
void world::run_frame() {
  renderer& r = gfx_;
  r.begin_frame();
  deliver_async_events();
  run_begin_step();
  run_alarms();
  run_keyboard();
  run_pointer();
  run_step();
  run_motion();
  run_collisions();
  run_end_step();
  run_animation();
  run_draw(r);
  run_gui(r);
  r.end_frame();
  finish_frame();
}

void world::adopt(std::unique_ptr<entity> e, double x, double y, const placement& place) {
  e->world_ = this;
  e->id_ = next_id_++;
  e->x = e->xprevious = e->xstart = x;
  e->y = e->yprevious = e->ystart = y;
  e->image_xscale = place.xscale;
  e->image_yscale = place.yscale;
  if (place.depth) e->depth = *place.depth;
  entities_.push_back(std::move(e));
}

void world::destroy(entity& e) {
  if (!e.alive_) return;
  e.alive_ = false;
  e.on_destroy();
}

entity* world::get(entity_id id) const {
  if (id == k_no_entity) return nullptr;
  // Ids grow with creation order, so the vector is sorted by id.
  auto it =
      std::lower_bound(entities_.begin(), entities_.end(), id,
                       [](const std::unique_ptr<entity>& e, entity_id v) { return e->id_ < v; });
  if (it == entities_.end() || (*it)->id_ != id || !(*it)->alive_) return nullptr;
  return it->get();
}

entity* world::find_kind(const kind_info& k) const {
  for (const auto& e : entities_)
    if (e->alive_ && kind_is_a(&e->kind(), &k)) return e.get();
  return nullptr;
}

int world::count_kind(const kind_info& k) const {
  int n = 0;
  for (const auto& e : entities_)
    if (e->alive_ && kind_is_a(&e->kind(), &k)) ++n;
  return n;
}

entity* world::at_point_kind(const kind_info& k, double px, double py) const {
  for (const auto& e : entities_)
    if (e->alive_ && kind_is_a(&e->kind(), &k) && e->covers_point(px, py)) return e.get();
  return nullptr;
}

void world::user_event(entity& e, int n) {
  if (e.alive_) e.user_event(n);
}

void world::randomize() {
  // A fixed seed makes the whole run repeat, yet each reseed must give new phases.
  if (fixed_seed_) {
    rng_.reseed(rng_.next());
    return;
  }
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  rng_.reseed(static_cast<std::uint64_t>(now));
}

void world::set_fixed_seed(std::optional<std::uint64_t> seed) {
  fixed_seed_ = seed;
  if (seed) rng_.reseed(*seed);
}

void world::enter_screen(const std::string& name) {
  const screen_def* next = nullptr;
  for (const auto& s : screens_)
    if (s.name == name) next = &s;
  if (next == nullptr) return;

  if (current_ != nullptr) {
    const std::size_t n = entities_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (entities_[i]->alive_) entities_[i]->on_screen_end();
    // Leaving a screen removes its entities without their removal handlers.
    for (auto& e : entities_)
      if (!e->persistent) e->alive_ = false;
    std::erase_if(entities_, [](const std::unique_ptr<entity>& e) { return !e->alive_; });
  }
  current_ = next;
  for (const auto& entry : current_->entries) entry.make(*this, entry.x, entry.y, entry.place);
  if (current_->on_enter != nullptr) current_->on_enter(*this);
  const std::size_t n = entities_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (entities_[i]->alive_) entities_[i]->on_screen_start();
}

// Calls fn on every entity alive at the start of the phase and still alive when its turn comes.
template <class F>
static void for_each_live(std::vector<std::unique_ptr<entity>>& list, F&& fn) {
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    entity* e = list[i].get();
    if (e->alive()) fn(*e);
  }
}

void world::deliver_async_events() {
  while (!async_.empty()) {
    event_record ev = std::move(async_.front());
    async_.pop_front();
    for_each_live(entities_, [&](entity& e) { e.on_async(ev); });
  }
}

void world::run_begin_step() {
  for_each_live(entities_, [](entity& e) {
    e.xprevious = e.x;
    e.yprevious = e.y;
  });
  for_each_live(entities_, [](entity& e) { e.begin_step(); });
}

void world::run_alarms() {
  for_each_live(entities_, [](entity& e) {
    for (int i = 0; i < k_alarm_count && e.alive(); ++i) {
      int& a = e.alarm[static_cast<std::size_t>(i)];
      if (a <= 0) continue;
      if (--a == 0) {
        a = -1;
        e.on_alarm(i);
      }
    }
  });
}

void world::run_keyboard() {
  for (int k = 0; k < k_key_count; ++k)
    if (input_.held(static_cast<key>(k)))
      for_each_live(entities_, [&](entity& e) { e.on_key_held(static_cast<key>(k)); });
  for (int k = 0; k < k_key_count; ++k)
    if (input_.pressed(static_cast<key>(k)))
      for_each_live(entities_, [&](entity& e) { e.on_key_pressed(static_cast<key>(k)); });
  for (int k = 0; k < k_key_count; ++k)
    if (input_.released(static_cast<key>(k)))
      for_each_live(entities_, [&](entity& e) { e.on_key_released(static_cast<key>(k)); });
}

bool world::modal_open() const {
  return std::any_of(entities_.begin(), entities_.end(),
                     [](const std::unique_ptr<entity>& e) { return e->alive_ && e->modal(); });
}

void world::run_pointer() {
  const pointer_device& d = input_.device(0);
  const bool modal = modal_open();
  // Handlers bound to an entity's own area come before the global ones.
  for_each_live(entities_, [&](entity& e) {
    if (modal && !e.modal()) return;
    if (!(d.pressed || d.held || d.released) || !e.covers_point(d.x, d.y)) return;
    if (d.pressed) e.on_pointer_pressed();
    if (d.held && e.alive()) e.on_pointer_held();
    if (d.released && e.alive()) e.on_pointer_released();
  });
  // The tap that closes a box, or opens one, does nothing else.
  if (modal || modal_open()) {
    input_.capture_pointers();
    return;
  }
  if (d.released) for_each_live(entities_, [](entity& e) { e.on_global_released(); });
}

void world::run_step() {
  for_each_live(entities_, [](entity& e) { e.step(); });
}

void world::run_motion() {
  for_each_live(entities_, [](entity& e) {
    if (e.friction != 0 && e.speed != 0) {
      const double mag = std::fabs(e.speed) - e.friction;
      e.speed = mag <= 0 ? 0 : std::copysign(mag, e.speed);
    }
    if (e.speed != 0) {
      e.x += lengthdir_x(e.speed, e.direction);
      e.y += lengthdir_y(e.speed, e.direction);
    }
    if (e.path_ != nullptr) {
      const double len = e.path_->length();
      e.path_position += len > 0 ? e.path_speed_ / len : 1.0;
      if (e.path_position >= 1.0) {
        if (e.path_end_ == path_end::restart) {
          e.path_position -= std::floor(e.path_position);
        } else {
          e.path_position = 1.0;
        }
      }
      const path_point p = e.path_->at(e.path_position);
      e.x = p.x;
      e.y = p.y;
      if (e.path_position >= 1.0 && e.path_end_ == path_end::stop) e.path_ = nullptr;
    }
  });
}

void world::run_collisions() {
  const std::size_t n = entities_.size();
  // Every entity's kind, looked up once for the phase rather than once per pair.
  kinds_.clear();
  for (const auto& e : entities_) kinds_.push_back(&e->kind());
  for (std::size_t i = 0; i < n; ++i) {
    entity& a = *entities_[i];
    if (!a.alive_) continue;
    for (const kind_info* k : a.collision_kinds()) {
      for (std::size_t j = 0; j < n && a.alive_; ++j) {
        if (j == i || !kind_is_a(kinds_[j], k)) continue;
        entity& b = *entities_[j];
        if (!b.alive_) continue;
        if (a.overlaps(b)) a.on_collision(b);
      }
    }
  }
}

void world::run_end_step() {
  for_each_live(entities_, [](entity& e) { e.end_step(); });
}

void world::run_animation() {
  for_each_live(entities_, [](entity& e) {
    if (e.sprite_index == nullptr || e.image_speed == 0) return;
    e.image_index += e.image_speed;
    const double frames = e.sprite_index->frames;
    if (e.image_index >= frames) {
      e.image_index -= frames;
      e.on_animation_end();
    } else if (e.image_index < 0) {
      e.image_index += frames;
      e.on_animation_end();
    }
  });
}

void world::run_draw(renderer& r) {
  draw_order_.clear();
  for (const auto& e : entities_)
    if (e->alive_ && e->visible) draw_order_.push_back(e.get());
  // Decreasing depth; equal depths keep creation order. (std::sort: stable_sort allocates.)
  std::sort(draw_order_.begin(), draw_order_.end(), [](const entity* a, const entity* b) {
    return a->depth != b->depth ? a->depth > b->depth : a->id() < b->id();
  });
  r.begin_pass(render_pass::world);
  for (entity* e : draw_order_)
    if (e->alive_) e->draw(r);
}

void world::run_gui(renderer& r) {
  r.begin_pass(render_pass::gui);
  for (entity* e : draw_order_)
    if (e->alive_) e->gui_begin(r);
  for (entity* e : draw_order_)
    if (e->alive_) e->gui(r);
  r.begin_pass(render_pass::world);
}

void world::finish_frame() {
  std::erase_if(entities_, [](const std::unique_ptr<entity>& e) { return !e->alive_; });
  ++frame_;
  if (pending_screen_) {
    std::string next = std::move(*pending_screen_);
    pending_screen_.reset();
    enter_screen(next);
  }
}

}  // namespace sc
