// A piece of a teacher's line quoted in a console message: short, and with nothing in it that a
// terminal would act on (an escape sequence could clear the screen or retitle the window).
#pragma once

#include <string>
#include <string_view>

namespace sc {

// How many characters of a quoted piece are shown before it is cut with "...".
inline constexpr std::size_t k_quote_chars = 40;

// The text in double quotes: control characters (C0, DEL, C1) and quotes and backslashes as
// escapes, cut after k_quote_chars characters. Text must be valid UTF-8.
std::string console_quote(std::string_view text);

}  // namespace sc
