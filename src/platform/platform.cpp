#include "platform/platform.hpp"

#include "platform/file_io.hpp"

#include <sys/stat.h>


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
  // A settings line is short: anything much larger is not one of the game's files.
  constexpr std::size_t k_limit = 1 << 20;
  std::string text, why;
  if (!read_regular_file(path, k_limit, text, why)) return std::nullopt;
  const auto end = text.find('\n');
  if (end != std::string::npos) text.resize(end);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return text;
}

bool platform::write_file_atomic(const std::string& path, std::string_view content,
                                 std::string& why) {
  return replace_file_atomically(path, content, why);
}

}  // namespace sc
