// Playing a recorded frame: one upload of the frame's streamed vertices, the cells of the
// chosen opaque overlay stamped into the stencil so that nothing drawn before it is shaded
// there, then every command in order with only the state that changed sent to the driver.
#include <glm/gtc/type_ptr.hpp>

#include "render/gl/gl_renderer.hpp"

namespace sc {

gl::program& gl_renderer::program_for(int index) {
  std::int16_t& slot = program_of_key_[static_cast<std::size_t>(index)];
  if (slot >= 0) return programs_[static_cast<std::size_t>(slot)];
  // Built on first use; the driver compiles its own code for it on first draw anyway.
  const gl::shader_key key = gl::shader_key::from_index(index);
  gl::program p;
  std::string error;
  if (gl::build_program(key, signatures_[static_cast<std::size_t>(key.lights)], p, error)) {
    slot = static_cast<std::int16_t>(programs_.size());
    programs_.push_back(p);
  } else {
    slot = 0;  // never expected once the general variant built; it stands in
  }
  return programs_[static_cast<std::size_t>(slot)];
}

void gl_renderer::set_capability(GLenum cap, bool on, int& shadow) {
  if (shadow == static_cast<int>(on)) return;
  if (on)
    glEnable(cap);
  else
    glDisable(cap);
  shadow = on;
}

// The stencil's test and write mask go through these two, so that the record of the masks
// the preparation keys on is always the driver's.
void gl_renderer::set_stencil_func(GLenum func, GLint ref, GLuint value_mask) {
  glStencilFunc(func, ref, value_mask);
  stencil_masks_.value = static_cast<std::uint8_t>(value_mask);
}

void gl_renderer::set_stencil_write_mask(GLuint mask) {
  if (mask != stencil_masks_.write) glStencilMask(mask);
  stencil_masks_.write = static_cast<std::uint8_t>(mask);
}

void gl_renderer::bind_vao(GLuint vao) {
  if (vao_known_ && vao_ == vao) return;
  glBindVertexArray(vao);
  vao_ = vao;
  vao_known_ = true;
}

// Sets (or clears) `bit` of the stencil wherever `c` lands, drawing no colour.
void gl_renderer::stamp_stencil(const gl::draw_command& c, GLuint bit, GLint base, bool set) {
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  set_capability(GL_STENCIL_TEST, true, stencil_);
  set_stencil_write_mask(bit);
  set_stencil_func(GL_ALWAYS, set ? static_cast<GLint>(bit) : 0, bit);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  stamping_ = true;
  play(c, base);
  stamping_ = false;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// `count` rectangles streamed as quads in clip space from `first`.
gl::draw_command gl_renderer::clip_quads(GLint first, std::size_t count) {
  gl::draw_command stamp;
  stamp.kind = gl::draw_command::op::arrays;
  stamp.program = static_cast<std::uint16_t>(gl::shader_key{.textured = false}.index());
  stamp.texture = textures_->white();
  stamp.first = first;
  stamp.count = static_cast<GLsizei>(count * 6);
  stamp.space = static_cast<std::uint16_t>(spaces_.size());
  spaces_.emplace_back(1.0f);
  return stamp;
}

void gl_renderer::play_frame() {
  // Textures, meshes and programs made while the frame was recorded left their own bindings.
  vao_known_ = texture_known_ = program_known_ = false;
  if (open_pending_) open_frame();
  const long n = static_cast<long>(commands_.size());
  plan_order();
  drop_hidden();
  stream_zones();
  GLint base = 0;
  if (!stream_vertices_.empty()) {
    bind_vao(stream_->vao());
    base = stream_->upload(stream_vertices_);
  }
  long occluder = fast_ ? occluder_.command : -1;
  if (occluder > 0 && occluder_.needs_no_later_depth)
    for (long i = occluder + 1; i < n; ++i)
      if (commands_[static_cast<std::size_t>(i)].kind != gl::draw_command::op::clear_depth &&
          commands_[static_cast<std::size_t>(i)].depth_test)
        occluder = -1;
  if (occluder > 0) {
    // The overlay's opaque cells, in the stencil only; its own draw comes in its turn.
    gl::draw_command stamp = commands_[static_cast<std::size_t>(occluder)];
    stamp.depth_test = false;
    stamp_stencil(stamp, 0x1, base);
  }
  if (!zones_.empty()) stamp_stencil(clip_quads(zone_first_, zones_.size()), 0x2, base);
  bool cut = false;
  for (const std::int32_t i : cutouts_) {
    if (fates_[static_cast<std::size_t>(i)] == fate::dropped) continue;
    // The plainest variant places the vertices by the same sums as every other.
    gl::draw_command stamp = commands_[static_cast<std::size_t>(i)];
    stamp.program = static_cast<std::uint16_t>(gl::shader_key{.textured = false}.index());
    stamp.texture = textures_->white();
    stamp.depth_test = false;
    stamp_stencil(stamp, 0x4, base);
    ++stats_.cut_out;
    cut = true;
  }
  if (cut && !keeps_.empty())
    stamp_stencil(clip_quads(zone_first_ + static_cast<GLint>(zones_.size() * 6), keeps_.size()),
                  0x4, base, false);
  // From here the stencil is only read: the first bit marks the overlay's opaque cells, the
  // second the zones, the third the outlines cut out of the backdrop. The write mask, which
  // then changes nothing, goes back to one value, so that the driver's code for a masked draw
  // does not depend on which stamp came last.
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  set_stencil_write_mask(0xff);
  GLint stencil_ref = -1;  // -1: the next masked draw sets the test
  int since_flush = 0;
  const long played = static_cast<long>(order_.size());
  const long scaled_end = world_scaled_ ? scaled_world_end() : n;
  for (long at = 0; at < played; ++at) {
    const long i = order_[static_cast<std::size_t>(at)];
    if (fates_[static_cast<std::size_t>(i)] == fate::dropped) continue;
    const gl::draw_command& c = commands_[static_cast<std::size_t>(i)];
    if (world_scaled_ && i >= scaled_end) {
      // The overlays go at the frame's resolution, over the world scaled up; the stencil
      // there is empty, so nothing more is masked.
      leave_world_target();
      occluder = -1;
      stencil_ = -1;
      stencil_ref = -1;
    }
    if (c.kind == gl::draw_command::op::clear_depth) {
      glClear(GL_DEPTH_BUFFER_BIT);
      continue;
    }
    const bool masked = i < occluder;
    const zone_test zone = order_zone_[static_cast<std::size_t>(at)];
    const GLuint mask = (masked ? 0x1u : 0u) | (zone != zone_test::none ? 0x2u : 0u) |
                        (cut && i == backdrop_ ? 0x4u : 0u);
    set_capability(GL_STENCIL_TEST, mask != 0, stencil_);
    const GLint ref = zone == zone_test::inside ? 0x2 : 0;
    if (mask != 0 && (ref != stencil_ref || mask != stencil_masks_.value)) {
      set_stencil_func(GL_EQUAL, ref, mask);
      stencil_ref = ref;
    }
    stats_.occluded += masked;
    play(c, base);
    if (flush_every_ > 0 && ++since_flush >= flush_every_ && at + 1 < played) {
      glFlush();
      since_flush = 0;
    }
  }
  set_capability(GL_STENCIL_TEST, false, stencil_);
  set_stencil_write_mask(0xff);  // clears reach every bit again
  clear_recorded();
}

void gl_renderer::clear_recorded() {
  commands_.clear();
  stream_vertices_.clear();
  spaces_.clear();
  light_sets_.clear();
  shells_.clear();
  hideables_.clear();
  occluder_ = {};
  first_gui_ = -1;
  ++frame_serial_;
}

void gl_renderer::play(const gl::draw_command& c, GLint base) {
  if (!ready_to_draw(c)) return;
  gl::program& p = program_for(c.program);
  if (!program_known_ || program_ != p.id) {
    glUseProgram(p.id);
    program_ = p.id;
    program_known_ = true;
  }
  set_capability(GL_DEPTH_TEST, c.depth_test, depth_);
  set_capability(GL_BLEND, c.blend, blend_);
  set_capability(GL_CULL_FACE, c.cull || c.cull_hidden, cull_);
  if (!texture_known_ || texture_ != c.texture) {
    glBindTexture(GL_TEXTURE_2D, c.texture);
    texture_ = c.texture;
    texture_known_ = true;
  }
  const GLuint sampler = samplers_[c.sampler];
  if (!sampler_known_ || sampler_ != sampler) {
    glBindSampler(0, sampler);
    sampler_ = sampler;
    sampler_known_ = true;
  }
  if (p.u_model.update(c.model)) glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(c.model));
  const glm::mat4& vp = spaces_[c.space];
  if (p.u_viewproj.update(vp)) glUniformMatrix4fv(p.viewproj, 1, GL_FALSE, glm::value_ptr(vp));
  if (p.u_colour.update(c.colour)) glUniform4fv(p.colour, 1, glm::value_ptr(c.colour));
  if (p.uv_scale >= 0 && p.u_uv_scale.update(c.uv_scale))
    glUniform2fv(p.uv_scale, 1, glm::value_ptr(c.uv_scale));
  const bool general = p.key.general;
  if (general) {
    if (p.u_tex_kind.update(c.tex_kind)) glUniform1i(p.tex_kind, c.tex_kind);
    if (p.u_discard.update(c.discard_clear)) glUniform1i(p.discard_clear, c.discard_clear);
    if (p.u_lighting.update(c.lighting)) glUniform1i(p.lighting, c.lighting);
    if (p.u_fog.update(c.fog)) glUniform1i(p.fog, c.fog);
  }
  if (p.key.lit || (general && c.lighting != 0)) {
    if (p.u_normal.update(c.normal))
      glUniformMatrix3fv(p.normal_mat, 1, GL_FALSE, glm::value_ptr(c.normal));
    if (p.u_flat.update(c.flat)) glUniform1i(p.flat, c.flat);
    const gl::light_set& ls = light_sets_[c.lights];
    if (p.u_light_count.update(ls.count)) glUniform1i(p.light_count, ls.count);
    if (p.u_lights.update(ls.packed)) {
      glUniform4fv(p.light_vec, gl::k_max_lights, glm::value_ptr(ls.packed[0]));
      glUniform4fv(p.light_colour, gl::k_max_lights, glm::value_ptr(ls.packed[gl::k_max_lights]));
    }
  }
  if (p.key.fog || (general && c.fog != 0)) {
    if (p.u_fog_colour.update(c.fog_colour))
      glUniform4fv(p.fog_colour, 1, glm::value_ptr(c.fog_colour));
    if (p.u_fog_range.update(c.fog_range))
      glUniform2fv(p.fog_range, 1, glm::value_ptr(c.fog_range));
  }
  // Put back at once: depth clears obey the mask too.
  if (!c.depth_write) glDepthMask(GL_FALSE);
  if (c.vao == 0) {
    bind_vao(stream_->vao());
    glDrawArrays(c.mode, base + c.first, c.count);
  } else {
    bind_vao(c.vao);
    glDrawElements(c.mode, c.count, GL_UNSIGNED_SHORT, nullptr);
  }
  if (!c.depth_write) glDepthMask(GL_TRUE);
  ++stats_.draws;
  stats_.magnified += gl::magnified_sampler(c.sampler);
}

}  // namespace sc
