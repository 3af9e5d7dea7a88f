// A ring of vertex storage for geometry that changes every draw (strips, text, 2D quads).
// Writes never touch a range the GPU may still read: when the ring is full its storage is
// orphaned and writing starts again at the front.
#pragma once

#include <cstddef>
#include <span>
#include "render/gl/gl_api.hpp"

#include "render/gl/gl_vertex.hpp"

namespace sc::gl {

class stream_buffer {
 public:
  explicit stream_buffer(std::size_t capacity_vertices = 1 << 17);
  stream_buffer(const stream_buffer&) = delete;
  stream_buffer& operator=(const stream_buffer&) = delete;
  ~stream_buffer();

  GLuint vao() const { return vao_; }
  // Uploads the vertices and returns the index of the first one for glDrawArrays; the
  // stream's VAO must be bound. A batch larger than the ring makes the ring grow.
  GLint upload(std::span<const vertex> vertices);
  std::size_t orphan_count() const { return orphans_; }

 private:
  GLuint vao_ = 0, vbo_ = 0;
  std::size_t capacity_;
  std::size_t next_ = 0;
  std::size_t orphans_ = 0;
};

}  // namespace sc::gl
