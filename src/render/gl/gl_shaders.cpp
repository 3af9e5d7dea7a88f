#include "render/gl/gl_shaders.hpp"

namespace sc::gl {

namespace {

// K_* switch features in or out at compile time; RT(u) reads the feature's uniform in the
// general variant and is a constant everywhere else. Vertices arrive relative to the eye.
constexpr const char* k_vertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_model;
uniform mat4 u_viewproj;
#if K_WORLD
out vec3 v_world;
#endif
#if K_LIT
uniform mat3 u_normal_mat;
out vec3 v_normal;
#endif
#if K_TEXTURED
uniform vec2 u_uv_scale;
out vec2 v_uv;
#endif
out vec4 v_colour;
void main() {
  vec4 w = u_model * vec4(a_pos, 1.0);
#if K_WORLD
  v_world = w.xyz;
#endif
#if K_LIT
  v_normal = u_normal_mat * a_normal;
#endif
#if K_TEXTURED
  v_uv = a_uv * u_uv_scale;
#endif
  v_colour = a_colour;
  gl_Position = u_viewproj * w;
}
)";

constexpr const char* k_fragment = R"(
precision highp float;
#if K_WORLD
in vec3 v_world;
#endif
#if K_LIT
in vec3 v_normal;
uniform bool u_flat;
uniform int u_light_count;
uniform vec4 u_light_vec[8];
uniform vec4 u_light_colour[8];
#endif
#if K_TEXTURED
in vec2 v_uv;
uniform sampler2D u_tex;
#endif
in vec4 v_colour;
uniform vec4 u_colour;
#if K_FOG
uniform vec4 u_fog_colour;  // alpha 0: fade to clear instead of into the colour
uniform vec2 u_fog_range;
#endif
#if K_GENERAL
uniform int u_tex_kind;
uniform bool u_discard_clear;
uniform bool u_lighting;
uniform bool u_fog;
#define RT(u) (u)
#else
#define RT(u) true
#endif
out vec4 o_colour;

#if K_LIT
vec3 point_light(int i, vec3 n) {
  vec4 l = u_light_vec[i];
  vec3 d = l.xyz - v_world;
  float dist = length(d);
  vec3 dir = dist > 0.0 ? d / dist : vec3(0.0, 0.0, 1.0);
  float range = u_light_colour[i].a;
  float att = range > 0.0 ? clamp(1.0 - dist / range, 0.0, 1.0) : 0.0;
  return u_light_colour[i].rgb * att * max(dot(n, dir), 0.0);
}

vec3 directional_light(int i, vec3 n) {
  vec3 dir = -normalize(u_light_vec[i].xyz);
  return u_light_colour[i].rgb * max(dot(n, dir), 0.0);
}

vec3 surface_normal() {
#if K_NORMALS && !K_FLAT
  return v_normal / length(v_normal);
#else
  vec3 face = cross(dFdx(v_world), dFdy(v_world));
  float face_len = length(face);
  float smooth_len = length(v_normal);
  if (smooth_len < 1e-6) {
    // Geometry without normals (strips) is lit on the side the eye sees.
    if (face_len < 1e-12) return vec3(0.0, 0.0, 1.0);
    face /= face_len;
    return dot(face, -v_world) < 0.0 ? -face : face;
  }
  vec3 n = v_normal / smooth_len;
#if K_FLAT
  if (!RT(u_flat) || face_len < 1e-12) return n;
  face /= face_len;
  return dot(face, n) < 0.0 ? -face : face;
#else
  return n;
#endif
#endif
}
#endif

void main() {
#if K_TEXTURED
  vec4 t = texture(u_tex, v_uv);
#if K_GLYPHS
  if (RT(u_tex_kind == 1)) t = vec4(1.0, 1.0, 1.0, t.r);
#endif
  vec4 c = u_colour * v_colour * t;
#else
  vec4 c = u_colour * v_colour;
#endif
#if K_LIT
  if (RT(u_lighting)) {
    vec3 n = surface_normal();
    vec3 sum = vec3(0.0);
#ifdef K_LIGHT_SUM
    K_LIGHT_SUM
#else
    for (int i = 0; i < u_light_count; ++i)
      sum += u_light_vec[i].w == 0.0 ? directional_light(i, n) : point_light(i, n);
#endif
    c.rgb *= min(sum, vec3(1.0));
  }
#endif
#if K_FOG
  if (RT(u_fog)) {
    float dist = length(v_world);
    float span = u_fog_range.y - u_fog_range.x;
    float f = span > 0.0 ? clamp((u_fog_range.y - dist) / span, 0.0, 1.0)
                         : (dist < u_fog_range.x ? 1.0 : 0.0);
    if (u_fog_colour.a > 0.5)
      c.rgb = mix(u_fog_colour.rgb, c.rgb, f);
    else
      c.a *= f;
  }
#endif
#if K_DISCARD
  // Fully clear texels would otherwise write depth and hide what is drawn behind them later.
  if (RT(u_discard_clear) && c.a < 0.002) discard;
#endif
  o_colour = c;
}
)";

std::string defines(const shader_key& k, const light_signature& lights) {
  const bool g = k.general;
  auto flag = [](const char* name, bool on) {
    return std::string("#define ") + name + (on ? " 1\n" : " 0\n");
  };
  std::string out = std::string(k_shader_version_line) + flag("K_GENERAL", g) +
                    flag("K_TEXTURED", g || k.textured) + flag("K_GLYPHS", g || k.glyphs) +
                    flag("K_LIT", g || k.lit) + flag("K_FLAT", g || (k.lit && k.flat)) +
                    flag("K_FOG", g || k.fog) + flag("K_WORLD", g || k.lit || k.fog) +
                    flag("K_DISCARD", g || k.discard_clear) + flag("K_NORMALS", !g && k.normals);
  if (!g && k.lit && lights.count >= 0) {
    out += "#define K_LIGHT_SUM";
    for (int i = 0; i < lights.count; ++i)
      out += std::string(((lights.points >> i) & 1) != 0 ? " sum += point_light("
                                                         : " sum += directional_light(") +
             std::to_string(i) + ", n);";
    out += "\n";
  }
  return out;
}

// The outcome is asked for only once the program is linked: asking earlier waits for the driver.
GLuint compile(GLenum type, const std::string& head, const char* body) {
  GLuint s = glCreateShader(type);
  const char* parts[] = {head.c_str(), body};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  return s;
}

// The first of a failed program's shaders that did not compile, with its log.
std::string compile_error(GLuint program) {
  GLuint shaders[2] = {};
  GLsizei n = 0;
  glGetAttachedShaders(program, 2, &n, shaders);
  for (GLsizei i = 0; i < n; ++i) {
    GLint ok = 0;
    glGetShaderiv(shaders[i], GL_COMPILE_STATUS, &ok);
    if (ok != 0) continue;
    GLint type = 0;
    glGetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
    char log[2048] = {};
    glGetShaderInfoLog(shaders[i], sizeof log, nullptr, log);
    return std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
  }
  return {};
}

}  // namespace

int shader_key::index() const {
  if (general) return k_shader_variants - 1;
  return (textured ? 1 : 0) | (glyphs ? 2 : 0) | (lit ? 4 : 0) | (lit && flat ? 8 : 0) |
         (fog ? 16 : 0) | (discard_clear ? 32 : 0) | (lit && normals ? 64 : 0) |
         (lit ? lights : 0) * 256;
}

shader_key shader_key::from_index(int i) {
  shader_key k;
  k.general = i == k_shader_variants - 1;
  if (k.general) return k;
  k.textured = (i & 1) != 0;
  k.glyphs = (i & 2) != 0;
  k.lit = (i & 4) != 0;
  k.flat = (i & 8) != 0;
  k.fog = (i & 16) != 0;
  k.discard_clear = (i & 32) != 0;
  k.normals = (i & 64) != 0;
  k.lights = i / 256;
  return k;
}

GLuint start_program(const shader_key& key, const light_signature& lights) {
  const std::string head = defines(key, lights);
  const GLuint id = glCreateProgram();
  if (id == 0) return 0;
  const GLuint vs = compile(GL_VERTEX_SHADER, head, k_vertex);
  const GLuint fs = compile(GL_FRAGMENT_SHADER, head, k_fragment);
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // Deleted with the program; until then their logs can still be read.
  glDeleteShader(vs);
  glDeleteShader(fs);
  return id;
}

bool build_program(const shader_key& key, const light_signature& lights, program& out,
                   std::string& error) {
  const GLuint id = start_program(key, lights);
  if (id == 0) {
    error = "shader: no program object";
    return false;
  }
  return finish_program(id, key, out, error);
}

bool finish_program(GLuint id, const shader_key& key, program& out, std::string& error) {
  program p;
  p.key = key;
  p.id = id;
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    error = compile_error(p.id);
    if (error.empty()) {
      char log[2048] = {};
      glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
      error = std::string("shader link: ") + log;
    }
    glDeleteProgram(p.id);
    return false;
  }
  auto loc = [&](const char* name) { return glGetUniformLocation(p.id, name); };
  p.model = loc("u_model");
  p.normal_mat = loc("u_normal_mat");
  p.viewproj = loc("u_viewproj");
  p.uv_scale = loc("u_uv_scale");
  p.tex = loc("u_tex");
  p.tex_kind = loc("u_tex_kind");
  p.colour = loc("u_colour");
  p.discard_clear = loc("u_discard_clear");
  p.lighting = loc("u_lighting");
  p.flat = loc("u_flat");
  p.light_count = loc("u_light_count");
  p.light_vec = loc("u_light_vec");
  p.light_colour = loc("u_light_colour");
  p.fog = loc("u_fog");
  p.fog_colour = loc("u_fog_colour");
  p.fog_range = loc("u_fog_range");
  glUseProgram(p.id);
  if (p.tex >= 0) glUniform1i(p.tex, 0);
  out = p;
  return true;
}

void destroy_program(program& p) {
  if (p.id != 0) glDeleteProgram(p.id);
  p = program{};
}

}  // namespace sc::gl
