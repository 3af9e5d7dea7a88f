#include "platform/platform.hpp"

#include "platform/file_io.hpp"

#include <sys/stat.h>

#include <fstream>

namespace sc {

std::string platform::join(std::string_view dir, std::string_view name) const {
  std::string out(dir);
  if (!out.empty() && out.back() != '/') out += '/';
  out += name;
  return out;
}

bool platform::file_exists(const std::string& path) const {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> platform::read_first_line(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // A settings line is short; a huge or binary file is read only this far.
  constexpr std::size_t k_limit = 1 << 16;
  std::string line;
  char c = 0;
  while (line.size() < k_limit && in.get(c)) {
    if (c == '\n') break;
    line += c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

bool platform::write_file_atomic(const std::string& path, std::string_view content) {
  std::string why;
  return replace_file_atomically(path, content, why);
}

}  // namespace sc
