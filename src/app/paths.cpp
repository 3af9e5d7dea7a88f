#include <SDL.h>
#if !defined(_WIN32)
#include <unistd.h>
#endif

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/run_options.hpp"

namespace sc {

namespace {

bool is_dir(const std::string& p) {
  // Through a UTF-8 path object, so that Windows asks about the wide name.
  std::error_code ec;
  const std::u8string u8(reinterpret_cast<const char8_t*>(p.data()), p.size());
  return !p.empty() && std::filesystem::is_directory(std::filesystem::path(u8), ec);
}

std::string with_slash(std::string p) {
  if (!p.empty() && p.back() != '/') p += '/';
  return p;
}

std::string exe_dir() {
#if defined(_WIN32)
  // UTF-8, ending in a backslash.
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::string dir = base;
  SDL_free(base);
  return dir;
#else
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string p(buf, static_cast<std::size_t>(n));
  return p.substr(0, p.rfind('/') + 1);
#endif
}

}  // namespace

std::string settings_folder(const cli_options& o) {
  if (!o.data_dir.empty()) return with_slash(o.data_dir);
  char* pref = SDL_GetPrefPath("Solar Cockpit", "solar-cockpit");
  if (pref == nullptr) return "./";
  std::string dir = pref;
  SDL_free(pref);
  return with_slash(dir);
}

std::string pick_content_dir(const std::string& data_dir, const std::string& env,
                             const std::string& exe_dir, const std::string& build_dir,
                             const std::string& build_content) {
  auto has_content = [](const std::string& p) { return is_dir(p) && is_dir(p + "/images"); };
  const std::string exe = with_slash(exe_dir);
  for (const std::string& p : {data_dir, env, exe.empty() ? exe : exe + "content",
                               exe.empty() ? exe : exe + "../share/solar-cockpit"})
    if (has_content(p)) return with_slash(p);
  // An installed game never reaches into a build tree that may be long gone or newer.
  if (!build_dir.empty() && exe.rfind(with_slash(build_dir), 0) == 0 && has_content(build_content))
    return with_slash(build_content);
  // Nothing found: name the installed place, so the missing files are reported there.
  return exe.empty() ? std::string("./content/") : with_slash(exe + "../share/solar-cockpit");
}

std::string find_content_dir(const char* data_dir) {
  const char* env = std::getenv("SOLAR_COCKPIT_CONTENT");
  return pick_content_dir(data_dir != nullptr ? data_dir : "", env != nullptr ? env : "", exe_dir(),
                          SC_BUILD_DIR, SC_CONTENT_DIR);
}

std::string find_content_dir(const cli_options& o) {
  return find_content_dir(o.data_dir.c_str());
}

}  // namespace sc
