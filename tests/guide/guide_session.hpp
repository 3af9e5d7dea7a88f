// The whole game, headless, with a settings folder of its own: the helpers are tested as the
// player meets them, from the start screen on, through the same session the game runs.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game_state.hpp"
#include "guide/first_steps.hpp"
#include "platform/headless_platform.hpp"
#include "render/record/record_renderer.hpp"
#include "session/game_session.hpp"
#include "test_world.hpp"

namespace sc::testing {

struct guide_session {
  temp_dir data;
  headless_platform os;
  record_renderer gfx{true};
  std::vector<std::string> console;
  std::unique_ptr<game_session> s;

  // guide_file: the content of guide.txt before the start, none when empty.
  explicit guide_session(const std::optional<std::string>& guide_file = {}) {
    os.set_settings_dir(data.path);
    os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
    os.console = [this](std::string_view line) { console.emplace_back(line); };
    gfx.set_per_frame(true);
    if (guide_file) write_guide(*guide_file);
    s = std::make_unique<game_session>(os, gfx, 1);
  }
  std::string guide_path() const { return os.join(data.path, "guide.txt"); }
  void write_guide(const std::string& text) const;
  std::string read_guide() const;

  world& w() { return s->w; }
  game_state& gs() { return s->gs; }
  void start() { s->start(); }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      s->run_frame();
      s->input.begin_frame();
    }
  }
  // A tap of the primary pointer: down for one frame, up the next.
  void tap(double x, double y) {
    s->input.pointer_down(0, x, y);
    frames(1);
    s->input.pointer_up(0);
    frames(1);
  }
  // From a fresh start to the solar-system screen by the EXPLORE button.
  void explore() {
    start();
    frames(2);
    tap(640, 250);
    frames(2);
  }
  // Taps each first-steps hint away, as a child who has no use for them would.
  void dismiss_hints() {
    for (int n = 0; n < k_hint_count && w().find<first_steps>() != nullptr; ++n) {
      const entity::box b = w().find<first_steps>()->panel();
      tap((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
  }
  template <class T>
  int count() {
    return w().count<T>();
  }
  template <class T>
  T& one() {
    T* e = w().find<T>();
    if (e == nullptr) throw std::runtime_error("no entity of the kind");
    return *e;
  }
};

}  // namespace sc::testing
