// The game's sound on SDL audio: one device, one callback running the mixer, the sound files
// decoded on first use, the player's switches (kept by the platform) and their keys.
// Without an audio device it logs one line and stays silent; nothing else changes.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/sound_mixer.hpp"

namespace sc {

class platform;

class sound_output {
 public:
  explicit sound_output(platform& os) : os_(os) {}
  ~sound_output();
  sound_output(const sound_output&) = delete;
  sound_output& operator=(const sound_output&) = delete;

  void play_effect(std::string_view name);
  void play_score(std::string_view name);
  void read_aloud(std::string_view text);
  void stop_reading();
  // In the background nothing sounds; the score picks up again on return.
  void set_background(bool background);
  // F5 / F6 master volume down / up, F7 effects, F8 score, F9 read-aloud on or off, set
  // through the platform. True when the key was one of these.
  bool handle_key(SDL_Keycode key);
  // What the mixer plays at; a reading stops at once when read-aloud goes off.
  void set_levels(const sound_levels& l);
  const sound_levels& levels() const { return mixer_.levels(); }

 private:
  static void callback(void* self, Uint8* stream, int len);
  bool ready();
  const pcm* cached(const std::string& file);
  std::unique_ptr<pcm> decode(const std::string& file);

  platform& os_;
  SDL_AudioDeviceID device_ = 0;
  bool failed_ = false;
  sound_mixer mixer_;
  std::map<std::string, std::unique_ptr<pcm>, std::less<>> cache_;
  void replace_reading(std::unique_ptr<pcm> next);
  std::unique_ptr<pcm> reading_, fading_reading_;
};

}  // namespace sc
