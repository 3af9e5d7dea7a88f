// The desktop platform on SDL2: message boxes, sound through SDL audio, pause from the app's
// lifecycle events. Scripted pause and video readiness still work as in headless runs.
#pragma once

#include <SDL.h>

#include "platform/headless_platform.hpp"
#include "platform/sdl/sound_output.hpp"

namespace sc {

class sdl_platform : public headless_platform {
 public:
  sdl_platform();
  ~sdl_platform() override;
  sdl_platform(const sdl_platform&) = delete;
  sdl_platform& operator=(const sdl_platform&) = delete;

  void modal_message(std::string_view text) override;
  void play_sound(std::string_view name) override;
  void play_score(std::string_view name) override;
  void read_aloud(std::string_view text) override;
  void stop_reading() override;
  void reading_unseen() override;
  bool words_sounding() const override;
  void set_paused(bool p) override;
  void set_window(SDL_Window* w) { window_ = w; }
  // Lifecycle events (background/foreground on phones, minimise on desktops; losing the input
  // focus silences the sound without pausing the game).
  void handle_event(const SDL_Event& ev);
  sound_output& sound() { return sound_; }
  // The switches the mixer plays at now.
  const sound_levels& mixer_levels() const { return sound_.levels(); }

 protected:
  void apply_sound_switches(const sound_levels& l) override;

 private:
  SDL_Window* window_ = nullptr;
  sound_output sound_{*this};
};

}  // namespace sc
