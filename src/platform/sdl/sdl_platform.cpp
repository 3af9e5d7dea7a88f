#include "platform/sdl/sdl_platform.hpp"

#include "platform/file_io.hpp"

namespace sc {

sdl_platform::sdl_platform() = default;

sdl_platform::~sdl_platform() {
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
}

void sdl_platform::modal_message(std::string_view text) {
  headless_platform::modal_message(text);
  const std::string s(text);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Solar Cockpit", s.c_str(), window_) !=
      0)
    debug_line(std::string("message box failed: ") + SDL_GetError());
}

void sdl_platform::handle_event(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      set_paused(true);
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      set_paused(false);
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) set_paused(true);
      if (ev.window.event == SDL_WINDOWEVENT_RESTORED) set_paused(false);
      break;
    default:
      break;
  }
}

const sdl_platform::sound* sdl_platform::load_sound(const std::string& name) {
  if (auto it = sounds_.find(name); it != sounds_.end()) return &it->second;
  sound s;
  const std::string path = content_dir() + "sounds/" + name + ".wav";
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The shot is a fraction of a second; a FIFO or a device there must not hang the game.
  constexpr std::size_t k_sound_limit = 16u << 20;
  std::string bytes, why;
  if (!read_regular_file(path, k_sound_limit, bytes, why)) {
    debug_line("sound: cannot load " + path + ": " + why);
    sounds_.emplace(name, sound{});
    return nullptr;
  }
  if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &s.spec,
                     &buf, &len) == nullptr) {
    debug_line("sound: cannot load " + path + ": " + SDL_GetError());
    sounds_.emplace(name, sound{});
    return nullptr;
  }
  s.data.assign(buf, buf + len);
  SDL_FreeWAV(buf);
  return &sounds_.emplace(name, std::move(s)).first->second;
}

void sdl_platform::play_sound(std::string_view name) {
  headless_platform::play_sound(name);
  if (audio_failed_) return;
  const sound* s = load_sound(std::string(name));
  if (s == nullptr || s->data.empty()) return;
  if (audio_ == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        (audio_ = SDL_OpenAudioDevice(nullptr, 0, &s->spec, nullptr, 0)) == 0) {
      debug_line(std::string("sound: no audio device: ") + SDL_GetError());
      audio_failed_ = true;
      return;
    }
    SDL_PauseAudioDevice(audio_, 0);
  }
  // A new shot cuts the tail of the previous one, like a single sound channel.
  SDL_ClearQueuedAudio(audio_);
  SDL_QueueAudio(audio_, s->data.data(), static_cast<Uint32>(s->data.size()));
}

}  // namespace sc
