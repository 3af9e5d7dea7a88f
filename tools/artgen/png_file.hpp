// Writes images as small PNG files without losing a bit: the page downloads them before the
// start screen, from servers that may not compress.
#pragma once

#include <string>
#include <vector>

namespace sc::art {

// The PNG file of a w x h RGBA picture (rows top to bottom, 4 bytes a pixel). Its pixels
// read back exactly; alpha is left out when every pixel is opaque, and the rows' filters and
// the compression are those that make the file smallest of a few tries.
std::vector<unsigned char> encode_png(const unsigned char* rgba, int w, int h);

bool write_png_file(const std::string& path, const unsigned char* rgba, int w, int h);

}  // namespace sc::art
