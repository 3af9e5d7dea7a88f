// Command-line options of solar-cockpit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/window_prefs.hpp"
#include "platform/platform.hpp"
#include "session/given_settings.hpp"

namespace sc {

struct cli_options {
  bool headless = false;
  std::optional<long> frames;
  std::optional<std::uint64_t> seed;
  std::string input_file;
  std::string trace_file;
  std::string data_dir;
  os_branch platform = os_branch::windows;
  std::string screenshot;
  int window_w = 1280, window_h = 800;
  bool window_size_given = false;
  bool fullscreen = false;
  bool windowed = false;
  bool help = false;
  bool version = false;
  bool credits = false;
  std::vector<given_choice> settings;  // --set, in the order given
  std::optional<double> date;          // --date, in days from J2000
  std::string missions_file;           // a mission set to play as the class's set
  std::string missions_link;           // the same, handed out as a link
  std::string lang;                    // --lang CODE: this run's language, over the kept choice
};

// Parses argv; on error returns nullopt and sets `error` to a one-line message.
std::optional<cli_options> parse_cli(const std::vector<std::string>& args, std::string& error);
const char* cli_usage();

// The window the command line asks for, then the remembered one, then the defaults.
inline window_prefs starting_window(const cli_options& o, const std::optional<window_prefs>& saved,
                                    int max_w, int max_h) {
  return starting_window(
      window_request{o.window_size_given, o.window_w, o.window_h, o.fullscreen, o.windowed}, saved,
      max_w, max_h);
}

// The class's set of the run as a link: --missions-link as given, or --missions FILE read and
// packed into one; empty for neither. False, with a one-line message, when the file cannot be
// read.
bool class_link_of(const cli_options& o, std::string& link, std::string& error);

}  // namespace sc
