#include "render/gl/gl_still_frame.hpp"

#include <algorithm>
#include <cstring>

namespace sc::gl {

namespace {

bool same_command(const draw_command& a, const draw_command& b) {
  return a.same_state(b) && a.first == b.first && a.count == b.count;
}

// Vertices have no padding; bytes that differ while the floats compare equal (0 and -0) only
// cost one frame played again.
bool same_vertices(std::span<const vertex> a, std::span<const vertex> b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

template <class T>
void copy_into(std::vector<T>& to, std::span<const T> from) {
  to.assign(from.begin(), from.end());  // within the kept capacity once warm
}

}  // namespace

still_frame::still_frame() {
  commands_.reserve(1024);
  vertices_.reserve(1 << 15);
  spaces_.reserve(16);
  lights_.reserve(16);
}

bool still_frame::same(const frame_setting& s, const recorded_frame& f) const {
  return valid_ && s == setting_ &&
         std::equal(f.commands.begin(), f.commands.end(), commands_.begin(), commands_.end(),
                    same_command) &&
         same_vertices(f.vertices, vertices_) &&
         std::equal(f.spaces.begin(), f.spaces.end(), spaces_.begin(), spaces_.end()) &&
         std::equal(f.lights.begin(), f.lights.end(), lights_.begin(), lights_.end());
}

void still_frame::keep(const frame_setting& s, const recorded_frame& f) {
  setting_ = s;
  copy_into(commands_, f.commands);
  copy_into(vertices_, f.vertices);
  copy_into(spaces_, f.spaces);
  copy_into(lights_, f.lights);
  valid_ = true;
}

}  // namespace sc::gl
