#include "platform/stale_temporaries.hpp"

#include <filesystem>

namespace sc {

namespace {

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

bool is_our_temporary_name(const std::string& name) {
  // "." + a file name + "." + 16 hex digits + ".tmp"
  constexpr std::size_t k_tail = 1 + 16 + 4;
  if (name.size() < 2 + k_tail || name[0] != '.') return false;
  const std::size_t dot = name.size() - k_tail;
  if (name[dot] != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0) return false;
  for (std::size_t i = dot + 1; i < dot + 17; ++i)
    if (!is_hex(name[i])) return false;
  return true;
}

int remove_stale_temporaries(const std::string& dir, std::chrono::seconds age) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::u8string u8(reinterpret_cast<const char8_t*>(dir.data()), dir.size());
  fs::directory_iterator it(fs::path(u8), ec);
  if (ec) return 0;
  const auto now = fs::file_time_type::clock::now();
  int removed = 0;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::path& p = it->path();
    const std::u8string name = p.filename().u8string();
    if (!is_our_temporary_name(std::string(name.begin(), name.end()))) continue;
    // symlink_status: a link with our name is left alone, and so is whatever it points at.
    if (fs::symlink_status(p, ec).type() != fs::file_type::regular) continue;
    const auto written = fs::last_write_time(p, ec);
    if (ec || now - written < age) continue;
    if (fs::remove(p, ec)) ++removed;
  }
  return removed;
}

}  // namespace sc
