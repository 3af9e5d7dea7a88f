// solar-cockpit: the game's entry point and its automation interface.
#include <cstdio>
#include <string>
#include <vector>

#include "app/automation/input_script.hpp"
#include "app/cli.hpp"
#include "app/desktop/stop_signals.hpp"
#include "app/desktop/window.hpp"
#include "app/run_options.hpp"
#include "platform/file_io.hpp"

int main(int argc, char** argv) {
  sc::tune_allocator();
  // Console lines reach a pipe or a log as they are written, not when the game exits.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::vector<std::string> args(argv, argv + argc);
  std::string error;
  auto opts = sc::parse_cli(args, error);
  if (!opts) {
    std::fprintf(stderr, "solar-cockpit: %s\n", error.c_str());
    return 2;
  }
  if (opts->help) {
    std::fputs(sc::cli_usage(), stdout);
    return 0;
  }
  if (opts->version) {
    std::printf("solar-cockpit %s\n", SC_VERSION);
    return 0;
  }
  if (opts->credits) {
    std::string credits, why;
    const std::string path = sc::find_content_dir(*opts) + "CREDITS.md";
    if (!sc::read_regular_file(path, 1 << 20, credits, why)) {
      std::fprintf(stderr, "solar-cockpit: cannot read %s: %s\n", path.c_str(), why.c_str());
      return 1;
    }
    std::fputs(credits.c_str(), stdout);
    return 0;
  }
  if (!opts->data_dir.empty() && !sc::prepare_data_dir(opts->data_dir, error)) {
    std::fprintf(stderr, "solar-cockpit: --data-dir '%s': %s\n", opts->data_dir.c_str(),
                 error.c_str());
    return 2;
  }
  sc::input_script script;
  const sc::input_script* script_ptr = nullptr;
  if (!opts->input_file.empty()) {
    std::string text, why;
    if (!sc::read_regular_file(opts->input_file, sc::input_script::k_max_bytes, text, why)) {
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
  sc::install_stop_signals();
  return opts->headless ? sc::run_headless(*opts, script_ptr) : sc::run_windowed(*opts, script_ptr);
}
