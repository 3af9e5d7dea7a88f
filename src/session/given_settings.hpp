// What the command line hands the game before it starts: settings given as KEY=VALUE, a day
// given as YYYY-MM-DD, and a classroom's mission set read from a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "classroom/set_link.hpp"
#include "game/given_choice.hpp"

namespace sc {

// Whether a --set KEY=VALUE names a setting and a value it takes; if not, one line in `why`.
bool check_given_setting(const std::string& key, double value, std::string& why);
// A --date as the game's day number (days from J2000); nothing when it is not a real date.
std::optional<double> given_day(std::string_view iso_date);
// The longest mission set file a link is made of; a longer one is refused.
inline constexpr std::size_t k_mission_set_bytes = k_link_text_bytes;
// A mission set's text as the value of the "#set=" link a class opens.
std::string mission_set_link_value(std::string_view set_text);

}  // namespace sc
