// The helpers' words for children, kept together so that they can go through the language
// catalogues in one place.
#pragma once

namespace sc::words {

inline constexpr const char* flying_to = "Flying to ";
inline constexpr const char* stop = "Stop";

}  // namespace sc::words
