// solar-cockpit in a browser: the page passes its address's parameters as the command line and
// has already placed the content, the settings folder and any input script in the file system.
#include <cstdio>
#include <string>
#include <vector>

#include "app/automation/input_script.hpp"
#include "app/cli.hpp"
#include "app/web/web_runner.hpp"
#include "platform/file_io.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  std::string error;
  auto opts = sc::parse_cli(args, error);
  if (!opts) {
    std::fprintf(stderr, "solar-cockpit: %s\n", error.c_str());
    return 2;
  }
  // Kept for the whole page: the runner reads it frame by frame after main has returned.
  static sc::input_script script;
  const sc::input_script* script_ptr = nullptr;
  if (!opts->input_file.empty()) {
    std::string text, why;
    if (!sc::read_regular_file(opts->input_file, 1 << 22, text, why)) {
      std::fprintf(stderr, "solar-cockpit: cannot read the input script '%s': %s\n",
                   opts->input_file.c_str(), why.c_str());
      return 2;
    }
    auto parsed = sc::input_script::parse(text, error);
    if (!parsed) {
      std::fprintf(stderr, "solar-cockpit: %s:%s\n", opts->input_file.c_str(), error.c_str());
      return 2;
    }
    script = std::move(*parsed);
    script_ptr = &script;
  }
  return sc::start_web_game(*opts, script_ptr) ? 0 : 1;
}
