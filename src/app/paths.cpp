#include <SDL.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/run_options.hpp"
#include "platform/headless_platform.hpp"
#include "platform/stale_temporaries.hpp"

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

#if !defined(_WIN32)
std::string per_user_folder(const char* xdg_data_home, const char* home, std::string& why) {
  // The XDG rules: an empty XDG_DATA_HOME counts as unset and a relative one is ignored.
  std::string base;
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/') {
    base = xdg_data_home;
  } else if (home != nullptr && home[0] == '/') {
    base = with_slash(home) + ".local/share";
  } else {
    why = "neither XDG_DATA_HOME nor HOME names a folder";
    return {};
  }
  // The place SDL_GetPrefPath has always given on this system, made folder by folder.
  const std::string target = with_slash(base) + "Solar Cockpit/solar-cockpit/";
  std::string dir;
  for (std::size_t slash = target.find('/', 1); slash != std::string::npos;
       slash = target.find('/', slash + 1)) {
    dir = target.substr(0, slash + 1);
    if (is_dir(dir)) continue;
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
      why = "cannot make " + dir + ": " + std::strerror(errno);
      return {};
    }
    if (!is_dir(dir)) {
      why = dir + " is not a folder";
      return {};
    }
  }
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    why = "cannot write into " + dir + ": " + std::strerror(errno);
    return {};
  }
  return dir;
}
#endif

std::string settings_folder(const cli_options& o, std::string& why) {
  if (!o.data_dir.empty()) return with_slash(o.data_dir);
#if defined(__linux__) && !defined(__ANDROID__)
  return per_user_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), why);
#else
  char* pref = SDL_GetPrefPath("Solar Cockpit", "solar-cockpit");
  if (pref == nullptr) {
    why = SDL_GetError();
    return {};
  }
  std::string dir = pref;
  SDL_free(pref);
  return with_slash(dir);
#endif
}

void use_languages(headless_platform& os, const cli_options& o) {
  std::vector<std::string> system;
  // The OS locale on the desktop, the browser's languages on the web, best first.
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l)
      system.push_back(l->country != nullptr ? std::string(l->language) + "_" + l->country
                                             : std::string(l->language));
    SDL_free(locales);
  }
  os.set_languages(o.lang, std::move(system));
}

void use_settings_folder(headless_platform& os, const cli_options& o) {
  std::string why;
  const std::string dir = settings_folder(o, why);
  // Never the current folder instead: the game writes only where the player's things belong.
  if (dir.empty())
    os.debug_line("settings: no per-user folder (" + why +
                  "); the settings are kept in memory only");
  os.set_settings_dir(dir);
  if (dir.empty()) return;
  if (const int n = remove_stale_temporaries(dir); n > 0)
    os.debug_line("settings: removed " + std::to_string(n) + " temporary file" +
                  (n == 1 ? "" : "s") + " left by an earlier run that was cut short");
}

bool prepare_data_dir(const std::string& dir, std::string& why) {
  std::error_code ec;
  const std::u8string u8(reinterpret_cast<const char8_t*>(dir.data()), dir.size());
  const std::filesystem::path p(u8);
  if (std::filesystem::is_directory(p, ec)) return true;
  if (std::filesystem::exists(std::filesystem::symlink_status(p, ec))) {
    why = "it is not a folder";
    return false;
  }
  std::filesystem::create_directories(p, ec);
  if (ec) {
    why = "cannot make the folder: " + ec.message();
    return false;
  }
  return true;
}

bool use_class_link(headless_platform& os, const cli_options& o) {
  std::string link, error;
  if (!class_link_of(o, link, error)) {
    std::fprintf(stderr, "solar-cockpit: %s\n", error.c_str());
    return false;
  }
  os.set_class_link(std::move(link));
  return true;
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
