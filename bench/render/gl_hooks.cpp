#include "gl_hooks.hpp"

#include <epoxy/gl.h>

#include <chrono>
#include <type_traits>
#include <vector>

namespace sc::bench {

namespace {

gl_mode g_mode = gl_mode::pass;
std::vector<draw_cost> g_census;
GLuint g_query = 0;

double now_ms() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One draw on its own: the driver finishes what came before, then this draw alone.
template <class F>
void census_draw(F&& draw) {
  if (g_query == 0) glGenQueries(1, &g_query);
  glFinish();
  draw_cost d;
  GLint tex = 0, prog = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
  glGetIntegerv(GL_CURRENT_PROGRAM, &prog);
  d.texture = static_cast<unsigned>(tex);
  d.program = static_cast<unsigned>(prog);
  if (prog != 0) {
    GLuint shaders[2] = {};
    GLsizei n = 0;
    glGetAttachedShaders(static_cast<GLuint>(prog), 2, &n, shaders);
    for (GLsizei k = 0; k < n; ++k) {
      GLint type = 0;
      glGetShaderiv(shaders[k], GL_SHADER_TYPE, &type);
      if (type != GL_FRAGMENT_SHADER) continue;
      std::vector<char> src(8192);
      glGetShaderSource(shaders[k], static_cast<GLsizei>(src.size()), nullptr, src.data());
      const std::string text(src.data());
      for (const char* f : {"GENERAL", "TEXTURED", "GLYPHS", "LIT", "FLAT", "FOG", "DISCARD"})
        if (text.find(std::string("K_") + f + " 1") != std::string::npos)
          d.features += std::string(d.features.empty() ? "" : "+") + f;
    }
  }
  if (tex != 0) {
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &d.tex_w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &d.tex_h);
  }
  d.blend = glIsEnabled(GL_BLEND) != 0;
  d.depth = glIsEnabled(GL_DEPTH_TEST) != 0;
  d.stencil = glIsEnabled(GL_STENCIL_TEST) != 0;
  const double t0 = now_ms();
  glBeginQuery(GL_SAMPLES_PASSED, g_query);
  draw();
  glEndQuery(GL_SAMPLES_PASSED);
  glFinish();
  d.ms = now_ms() - t0;
  GLuint samples = 0;
  glGetQueryObjectuiv(g_query, GL_QUERY_RESULT, &samples);
  d.samples = samples;
  g_census.push_back(d);
}
long g_calls = 0;
std::chrono::steady_clock::duration g_inside{};

struct installed {
  const char* name;
  bool (*holds)();
};
std::vector<installed>& registry() {
  static std::vector<installed> r;
  return r;
}

template <auto& Slot, class F>
struct hook;

template <auto& Slot, class R, class... A>
struct hook<Slot, R (*)(A...)> {
  static inline R (*real)(A...) = nullptr;

  static R call(A... a) {
    ++g_calls;
    // A plain comparison: under the address sanitizer two globals' addresses are no constant
    // expression, so only the return type can pick the code at compile time.
    if constexpr (std::is_void_v<R>) {
      const void* slot = &Slot;
      if (g_mode == gl_mode::census && (slot == static_cast<const void*>(&epoxy_glDrawArrays) ||
                                        slot == static_cast<const void*>(&epoxy_glDrawElements))) {
        census_draw([&] { real(a...); });
        return;
      }
    }
    if (g_mode == gl_mode::muted) {
      if constexpr (std::is_void_v<R>)
        return;
      else
        return R{};
    }
    if (g_mode == gl_mode::pass) return real(a...);
    const auto t0 = std::chrono::steady_clock::now();
    if constexpr (std::is_void_v<R>) {
      real(a...);
      g_inside += std::chrono::steady_clock::now() - t0;
    } else {
      R r = real(a...);
      g_inside += std::chrono::steady_clock::now() - t0;
      return r;
    }
  }
  static bool holds() { return Slot == &call; }
  static void install(const char* name) {
    if (holds()) return;
    real = Slot;
    Slot = &call;
    registry().push_back({name, &holds});
  }
};

#define SC_HOOK(fn) hook<epoxy_##fn, decltype(epoxy_##fn)>::install(#fn)

}  // namespace

// Everything either renderer calls once warm.
void install_gl_hooks() {
  SC_HOOK(glActiveTexture);
  SC_HOOK(glBindBuffer);
  SC_HOOK(glBindFramebuffer);
  SC_HOOK(glBindSampler);
  SC_HOOK(glBindTexture);
  SC_HOOK(glBindVertexArray);
  SC_HOOK(glBlendFunc);
  SC_HOOK(glBufferData);
  SC_HOOK(glBufferSubData);
  SC_HOOK(glClear);
  SC_HOOK(glClearColor);
  SC_HOOK(glColorMask);
  SC_HOOK(glCullFace);
  SC_HOOK(glDepthFunc);
  SC_HOOK(glDepthMask);
  SC_HOOK(glDisable);
  SC_HOOK(glDrawArrays);
  SC_HOOK(glDrawElements);
  SC_HOOK(glEnable);
  SC_HOOK(glFlush);
  SC_HOOK(glStencilFunc);
  SC_HOOK(glStencilOp);
  SC_HOOK(glTexParameteri);
  SC_HOOK(glUniform1i);
  SC_HOOK(glUniform2f);
  SC_HOOK(glUniform2fv);
  SC_HOOK(glUniform3f);
  SC_HOOK(glUniform3fv);
  SC_HOOK(glUniform4fv);
  SC_HOOK(glUniformMatrix3fv);
  SC_HOOK(glUniformMatrix4fv);
  SC_HOOK(glUseProgram);
  SC_HOOK(glViewport);
}

void set_gl_mode(gl_mode m) {
  g_mode = m;
}

std::vector<draw_cost>& census() {
  return g_census;
}

void reset_gl_counters() {
  g_calls = 0;
  g_inside = {};
}

double gl_seconds() {
  return std::chrono::duration<double>(g_inside).count();
}

long gl_calls() {
  return g_calls;
}

std::string lost_gl_hooks() {
  std::string out;
  for (const installed& h : registry())
    if (!h.holds()) out += std::string(out.empty() ? "" : ", ") + h.name;
  return out;
}

}  // namespace sc::bench
