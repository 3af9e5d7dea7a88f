// The base of every entity kind: position, image, motion, alarms and empty handlers.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/input.hpp"
#include "engine/kind.hpp"
#include "engine/path.hpp"
#include "render/sprite.hpp"

namespace sc {

class world;
class renderer;
class event_record;
class control_sink;

using entity_id = std::uint64_t;  // never reused within a run; 0 is "no entity"
inline constexpr entity_id k_no_entity = 0;
inline constexpr int k_alarm_count = 12;

// Receives a kind's named fields for traces and tests.
class field_sink {
 public:
  virtual ~field_sink() = default;
  virtual void real(const char* name, double value) = 0;
  virtual void text(const char* name, std::string_view value) = 0;
  virtual void pair(const char* name, double a, double b) = 0;
};

class entity {
 public:
  static const kind_info& static_kind() {
    static const kind_info k{"entity", nullptr};
    return k;
  }
  virtual const kind_info& kind() const { return static_kind(); }
  const char* kind_name() const { return kind().name; }
  template <class T>
  bool is() const {
    return kind_is_a(&kind(), &T::static_kind());
  }

  entity() = default;
  entity(const entity&) = delete;
  entity& operator=(const entity&) = delete;
  virtual ~entity() = default;

  // Handlers, in frame order. Empty by default; a child calls its parent's explicitly.
  virtual void on_create() {}
  virtual void on_destroy() {}
  virtual void on_screen_start() {}
  virtual void on_screen_end() {}
  virtual void on_async(const event_record&) {}
  virtual void begin_step() {}
  virtual void on_alarm(int) {}
  virtual void on_key_held(key) {}
  virtual void on_key_pressed(key) {}
  virtual void on_key_released(key) {}
  // Primary pointer (device 0) over this entity's hit area.
  virtual void on_pointer_pressed() {}
  virtual void on_pointer_held() {}
  virtual void on_pointer_released() {}
  // Primary pointer released anywhere.
  virtual void on_global_released() {}
  // While a modal entity lives, the pointer belongs to it: no other entity sees a device
  // that went down meanwhile, through its handlers or by polling the input.
  virtual bool modal() const { return false; }
  virtual void step() {}
  // Kinds this entity has a collision handler for; on_collision runs once per overlapping other.
  virtual std::span<const kind_info* const> collision_kinds() const { return {}; }
  virtual void on_collision(entity&) {}
  virtual void end_step() {}
  virtual void on_animation_end() {}
  virtual void draw(renderer&) {}
  virtual void gui_begin(renderer&) {}
  virtual void gui(renderer&) {}
  virtual void user_event(int) {}
  // Named fields for traces; children call their parent's first.
  virtual void describe(field_sink& out) const;
  // The on-screen controls this entity shows now, for a player without a pointer: a keyboard
  // moves between them and presses one at its centre as a finger would. Most kinds have none.
  virtual void controls(control_sink&) const {}

  entity_id id() const { return id_; }
  bool alive() const { return alive_; }
  class world& world() const {
    return *world_;
  }

  // Built-in fields.
  double x = 0, y = 0;
  double xprevious = 0, yprevious = 0;
  double xstart = 0, ystart = 0;
  double direction = 0, speed = 0, friction = 0;
  double depth = 0;
  const sprite_info* sprite_index = nullptr;
  const sprite_info* mask_index = nullptr;  // the sprite's own mask when null
  double image_index = 0, image_speed = 0;
  double image_xscale = 1, image_yscale = 1, image_angle = 0, image_alpha = 1;
  std::uint32_t image_blend = 0xFFFFFF;
  bool persistent = false;
  bool solid = false;
  bool visible = true;
  std::array<int, k_alarm_count> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  // Path following, advanced by the runtime after the step handlers.
  void path_start(const path_def* p, double path_speed, path_end end_action);
  void path_end_now() { path_ = nullptr; }
  bool on_path() const { return path_ != nullptr; }
  double path_position = 0;

  // Hit area in world (or screen) units; false when the entity has no mask.
  struct box {
    double left, top, right, bottom;
  };
  bool bbox(box& out) const;
  bool covers_point(double px, double py) const;
  bool overlaps(const entity& other) const;

 private:
  friend class world;
  class world* world_ = nullptr;
  entity_id id_ = k_no_entity;
  bool alive_ = true;
  const path_def* path_ = nullptr;
  double path_speed_ = 0;
  path_end path_end_ = path_end::stop;
};

// Receives the controls an entity shows: each a box in pointer space, where a press at its
// centre works it, and the name a screen reader gives it (valid until the next frame).
class control_sink {
 public:
  virtual ~control_sink() = default;
  virtual void control(const entity::box& b, std::string_view name) = 0;
  // The entity's own hit area, while it is shown.
  void own_area(const entity& e, std::string_view name) {
    entity::box b{};
    if (e.visible && e.bbox(b)) control(b, name);
  }
};

}  // namespace sc
