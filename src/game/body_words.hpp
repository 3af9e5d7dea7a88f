// The bodies' names as the chosen language writes them (its usual astronomical names), from
// the English names the game's code and files use.
#pragma once

#include <string_view>

namespace sc {

// A name that is not a body's comes back as it is.
std::string_view shown_body_name(std::string_view english);

}  // namespace sc
