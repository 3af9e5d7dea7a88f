// A teacher's file as an editor saved it, turned into the UTF-8 the game works in: UTF-8 with
// or without a byte-order mark, UTF-16 with its mark, and otherwise Windows-1252 (what older
// Western editors write, a superset of Latin-1). Nothing that comes out is invalid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace sc {

struct decoded_text {
  std::string utf8;
  // How the bytes were read when not plain UTF-8 ("UTF-16", "Windows-1252"), for the console;
  // empty for UTF-8, a leading mark or not.
  std::string read_as;
};

decoded_text decode_file_text(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool valid_utf8(std::string_view bytes);

}  // namespace sc
