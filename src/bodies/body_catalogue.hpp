// The catalogue constants of each body kind and the creation that applies them.
#pragma once

#include <string_view>

#include "bodies/planet_parent.hpp"

namespace sc {

struct body_entry {
  const char* planet_name;
  bool random_rev;  // starting orbital phase random(360) turns, else 0
  double drot, drev;
  double dist;
  double size;
  double y_axis_rot;
};

// The catalogue entry of the body of that name, nullptr for none.
const body_entry* catalogue_entry(std::string_view planet_name);

// Sets the catalogue fields and places the body at the origin with rot = 0.
void apply_catalogue(planet_parent& b, const body_entry& e);

}  // namespace sc
