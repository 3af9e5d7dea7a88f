/*
 * Builds timestamped PNG names and saves a frame under the first one that is free. take_screenshot
 * makes the folder, has screenshot_path probe names through path_exists, and hands the result to
 * the caller's writer.
 */
#include "app/desktop/screenshots.hpp"

#include <filesystem>

namespace sc {

namespace {

// Through a UTF-8 path object, so that Windows asks about the wide name.
std::filesystem::path fs_path(const std::string& p) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(p.data()), p.size()));
}

// A failed query reads as "not there": it ends the search for a name and leaves the error to
// surface in the writer.
bool path_exists(const std::string& p) {
  std::error_code ec;
  return std::filesystem::exists(fs_path(p), ec);
}

}  // namespace

namespace {

std::string stamp_of(std::time_t t) {
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

}  // namespace

std::string screenshot_path(const std::string& folder, std::time_t t,
                            const std::function<bool(const std::string&)>& exists) {
  // `folder` is joined as it stands, so it must already end in a separator.
  const std::string base = folder + "screenshots/solar-cockpit-" + stamp_of(t);
  std::string p = base + ".png";
  for (int n = 2; exists(p); ++n) p = base + "-" + std::to_string(n) + ".png";
  return p;
}

std::string screenshot_file_name(std::time_t t) {
  return "solar-cockpit-" + stamp_of(t) + ".png";
}

std::string take_screenshot(const std::string& folder, const screenshot_writer& write,
                            std::string& why) {
  if (folder.empty()) {
    why = "there is no per-user folder to keep it in";
    return {};
  }
  const std::string dir = folder + "screenshots";
  std::error_code ec;
  // A folder that is already there is no error, but missing parents are not made.
  std::filesystem::create_directory(fs_path(dir), ec);
  if (ec || !std::filesystem::is_directory(fs_path(dir), ec)) {
    why = "cannot make " + dir + (ec ? ": " + ec.message() : std::string());
    return {};
  }
  const std::string p = screenshot_path(folder, std::time(nullptr), path_exists);
  return write(p, why) ? p : std::string();
}

}  // namespace sc
