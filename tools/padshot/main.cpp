// Renders the game headless after a gamepad's presses and saves the last frame as a PNG.
// Usage: solar-padshot DATA_DIR STEPS OUT.png [WIDTHxHEIGHT]
// The game starts in DATA_DIR (its planet.txt and guide.txt are used), EXPLORE is tapped, then
// STEPS plays one frame a letter: l r u d the D-pad, y Y held, s the stick pushed forward,
// . nothing.
#include <cstdio>
#include <memory>
#include <string>

#include "app/desktop/gamepad_map.hpp"
#include "app/desktop/window.hpp"
#include "app/run_options.hpp"
#include "platform/headless_platform.hpp"
#include "session/game_session.hpp"

namespace {

sc::gamepad_frame pad_frame(char c) {
  sc::gamepad_frame f;
  f.pick_left = c == 'l';
  f.pick_right = c == 'r';
  f.pick_up = c == 'u';
  f.pick_down = c == 'd';
  f.pick_hold = c == 'y';
  if (c == 's') f.stick_y = -1;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: solar-padshot DATA_DIR STEPS OUT.png [WIDTHxHEIGHT]\n");
    return 2;
  }
  sc::window_options wo;
  wo.headless = true;
  if (argc > 4 && std::sscanf(argv[4], "%dx%d", &wo.width, &wo.height) != 2) {
    std::fprintf(stderr, "solar-padshot: the size '%s' is not WIDTHxHEIGHT\n", argv[4]);
    return 2;
  }
  sc::headless_platform os;
  os.set_settings_dir(argv[1]);
  os.set_content_dir(sc::find_content_dir(argv[1]));
  std::string error;
  std::unique_ptr<sc::game_window> window = sc::game_window::open(wo, os.content_dir(), error);
  if (!window) {
    std::fprintf(stderr, "solar-padshot: cannot render offscreen: %s\n", error.c_str());
    return 1;
  }
  sc::game_session s(os, window->gfx(), 1);
  sc::gamepad_map pad;
  s.start();
  const std::string steps = std::string(10, '.') + "E.." + std::string(20, '.') + argv[2];
  for (char c : steps) {
    s.input.begin_frame();
    if (c == 'E') s.input.pointer_down(0, 640, 250);
    if (c != 'E' && s.input.device(0).held && pad.held() == 0) s.input.pointer_up(0);
    pad.apply(pad_frame(c), 0, s.input);
    s.run_frame();
    window->present();
  }
  if (!window->save_png(argv[3], error)) {
    std::fprintf(stderr, "solar-padshot: cannot write '%s': %s\n", argv[3], error.c_str());
    return 1;
  }
  return 0;
}
