// A mission set handed out inside a link: the set's text deflated, behind a checksum, in the
// URL's fragment ("...#set=..."), which browsers never send to a server. The link is outside
// input and is read strictly: sizes are checked before anything is inflated, the checksum
// before the inflating, and nothing read from it names a file or runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sc {

// The longest link read at all, and the longest set text a link may inflate to.
inline constexpr std::size_t k_link_chars = 12000;
inline constexpr std::size_t k_link_text_bytes = 32 * 1024;

// The value of the fragment's "set" field for a set's text.
std::string set_link_value(std::string_view text);

// The fields of a link's fragment ("set" and the school settings), in their order. `link` is a
// whole address or the fragment alone. Characters outside [A-Za-z0-9_.=&-] make it unreadable.
struct link_fields {
  std::vector<std::pair<std::string, std::string>> fields;
  const std::string* find(std::string_view key) const;
};
bool read_link_fields(std::string_view link, link_fields& out, std::string& why);

// The set's text from a "set" field's value; false with a sentence for the board otherwise.
bool read_set_value(std::string_view value, std::string& text, std::string& why);

// Both of the above: the set's text from a whole link.
bool read_set_link(std::string_view link, std::string& text, std::string& why);

// A set's own id: the same text gives the same id, another text (almost surely) another one.
std::uint32_t set_id(std::string_view text);
// The id as eight hex digits, the form stars are kept under.
std::string set_id_text(std::uint32_t id);

}  // namespace sc
