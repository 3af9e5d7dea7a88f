// The one place the GL backend takes its OpenGL declarations from, and the first line its shaders
// start with: the desktop builds load desktop OpenGL 3.3 through libepoxy, the Windows build
// through a generated loader that the window fills once its context is current, and the browser
// build draws on WebGL2 (OpenGL ES 3.0).
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#elif defined(_WIN32)
#include <glad/gl.h>
#else
#include <epoxy/gl.h>
#endif

namespace sc::gl {

// Shaders keep to the GLES 3.0 subset, so only this line differs between GL and GLES builds.
#if defined(__EMSCRIPTEN__)
// ES has no default float precision in fragment shaders; high keeps the fog and lighting sums
// the same as on the desktop.
inline constexpr const char* k_shader_version_line =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* k_shader_version_line = "#version 330 core\n";
#endif

}  // namespace sc::gl
