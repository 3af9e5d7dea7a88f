#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/world.hpp"
#include "fuzz_targets.hpp"
#include "game/game_state.hpp"
#include "game/settings.hpp"
#include "platform/headless_platform.hpp"
#include "platform/temp_folder.hpp"
#include "render/record/record_renderer.hpp"

namespace sc::fuzz {

namespace {

// One world for every input; a fuzzer calls the check millions of times.
struct harness {
  headless_platform os;
  input_state input;
  record_renderer gfx{false};
  game_state gs;
  world w{os, input, gfx};
  std::string dir;

  harness() {
    // A RAM-backed folder where there is one: each input is written and saved (with fsync).
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    dir = make_temp_folder("sc-fuzz", base.string());
    if (dir.empty()) dir = "./";
    os.set_settings_dir(dir);
    os.console = [](std::string_view) {};
    w.set_context(&gs);
  }
  ~harness() {
    std::error_code ec;
    if (dir != "./") std::filesystem::remove_all(dir, ec);
  }
  std::string file() const { return dir + k_settings_file; }
};

harness& the_harness() {
  static harness h;
  return h;
}

struct four {
  double v[4];
};
four fields(const game_state& gs) {
  return {{gs.enable_ufos, gs.starfield, gs.cockpit, gs.ufo_count}};
}
void put(game_state& gs, const four& f) {
  gs.enable_ufos = f.v[0];
  gs.starfield = f.v[1];
  gs.cockpit = f.v[2];
  gs.ufo_count = f.v[3];
}

}  // namespace

std::string check_settings_file(const std::uint8_t* data, std::size_t size) {
  harness& h = the_harness();
  {
    std::ofstream out(h.file(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  static constexpr const char* k_names[] = {"enable_ufos", "starfield", "cockpit", "ufo_count"};
  put(h.gs, {{0.25, 2, -3, 1e300}});
  load_settings(h.w);
  const four loaded = fields(h.gs);

  save_settings(h.w);
  std::ifstream in(h.file(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (text.str().find_first_of("\r\n") != std::string::npos)
    return "the saved file is not one line";

  // NaN cannot come out of a file, so any field left at it was lost on the way.
  put(h.gs, {{NAN, NAN, NAN, NAN}});
  load_settings(h.w);
  const four again = fields(h.gs);
  for (int k = 0; k < 4; ++k) {
    if (std::bit_cast<std::uint64_t>(loaded.v[k]) != std::bit_cast<std::uint64_t>(again.v[k])) {
      char msg[160];
      std::snprintf(msg, sizeof msg, "%s loaded as %.17g reads back as %.17g after a save",
                    k_names[k], loaded.v[k], again.v[k]);
      return msg;
    }
  }
  return {};
}

}  // namespace sc::fuzz
