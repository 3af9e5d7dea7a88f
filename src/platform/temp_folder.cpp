#include "platform/temp_folder.hpp"

#include <filesystem>
#include <random>
#if !defined(_WIN32)
#include <cstdlib>
#endif

namespace sc {

std::string make_temp_folder(const std::string& stem, const std::string& parent) {
  std::error_code ec;
  const std::filesystem::path base =
      parent.empty() ? std::filesystem::temp_directory_path(ec) : std::filesystem::path(parent);
  if (ec) return {};
#if defined(_WIN32)
  // No mkdtemp here: a random name, made only if nothing of that name exists yet.
  std::random_device rd;
  std::mt19937_64 gen((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path p = base / (stem + "-" + std::to_string(gen() % 1000000000000ull));
    if (std::filesystem::create_directory(p, ec)) return p.string() + "/";
    if (ec && ec != std::errc::file_exists) return {};
  }
  return {};
#else
  std::string tmpl = (base / (stem + "-XXXXXX")).string();
  return ::mkdtemp(tmpl.data()) != nullptr ? tmpl + "/" : std::string();
#endif
}

}  // namespace sc
