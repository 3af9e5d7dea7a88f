// A frame whose recorded draws equal those of the last frame played would put the same
// picture on screen again. It is not played: the picture stays as it is, and neither the
// driver nor the display does any work. A screen that waits for a tap (the start screen, a
// card over it) then costs its logic step and one comparison a frame.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "render/colour.hpp"
#include "render/gl/gl_commands.hpp"
#include "render/gl/gl_vertex.hpp"

namespace sc::gl {

// A frame as recorded: its commands and what they refer to.
struct recorded_frame {
  std::span<const draw_command> commands;
  std::span<const vertex> vertices;
  std::span<const glm::mat4> spaces;
  std::span<const light_set> lights;
};

// What else decides the picture besides the draws.
struct frame_setting {
  rgb clear;
  double world_scale = 1;
  int width = 0, height = 0;
  bool into_window = false;
  bool fast = true;
  std::uint32_t textures_made = 0;  // a new texture may take the name of one deleted
  bool operator==(const frame_setting&) const = default;
};

class still_frame {
 public:
  still_frame();
  // The frame would draw what the picture shows already.
  bool same(const frame_setting& s, const recorded_frame& f) const;
  // The frame is played: it is the picture from now on.
  void keep(const frame_setting& s, const recorded_frame& f);
  // Something other than a kept frame drew into the picture, or may have spoilt it.
  void forget() { valid_ = false; }

 private:
  bool valid_ = false;
  frame_setting setting_;
  std::vector<draw_command> commands_;
  std::vector<vertex> vertices_;
  std::vector<glm::mat4> spaces_;
  std::vector<light_set> lights_;
};

}  // namespace sc::gl
