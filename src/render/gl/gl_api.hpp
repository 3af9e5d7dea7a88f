// The one place the GL backend takes its OpenGL declarations from, and the first line its shaders
// start with: the desktop builds load desktop OpenGL 3.3 through libepoxy, the Windows build
// through a generated loader that the window fills once its context is current.
#pragma once

#if defined(_WIN32)
#include <glad/gl.h>
#else
#include <epoxy/gl.h>
#endif

namespace sc::gl {

// Shaders keep to the GLES 3.0 subset, so only this line differs between GL and GLES builds.
inline constexpr const char* k_shader_version_line = "#version 330 core\n";

}  // namespace sc::gl
