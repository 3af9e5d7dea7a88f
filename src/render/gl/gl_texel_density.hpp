// How many texels a pixel reads where a textured parallelogram lands on screen, for telling
// draws that only ever enlarge their image (no mipmap is read) from the rest. The
// parallelogram is given in clip space: a corner and its two sides, along which the texture
// runs `texels_t` and `texels_s` texels.
#pragma once

#include <glm/glm.hpp>

namespace sc::gl {

// Draws whose every lookup reads at most this many texels a pixel are filtered without
// mipmaps; the margin stands for the driver measuring a pixel's footprint across a pixel
// quad, a little beyond a facet's edge.
inline constexpr double k_most_magnified_texels_per_pixel = 0.9;

// The largest of the texels a pixel reads along the screen's x and y, over the four corners,
// where the perspective stretches a flat facet most. 0 when a corner lies behind the eye or
// the facet is seen edge on.
double texels_per_pixel(const glm::dvec4& corner, const glm::dvec4& side_t,
                        const glm::dvec4& side_s, double texels_t, double texels_s, double px_w,
                        double px_h);

// All four corners lie outside one and the same side of the view's clip volume.
bool outside_view(const glm::dvec4& corner, const glm::dvec4& side_t, const glm::dvec4& side_s);

}  // namespace sc::gl
