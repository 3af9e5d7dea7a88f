// A pupil's results on a set as a short code to read out, type or scan: the set's id and, per
// mission, its stars and whether the first answer was right. Nothing else: no name, no device,
// no time. Crockford's base-32 letters (no I, L, O or U), one check letter at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

// What became of one mission of the set.
enum class result_mark : int {
  not_done = 0,
  done = 1,         // one star: the question not yet answered right
  right_later = 2,  // two stars, the first answer was wrong
  right_first = 3,  // two stars, the first answer was right
};

inline constexpr std::size_t k_result_missions = 6;  // a set's level holds at most six

struct set_result {
  std::uint32_t set = 0;
  std::vector<result_mark> marks;  // at most k_result_missions, in the set's order
};

// "XXXX-XXXX-XXX": ten letters of data and the check letter, 13 characters with the dashes.
std::string result_code(const set_result& r);

// Reads a code as typed: any case, dashes and spaces anywhere, O for 0 and I or L for 1.
// Nothing when it is not a code (a wrong letter, a wrong length or a failed check).
std::optional<set_result> read_result_code(std::string_view typed);

}  // namespace sc
