// Command-line options of solar-cockpit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/given_choice.hpp"
#include "platform/platform.hpp"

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
};

// Parses argv; on error returns nullopt and sets `error` to a one-line message.
std::optional<cli_options> parse_cli(const std::vector<std::string>& args, std::string& error);
const char* cli_usage();

}  // namespace sc
