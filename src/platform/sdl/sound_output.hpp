// The game's sound on SDL audio: one device, one callback running the mixer, the sound files
// decoded on first use, the player's switches (kept by the platform) and their keys.
// Without an audio device it logs one line and stays silent; nothing else changes.
#pragma once

#include <SDL.h>

#include <functional>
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
  // A reading not yet begun is dropped; words already sounding go on (see platform).
  void reading_unseen();
  // Whether a reading's words are sounding now (after their wait, before their end).
  bool words_sounding() const;
  // In the background (app paused, window minimised) or without the input focus nothing
  // sounds and nothing new starts; the score picks up again when both are over.
  void set_background(bool background) { set_quiet(k_background, background); }
  void set_focused(bool focused) { set_quiet(k_unfocused, !focused); }

  // Where readings and scores come from when they do not ship with the content (the browser
  // fetches each when it is first wanted): asked for a file under the content folder and a
  // ticket, it hands the bytes to arrived() later, or nothing at all on failure. A reading's
  // text comes along (empty for a score): one without a recording can still be spoken.
  using fetcher =
      std::function<void(const std::string& file, unsigned ticket, std::string_view text)>;
  void set_fetcher(fetcher f) { fetch_ = std::move(f); }
  // Plays the bytes if their ticket is still the one wanted (the text still shown, the
  // screen's score still asked for); else drops them.
  void arrived(unsigned ticket, std::string_view bytes);
  // Whether a reading asked for with this ticket is still wanted now.
  bool wants_reading(unsigned ticket) const {
    return ticket == reading_ticket_ && mixer_.levels().reading && quiet_ == 0;
  }
  // The loudest sample out since the last call (0 when silent or without a device).
  int take_peak();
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
  static constexpr unsigned k_background = 1, k_unfocused = 2;
  void set_quiet(unsigned reason, bool on);

  platform& os_;
  SDL_AudioDeviceID device_ = 0;
  bool failed_ = false;
  sound_mixer mixer_;
  std::map<std::string, std::unique_ptr<pcm>, std::less<>> cache_;
  void replace_reading(std::unique_ptr<pcm> next, std::size_t delay = 0);
  std::unique_ptr<pcm> reading_, fading_reading_;
  fetcher fetch_;
  // Every request, stop and fetch takes a new ticket; the reading and the score wanted now are
  // the ones holding the newest ticket of their kind, so what arrives late knows it is stale.
  unsigned tickets_ = 0, reading_ticket_ = 0, score_ticket_ = 0;
  std::string fetching_score_;
  unsigned quiet_ = 0;
  Uint64 reading_asked_ms_ = 0;
  bool speech_failed_ = false;
};

}  // namespace sc
