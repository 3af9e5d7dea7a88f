#include "app/cli.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/file_io.hpp"
#include "session/given_settings.hpp"

namespace sc {

namespace {

template <class T>
bool parse_number(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// strtod rather than from_chars: the browser build's library has no floating from_chars.
bool parse_real(const std::string& s, double& out) {
  if (s.empty() || std::isspace(static_cast<unsigned char>(s.front()))) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace

const char* cli_usage() {
  return "usage: solar-cockpit [--headless] [--frames N] [--seed N] [--input FILE] [--trace FILE]\n"
         "                     [--data-dir DIR] [--platform windows|android|ios]\n"
         "                     [--screenshot FILE.png] [--window WxH] [--fullscreen] [--windowed]\n"
         "                     [--set KEY=VALUE]... [--date YYYY-MM-DD] [--lang CODE]\n"
         "                     [--missions FILE | --missions-link URL] [--credits] [--help]\n"
         "                     [--version]\n"
         "\n"
         "  --headless          run without a window (draws through the recording backend, or\n"
         "                      offscreen when --screenshot is given)\n"
         "  --frames N          run N frames, then exit 0\n"
         "  --seed N            fixed random seed (replays, tests)\n"
         "  --input FILE        input script: one 'FRAME EVENT ARGS' per line, # comments\n"
         "  --trace FILE        write one JSON object per frame (JSON Lines)\n"
         "  --data-dir DIR      folder of the settings, window size and screenshots (default:\n"
         "                      the per-user folder); the content too, when it holds it\n"
         "  --platform NAME     which system branch the game takes (default: windows)\n"
         "  --screenshot FILE   write the last frame as PNG\n"
         "  --window WxH        window size (default 1280x800)\n"
         "  --fullscreen        start in desktop fullscreen; --windowed starts in a window\n"
         "  --set KEY=VALUE     a setting, as the settings card would choose it before the first\n"
         "                      frame (0 or 1 for a switch; an unknown KEY lists them)\n"
         "  --date YYYY-MM-DD   the day the real motions start from (default: today's)\n"
         "  --missions FILE     play a mission file as the class's set (the format of\n"
         "                      my_missions.txt), kept for later runs\n"
         "  --missions-link URL the same, from a link made on the teacher's page\n"
         "  --lang CODE         this run's language (en, es, ar, hi, ja), over the one kept\n"
         "  --credits           print the image and font credits\n";
}

std::optional<cli_options> parse_cli(const std::vector<std::string>& args, std::string& error) {
  cli_options o;
  auto need_value = [&](std::size_t& i, std::string& out) {
    if (i + 1 >= args.size()) {
      error = args[i] + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      long n = 0;
      if (!need_value(i, v)) return std::nullopt;
      if (!parse_number(v, n) || n < 0) {
        error = "--frames needs a whole number >= 0, not '" + v + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--seed") {
      std::uint64_t n = 0;
      if (!need_value(i, v)) return std::nullopt;
      if (!parse_number(v, n)) {
        error = "--seed needs a whole number >= 0, not '" + v + "'";
        return std::nullopt;
      }
      o.seed = n;
    } else if (a == "--input") {
      if (!need_value(i, o.input_file)) return std::nullopt;
    } else if (a == "--trace") {
      if (!need_value(i, o.trace_file)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!need_value(i, o.data_dir)) return std::nullopt;
      if (o.data_dir.empty()) {
        error = "--data-dir needs a folder, not an empty name";
        return std::nullopt;
      }
    } else if (a == "--date") {
      if (!need_value(i, v)) return std::nullopt;
      o.date = given_day(v);
      if (!o.date) {
        error = "--date needs a date as YYYY-MM-DD, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--lang") {
      if (!need_value(i, o.lang)) return std::nullopt;
      if (o.lang.empty()) {
        error = "--lang needs a language code such as es, ar, hi or ja";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      if (!need_value(i, o.screenshot)) return std::nullopt;
    } else if (a == "--platform") {
      if (!need_value(i, v)) return std::nullopt;
      if (v == "windows") {
        o.platform = os_branch::windows;
      } else if (v == "android") {
        o.platform = os_branch::android;
      } else if (v == "ios") {
        o.platform = os_branch::ios;
      } else {
        error = "--platform must be windows, android or ios, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--window") {
      if (!need_value(i, v)) return std::nullopt;
      const auto x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !parse_number(v.substr(0, x), w) ||
          !parse_number(v.substr(x + 1), h) || w < 160 || h < 100 || w > 16384 || h > 16384) {
        error = "--window needs WxH between 160x100 and 16384x16384, not '" + v + "'";
        return std::nullopt;
      }
      o.window_w = w;
      o.window_h = h;
      o.window_size_given = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
      o.windowed = false;
    } else if (a == "--windowed") {
      o.windowed = true;
      o.fullscreen = false;
    } else if (a == "--set") {
      if (!need_value(i, v)) return std::nullopt;
      const auto eq = v.find('=');
      given_choice c;
      if (eq == std::string::npos || eq == 0 || !parse_real(v.substr(eq + 1), c.value)) {
        error = "--set needs KEY=VALUE with a number for VALUE, not '" + v + "'";
        return std::nullopt;
      }
      c.key = v.substr(0, eq);
      if (!check_given_setting(c.key, c.value, error)) return std::nullopt;
      o.settings.push_back(std::move(c));
    } else if (a == "--missions" || a == "--missions-link") {
      if (!need_value(i, a == "--missions" ? o.missions_file : o.missions_link))
        return std::nullopt;
      if (!o.missions_file.empty() && !o.missions_link.empty()) {
        error = "--missions and --missions-link cannot both be given";
        return std::nullopt;
      }
    } else if (a == "--credits") {
      o.credits = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

bool class_link_of(const cli_options& o, std::string& link, std::string& error) {
  link = o.missions_link;
  if (o.missions_file.empty()) return true;
  std::string text, why;
  if (!read_regular_file(o.missions_file, k_mission_set_bytes, text, why)) {
    error = "cannot read the mission set '" + o.missions_file + "': " + why;
    return false;
  }
  link = "#set=" + mission_set_link_value(text);
  return true;
}

}  // namespace sc
