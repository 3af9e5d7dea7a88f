#include "platform/platform.hpp"

#include "platform/file_io.hpp"

#include <chrono>
#include <filesystem>

namespace sc {

double platform::today_j2000() const {
  if (fixed_day_) return *fixed_day_;
  // The system clock counts from 1970 January 1, 10957.5 days before J2000.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(now).count() / 86400 - 10957.5;
}

std::string platform::join(std::string_view dir, std::string_view name) const {
  std::string out(dir);
#if defined(_WIN32)
  // Windows' own folders end in a backslash; a name is joined with one, so messages show
  // the path as the player's system writes it.
  if (!out.empty() && out.back() != '/' && out.back() != '\\') out += '\\';
#else
  if (!out.empty() && out.back() != '/') out += '/';
#endif
  out += name;
  return out;
}

bool platform::file_exists(const std::string& path) const {
  // Through a UTF-8 path object, so that Windows asks about the wide name.
  std::error_code ec;
  const std::u8string u8(reinterpret_cast<const char8_t*>(path.data()), path.size());
  return std::filesystem::is_regular_file(std::filesystem::path(u8), ec);
}

bool platform::path_taken(const std::string& path) const {
  std::error_code ec;
  const std::u8string u8(reinterpret_cast<const char8_t*>(path.data()), path.size());
  return std::filesystem::symlink_status(std::filesystem::path(u8), ec).type() !=
         std::filesystem::file_type::not_found;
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
