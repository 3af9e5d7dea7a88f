// solar-cockpit in a browser: the page passes its address's parameters as the command line and
// has already placed the content, the settings folder and any input script in the file system.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/automation/input_script.hpp"
#include "app/cli.hpp"
#include "app/web/web_runner.hpp"
#include "platform/file_io.hpp"

namespace {

// A run the address cannot start is said on the page, not only on the console: the page would
// otherwise stay black. The page's parameters are named without the command line's dashes.
int cannot_start(std::string why) {
  std::fprintf(stderr, "solar-cockpit: %s\n", why.c_str());
  if (why.rfind("--", 0) == 0) why.erase(0, 2);
  EM_ASM({ Module.scCannotStart(UTF8ToString($0)); }, why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  std::string error;
  auto opts = sc::parse_cli(args, error);
  if (!opts) return cannot_start(error);
  // Kept for the whole page: the runner reads it frame by frame after main has returned.
  static sc::input_script script;
  const sc::input_script* script_ptr = nullptr;
  if (!opts->input_file.empty()) {
    std::string text, why;
    if (!sc::read_regular_file(opts->input_file, 1 << 22, text, why))
      return cannot_start("cannot read the input script (" + why + ")");
    auto parsed = sc::input_script::parse(text, error);
    if (!parsed) return cannot_start("the input script has a fault at line " + error);
    script = std::move(*parsed);
    script_ptr = &script;
  }
  return sc::start_web_game(*opts, script_ptr) ? 0 : 1;
}
