#include "platform/platform.hpp"

#include "platform/file_io.hpp"

#include <filesystem>

namespace sc {

std::string platform::join(std::string_view dir, std::string_view name) const {
  std::string out(dir);
  if (!out.empty() && out.back() != '/') out += '/';
  out += name;
  return out;
}

bool platform::file_exists(const std::string& path) const {
  // Through a UTF-8 path object, so that Windows asks about the wide name.
  std::error_code ec;
  const std::u8string u8(reinterpret_cast<const char8_t*>(path.data()), path.size());
  return std::filesystem::is_regular_file(std::filesystem::path(u8), ec);
}

std::optional<std::string> platform::read_first_line(const std::string& path) const {
  std::FILE* in = open_file(path, "rb");
  if (in == nullptr) return std::nullopt;
  // A settings line is short; a huge or binary file is read only this far.
  constexpr std::size_t k_limit = 1 << 16;
  std::string line;
  int c = 0;
  while (line.size() < k_limit && (c = std::fgetc(in)) != EOF) {
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  std::fclose(in);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

bool platform::write_file_atomic(const std::string& path, std::string_view content) {
  std::string why;
  return replace_file_atomically(path, content, why);
}

}  // namespace sc
