// How near to the eye a mesh can come, for telling draws that lie wholly past the fog's end
// (every pixel of them the fog's colour, whatever the surface) from the rest.
#pragma once

#include <glm/glm.hpp>

#include "render/gl/gl_meshes.hpp"

namespace sc::gl {

// The least distance from the origin to the parallelogram corner + s * side_s + t * side_t,
// s and t from 0 to 1.
double nearest_on_parallelogram(const glm::dvec3& corner, const glm::dvec3& side_s,
                                const glm::dvec3& side_t);

// No point of the mesh, placed by `model` relative to the eye, lies nearer to the eye than
// this; 0 where that is not known.
double nearest_reach(mesh_kind kind, int steps, const glm::dmat4& model);

}  // namespace sc::gl
