// The helpers' words for children, kept together so that they can go through the language
// catalogues in one place.
#pragma once

#include "text/catalogue.hpp"

namespace sc::words {

inline constexpr text_ref flying_to = tx("guide.flying_to", "Flying to %s");
inline constexpr const char* stop = "Stop";

// A shot that met nothing, and the shoot buttons' names on their first use.
inline constexpr text_ref aim_first = tx("guide.aim_first", "Aim at a planet first");
inline constexpr text_ref enlarge_name = tx("guide.enlarge_name", "Makes it bigger");
inline constexpr text_ref shrink_name = tx("guide.shrink_name", "Makes it smaller");

// The time status: "1 s = 19 days" and the like come from time_words.
inline constexpr text_ref time_stopped = tx("time.stopped", "Time: stopped");
inline constexpr text_ref time_normal = tx("time.normal", "Time: normal");
inline constexpr text_ref time_faster = tx("time.faster", "Time: faster");
inline constexpr text_ref time_slower = tx("time.slower", "Time: slower");
inline constexpr text_ref time_backwards = tx("time.backwards", "Time: backwards");

}  // namespace sc::words
