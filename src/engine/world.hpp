// The frame-based runtime: owns the entities, runs the frame phases in order, moves between
// screens. Other code refers to entities by id and asks exists()/get() each frame.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/entity.hpp"
#include "engine/event_record.hpp"
#include "engine/input.hpp"
#include "engine/random.hpp"
#include "engine/screen.hpp"

namespace sc {

class platform;
class renderer;

class world {
 public:
  // The renderer holds the one global render state, which creation and step handlers switch
  // too (screen moves, the ship's 3D set-up), so every handler can reach it.
  world(platform& os, input_state& input, renderer& gfx);
  ~world();
  world(const world&) = delete;
  world& operator=(const world&) = delete;

  // Screens.
  void add_screen(screen_def def);
  // Enters the first screen at once (its entities are created now).
  void start(const std::string& first);
  // Ends the current screen and enters `name` when the current frame's handlers are done.
  void goto_screen(const std::string& name);
  const screen_def& screen() const { return *current_; }
  // False until start() has entered the first screen.
  bool has_screen() const { return current_ != nullptr; }
  int fps() const { return current_ ? current_->fps : 30; }
  long frame() const { return frame_; }

  // One frame: every phase once, in order.
  void run_frame();

  // Entities.
  template <class T>
  T& create(double x, double y, const placement& place = {}) {
    auto owned = std::make_unique<T>();
    T& e = *owned;
    adopt(std::move(owned), x, y, place);
    e.on_create();
    return e;
  }
  void destroy(entity& e);
  // A modal entity (a box, a card) lives: the pointer belongs to it.
  bool modal_open() const;
  bool exists(entity_id id) const { return get(id) != nullptr; }
  entity* get(entity_id id) const;
  template <class T>
  T* get_as(entity_id id) const {
    entity* e = get(id);
    return e != nullptr && e->is<T>() ? static_cast<T*>(e) : nullptr;
  }
  template <class T>
  T* find() const {
    return static_cast<T*>(find_kind(T::static_kind()));
  }
  template <class T>
  int count() const {
    return count_kind(T::static_kind());
  }
  template <class T>
  T* at_point(double px, double py) const {
    return static_cast<T*>(at_point_kind(T::static_kind(), px, py));
  }
  // Calls f(T&) for every live entity of T or a descendant, in creation order.
  template <class T, class F>
  void each(F&& f) {
    const std::size_t n = entities_.size();
    for (std::size_t i = 0; i < n; ++i) {
      entity* e = entities_[i].get();
      if (e->alive() && e->is<T>()) f(static_cast<T&>(*e));
    }
  }
  entity* find_kind(const kind_info& k) const;
  int count_kind(const kind_info& k) const;
  entity* at_point_kind(const kind_info& k, double px, double py) const;
  // Live and not-yet-reclaimed entities in creation order (for traces).
  const std::vector<std::unique_ptr<entity>>& entities() const { return entities_; }

  // Runs user event n of e (0 or 1) if e is alive.
  void user_event(entity& e, int n);

  // Random numbers.
  double random(double n) { return rng_.random(n); }
  long irandom(long n) { return rng_.irandom(n); }
  // Reseeds from the clock, unless a fixed seed was given.
  void randomize();
  void set_fixed_seed(std::optional<std::uint64_t> seed);
  random_source& rng() { return rng_; }

  input_state& input() { return input_; }
  platform& os() { return os_; }
  renderer& gfx() { return gfx_; }
  const renderer& gfx() const { return gfx_; }
  void post_async(event_record ev) { async_.push_back(std::move(ev)); }

  // The game's shared state, owned elsewhere and reachable from every handler.
  void set_context(void* ctx) { context_ = ctx; }
  template <class T>
  T& context() const {
    return *static_cast<T*>(context_);
  }

 private:
  void adopt(std::unique_ptr<entity> e, double x, double y, const placement& place);
  void enter_screen(const std::string& name);
  void deliver_async_events();
  void run_begin_step();
  void run_alarms();
  void run_keyboard();
  void run_pointer();
  void run_step();
  void run_motion();
  void run_collisions();
  void run_end_step();
  void run_animation();
  void run_draw(renderer& r);
  void run_gui(renderer& r);
  void finish_frame();

  platform& os_;
  input_state& input_;
  renderer& gfx_;
  random_source rng_;
  std::optional<std::uint64_t> fixed_seed_;
  std::vector<screen_def> screens_;
  const screen_def* current_ = nullptr;
  std::optional<std::string> pending_screen_;
  std::vector<std::unique_ptr<entity>> entities_;
  std::vector<entity*> draw_order_;
  std::vector<const kind_info*> kinds_;
  std::deque<event_record> async_;
  entity_id next_id_ = 1;
  long frame_ = 0;
  void* context_ = nullptr;
};

// Screen entries make entities through this.
template <class T>
entity& make_entity(world& w, double x, double y, const placement& place) {
  return w.create<T>(x, y, place);
}

}  // namespace sc
