#include "app/screenshots.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace sc {

namespace {

bool path_exists(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0;
}

}  // namespace

std::string screenshot_path(const std::string& folder, std::time_t t,
                            const std::function<bool(const std::string&)>& exists) {
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = folder + "screenshots/solar-cockpit-" + stamp;
  std::string p = base + ".png";
  for (int n = 2; exists(p); ++n) p = base + "-" + std::to_string(n) + ".png";
  return p;
}

std::string take_screenshot(const std::string& folder, const screenshot_writer& write,
                            std::string& why) {
  if (folder.empty()) {
    why = "there is no per-user folder to keep it in";
    return {};
  }
  const std::string dir = folder + "screenshots";
  if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
    why = "cannot make " + dir + ": " + std::strerror(errno);
    return {};
  }
  const std::string p = screenshot_path(folder, std::time(nullptr), path_exists);
  return write(p, why) ? p : std::string();
}

}  // namespace sc
