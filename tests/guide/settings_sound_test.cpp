// The card's sound rows reach the mixer the desktop and browser builds play through, and the
// function keys and the card share one set of switches.
#include <gtest/gtest.h>

#include <SDL.h>

#include "guide/settings_card.hpp"
#include "guide/settings_rows.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "render/record/record_renderer.hpp"
#include "session/game_session.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

struct sdl_session {
  testing::temp_dir data;
  sdl_platform os;
  record_renderer gfx{false};
  std::unique_ptr<game_session> s;

  sdl_session() {
    // No sound card is needed: the mixer's switches are what is looked at.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    os.set_settings_dir(data.path);
    os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
    os.console = [](std::string_view) {};
    s = std::make_unique<game_session>(os, gfx, 1);
    s->start();
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      s->run_frame();
      s->input.begin_frame();
    }
  }
  void tap(double x, double y) {
    s->input.pointer_down(0, x, y);
    frames(1);
    s->input.pointer_up(0);
    frames(1);
  }
  void tap_row(std::string_view r) {
    for (const settings_row_place& p : settings_row_places())
      if (p.key == r) tap((p.box.left + p.box.right) / 2, (p.box.top + p.box.bottom) / 2);
  }
  void key(SDL_Keycode k) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = k;
    os.handle_event(ev);
  }
};

void expect_levels(const sound_levels& got, const sound_levels& want, const char* what) {
  EXPECT_DOUBLE_EQ(got.master, want.master) << what;
  EXPECT_EQ(got.effects, want.effects) << what;
  EXPECT_EQ(got.score, want.score) << what;
  EXPECT_EQ(got.reading, want.reading) << what;
}

TEST(settings_sound, the_rows_reach_the_mixer_and_the_keys_reach_the_card) {
  sdl_session g;
  g.tap(k_gear_x, k_gear_y);
  sound_levels want;
  g.tap_row("effects");
  want.effects = false;
  expect_levels(g.os.mixer_levels(), want, "effects");
  g.tap_row("score");
  want.score = false;
  expect_levels(g.os.mixer_levels(), want, "music");
  g.tap_row("reading");
  want.reading = false;
  expect_levels(g.os.mixer_levels(), want, "read-aloud");
  g.tap_row("sound");
  want.master = 0;
  expect_levels(g.os.mixer_levels(), want, "sound off");

  // F6 turns the volume up from silence; the card then shows the sound on and F7's effects.
  g.key(SDLK_F6);
  g.key(SDLK_F7);
  want.master = 0.1;
  want.effects = true;
  expect_levels(g.os.mixer_levels(), want, "keys");
  expect_levels(g.os.sound_switches(), want, "keys");
  EXPECT_EQ(settings_row_value(g.s->w, "sound"), "ON");
  EXPECT_EQ(settings_row_value(g.s->w, "effects"), "ON");
  EXPECT_EQ(volume_step_of(g.os.sound_switches().master), 1);
}

}  // namespace
}  // namespace sc
