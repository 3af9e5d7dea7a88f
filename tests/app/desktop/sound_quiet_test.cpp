// The desktop's sound goes quiet while the window is minimised, without the input focus, or the
// app is in the background, and comes back when all of them are over. Heard through SDL's dummy
// audio driver, which runs the mixer as a real device would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_platform.hpp"

namespace sc {
namespace {

SDL_Event window_event(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event app_event(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Asks for a button's sound and listens for up to `ms` milliseconds.
bool heard(sdl_platform& os, int ms) {
  os.play_sound("snd_button_press");
  for (int waited = 0; waited < ms; waited += 10) {
    SDL_Delay(10);
    if (os.sound().take_peak() > 0) return true;
  }
  return false;
}

TEST(sdl_platform, the_background_and_a_lost_focus_silence_the_sound_until_both_are_over) {
  const char* content = std::getenv("SC_CONTENT");
  ASSERT_NE(content, nullptr) << "SC_CONTENT names the built content folder";
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  sdl_platform os;
  os.set_content_dir(std::string(content) + "/");
  ASSERT_TRUE(heard(os, 2000)) << "the button's sound never reached the device";

  struct row {
    const char* what;
    SDL_Event event;
    bool sounds;
  };
  const row rows[] = {
      {"focus lost", window_event(SDL_WINDOWEVENT_FOCUS_LOST), false},
      {"focus back", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), true},
      {"minimised", window_event(SDL_WINDOWEVENT_MINIMIZED), false},
      {"restored", window_event(SDL_WINDOWEVENT_RESTORED), true},
      {"app to the background", app_event(SDL_APP_WILLENTERBACKGROUND), false},
      {"app in front again", app_event(SDL_APP_DIDENTERFOREGROUND), true},
      // Two reasons at once: the first one over is not enough.
      {"minimised", window_event(SDL_WINDOWEVENT_MINIMIZED), false},
      {"then focus lost", window_event(SDL_WINDOWEVENT_FOCUS_LOST), false},
      {"restored without the focus", window_event(SDL_WINDOWEVENT_RESTORED), false},
      {"and the focus back", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), true},
  };
  for (const row& r : rows) {
    os.handle_event(r.event);
    // Silence is waited for long enough to cover several of the device's buffers.
    EXPECT_EQ(heard(os, r.sounds ? 2000 : 300), r.sounds) << r.what;
  }
  // Only going to the background pauses the game; the focus is the sound's alone.
  os.handle_event(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(os.app_paused());
}

}  // namespace
}  // namespace sc
