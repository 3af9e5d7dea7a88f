// The one place the GL backend takes its OpenGL declarations from, and the first line its shaders
// start with: the desktop builds load desktop OpenGL 3.3 through libepoxy.
#pragma once

#include <epoxy/gl.h>

namespace sc::gl {

// Shaders keep to the GLES 3.0 subset, so only this line differs between GL and GLES builds.
inline constexpr const char* k_shader_version_line = "#version 330 core\n";

}  // namespace sc::gl
