#include "platform/sdl/sound_output.hpp"

#include <algorithm>
#include <cmath>

#include "platform/file_io.hpp"
#include "platform/platform.hpp"
#include "platform/reading_name.hpp"
#include "platform/sdl/speech_synth.hpp"
#include "platform/sound_decode.hpp"

namespace sc {

namespace {

// A reading is a few hundred kilobytes; a score a few hundred more. A FIFO or a device put in
// their place must not hang the game.
constexpr std::size_t k_sound_file_limit = 16u << 20;
constexpr double k_volume_step = 0.1;
// A fact's words start once it has stayed on screen this long: a child tapping "i" again and
// again hears the chimes, not a stutter of first syllables, and the chime is over before the
// words begin.
constexpr Uint64 k_reading_wait_ms = 400;

std::size_t samples_of_ms(Uint64 ms) {
  return std::size_t(ms * Uint64(sound_mixer::k_rate) / 1000);
}

// Holds the device's lock for a scope, so the callback never sees half a change.
class audio_lock {
 public:
  explicit audio_lock(SDL_AudioDeviceID d) : d_(d) {
    if (d_ != 0) SDL_LockAudioDevice(d_);
  }
  ~audio_lock() {
    if (d_ != 0) SDL_UnlockAudioDevice(d_);
  }
  audio_lock(const audio_lock&) = delete;
  audio_lock& operator=(const audio_lock&) = delete;

 private:
  SDL_AudioDeviceID d_;
};

}  // namespace

sound_output::~sound_output() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void sound_output::callback(void* self, Uint8* stream, int len) {
  static_cast<sound_output*>(self)->mixer_.mix(reinterpret_cast<std::int16_t*>(stream),
                                               std::size_t(len) / 2);
}

bool sound_output::ready() {
  if (device_ != 0) return true;
  if (failed_) return false;
  mixer_.set_levels(os_.sound_switches());
  SDL_AudioSpec want{};
  want.freq = sound_mixer::k_rate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &sound_output::callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // SDL converts to whatever the device wants, so the mixer always sees its own format.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      (device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0)) == 0) {
    os_.debug_line(std::string("sound: no audio device: ") + SDL_GetError());
    failed_ = true;
    return false;
  }
  if (os_.app_paused()) quiet_ |= k_background;
  SDL_PauseAudioDevice(device_, quiet_ != 0 ? 1 : 0);
  return true;
}

std::unique_ptr<pcm> sound_output::decode(const std::string& file) {
  const std::string path = os_.content_dir() + file;
  std::string bytes, why;
  std::optional<pcm> p;
  if (read_regular_file(path, k_sound_file_limit, bytes, why))
    p = file.ends_with(".ogg") ? decode_ogg(bytes, why) : decode_wav(bytes, why);
  if (!p) {
    os_.debug_line("sound: cannot load " + path + ": " + why);
    return nullptr;
  }
  return std::make_unique<pcm>(std::move(*p));
}

const pcm* sound_output::cached(const std::string& file) {
  auto it = cache_.find(file);
  // A file that failed stays an empty entry: one console line, not one per shot.
  if (it == cache_.end()) it = cache_.emplace(file, decode(file)).first;
  return it->second.get();
}

void sound_output::play_effect(std::string_view name) {
  // An effect asked for in the background would sound, late, on the way back.
  if (!ready() || !mixer_.levels().effects || quiet_ != 0) return;
  // The game's effects are Ogg Vorbis; the older shot sound is still a WAV.
  std::string file = "sounds/" + std::string(name) + ".ogg";
  if (!cache_.contains(file) && !os_.file_exists(os_.content_dir() + file))
    file.replace(file.size() - 4, 4, ".wav");
  const pcm* s = cached(file);
  if (s == nullptr) return;
  audio_lock lock(device_);
  mixer_.play_effect(*s);
}

void sound_output::play_score(std::string_view name) {
  if (!ready()) return;
  score_ticket_ = ++tickets_;
  const std::string file = name.empty() ? std::string() : "sounds/" + std::string(name) + ".ogg";
  if (!file.empty() && fetch_ && !cache_.contains(file)) {
    // The score before fades out now; this one fades in when it has arrived.
    fetching_score_ = file;
    {
      audio_lock lock(device_);
      mixer_.play_score(nullptr);
    }
    fetch_(file, score_ticket_, {});
    return;
  }
  const pcm* s = file.empty() ? nullptr : cached(file);
  audio_lock lock(device_);
  mixer_.play_score(s);
}

void sound_output::read_aloud(std::string_view text) {
  if (!ready()) return;
  reading_ticket_ = ++tickets_;
  // A language without a voice a listener can follow stays silent, as does read-aloud off.
  if (!mixer_.levels().reading || quiet_ != 0 || os_.speech_voice().empty()) {
    replace_reading(nullptr);
    return;
  }
  reading_asked_ms_ = SDL_GetTicks64();
  // The chosen language's own recording, from its folder.
  const std::string file = reading_file(text, os_.speech_language(), os_.speech_voice());
  if (fetch_) {
    // The reading before stops now, not when this one arrives.
    replace_reading(nullptr);
    fetch_(file, reading_ticket_, text);
    return;
  }
  // Readings are many and each is heard once in a while: decoded when asked, not kept.
  if (!os_.file_exists(os_.content_dir() + file) && can_synthesize_speech()) {
    // A text the game does not ship (a teacher's mission) is spoken by the voice itself.
    std::string why;
    std::optional<pcm> spoken = synthesize_speech(text, os_.speech_voice(), why);
    if (!spoken) {
      if (!speech_failed_) os_.debug_line("sound: cannot speak a text without a recording: " + why);
      speech_failed_ = true;
      replace_reading(nullptr);
      return;
    }
    replace_reading(std::make_unique<pcm>(std::move(*spoken)), samples_of_ms(k_reading_wait_ms));
    return;
  }
  replace_reading(decode(file), samples_of_ms(k_reading_wait_ms));
}

void sound_output::arrived(unsigned ticket, std::string_view bytes) {
  if (device_ == 0 || ticket == 0) return;
  const bool score = ticket == score_ticket_;
  if (!score && (ticket != reading_ticket_ || !mixer_.levels().reading || quiet_ != 0)) return;
  std::string why;
  std::optional<pcm> p = decode_ogg(bytes, why);
  if (!p) {
    os_.debug_line("sound: cannot play the fetched " + (score ? fetching_score_ : "reading") +
                   ": " + why);
    if (score) cache_.emplace(fetching_score_, nullptr);  // one line, not one per screen
    return;
  }
  if (score) {
    // Kept like a packed score: a screen entered again plays it at once.
    const pcm* s = cache_.insert_or_assign(fetching_score_, std::make_unique<pcm>(std::move(*p)))
                       .first->second.get();
    audio_lock lock(device_);
    mixer_.play_score(s);
    return;
  }
  // The wait counts from when the fact was shown, not from when its recording arrived.
  const Uint64 waited = SDL_GetTicks64() - reading_asked_ms_;
  replace_reading(std::make_unique<pcm>(std::move(*p)),
                  samples_of_ms(waited < k_reading_wait_ms ? k_reading_wait_ms - waited : 0));
}

void sound_output::stop_reading() {
  reading_ticket_ = ++tickets_;
  if (device_ == 0) return;
  replace_reading(nullptr);
}

bool sound_output::words_sounding() const {
  if (device_ == 0 || quiet_ != 0) return false;
  audio_lock lock(device_);
  return mixer_.words();
}

void sound_output::reading_unseen() {
  reading_ticket_ = ++tickets_;  // a recording still on its way stays unheard
  if (device_ == 0) return;
  audio_lock lock(device_);
  mixer_.drop_waiting_reading();
}

int sound_output::take_peak() {
  if (device_ == 0) return 0;
  audio_lock lock(device_);
  return mixer_.take_peak();
}

void sound_output::replace_reading(std::unique_ptr<pcm> next, std::size_t delay) {
  // The reading cut off still fades out from its samples; the one before it is free to go,
  // once the callback can no longer be inside it.
  std::unique_ptr<pcm> done;
  {
    audio_lock lock(device_);
    mixer_.play_reading(next.get(), delay);
    done = std::move(fading_reading_);
    fading_reading_ = std::move(reading_);
    reading_ = std::move(next);
  }
}

void sound_output::set_quiet(unsigned reason, bool on) {
  const unsigned was = quiet_;
  quiet_ = on ? quiet_ | reason : quiet_ & ~reason;
  if (device_ == 0 || (was != 0) == (quiet_ != 0)) return;
  if (quiet_ != 0) {
    reading_ticket_ = ++tickets_;  // a reading on its way stays unheard
    {
      audio_lock lock(device_);
      mixer_.silence();
      mixer_.take_peak();
    }
    reading_.reset();
    fading_reading_.reset();
  }
  SDL_PauseAudioDevice(device_, quiet_ != 0 ? 1 : 0);
}

bool sound_output::handle_key(SDL_Keycode key) {
  if (key < SDLK_F5 || key > SDLK_F9) return false;
  sound_levels l = os_.sound_switches();
  std::string said;
  switch (key) {
    case SDLK_F5:
    case SDLK_F6:
      l.master = std::clamp(
          std::round((l.master + (key == SDLK_F6 ? k_volume_step : -k_volume_step)) * 10) / 10, 0.0,
          1.0);
      said = "volume " + std::to_string(std::lround(l.master * 100)) + "%";
      break;
    case SDLK_F7:
      l.effects = !l.effects;
      said = std::string("effects ") + (l.effects ? "on" : "off");
      break;
    case SDLK_F8:
      l.score = !l.score;
      said = std::string("music ") + (l.score ? "on" : "off");
      break;
    default:
      l.reading = !l.reading;
      said = std::string("read-aloud ") + (l.reading ? "on" : "off");
      break;
  }
  os_.debug_line("sound: " + said);
  os_.set_sound_switches(l);
  return true;
}

void sound_output::set_levels(const sound_levels& l) {
  {
    audio_lock lock(device_);
    mixer_.set_levels(l);
  }
  if (!l.reading) replace_reading(nullptr);
}

}  // namespace sc
