// solar-monkey: runs the game headless under seeded random input and checks it every frame.
//   solar-monkey --frames N --seed S [--data-dir D] [--platform windows|android|ios] [--verbose]
// Exits 0 when no invariant broke, 1 on a finding, 2 on a bad command line.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/desktop/window.hpp"
#include "monkey_run.hpp"

namespace {

template <class T>
bool to_number(const char* s, T& out) {
  const char* end = s + std::strlen(s);
  auto [p, ec] = std::from_chars(s, end, out);
  return ec == std::errc() && p == end;
}

int usage(const char* why) {
  std::fprintf(stderr,
               "solar-monkey: %s\nusage: solar-monkey --frames N --seed S [--data-dir DIR] "
               "[--platform windows|android|ios] [--report-every N] [--verbose]\n",
               why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  sc::tune_allocator();
  sc::monkey_options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--verbose") {
      o.verbose = true;
      continue;
    }
    if (v == nullptr) return usage("an option is missing its value");
    ++i;
    if (a == "--frames") {
      if (!to_number(v, o.frames) || o.frames < 0) return usage("--frames needs a whole number");
    } else if (a == "--seed") {
      if (!to_number(v, o.seed)) return usage("--seed needs a whole number");
    } else if (a == "--data-dir") {
      o.data_dir = v;
      if (!o.data_dir.empty() && o.data_dir.back() != '/') o.data_dir += '/';
    } else if (a == "--report-every") {
      if (!to_number(v, o.report_every)) return usage("--report-every needs a whole number");
    } else if (a == "--platform") {
      const std::string_view p = v;
      if (p == "windows") {
        o.branch = sc::os_branch::windows;
      } else if (p == "android") {
        o.branch = sc::os_branch::android;
      } else if (p == "ios") {
        o.branch = sc::os_branch::ios;
      } else {
        return usage("--platform is windows, android or ios");
      }
    } else {
      return usage("unknown option");
    }
  }
  const sc::monkey_result r = sc::run_monkey(o, stdout);
  return r.findings == 0 ? 0 : 1;
}
