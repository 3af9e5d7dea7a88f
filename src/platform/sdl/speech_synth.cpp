#include "platform/sdl/speech_synth.hpp"

#ifdef SC_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>

#include <vector>
#ifdef _WIN32
#include <SDL.h>
#endif
#endif

namespace sc {

#ifdef SC_HAVE_ESPEAK

namespace {

std::vector<std::int16_t>* g_out = nullptr;

int collect(short* wav, int samples, espeak_EVENT*) {
  if (wav != nullptr && samples > 0 && g_out != nullptr)
    g_out->insert(g_out->end(), wav, wav + samples);
  return 0;
}

// The settings of the recorded readings (tools/soundgen/encode.sh; its en-gb is the voice file
// gmw/en), so a teacher's mission sounds like the game's own.
// Debian's library knows where its data is; on Windows the data goes with the game, in the
// content folder beside the program.
std::string data_dir() {
#ifdef _WIN32
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::string dir = std::string(base) + "content\\espeak-ng-data";
  SDL_free(base);
  return dir;
#else
  return {};
#endif
}

bool ready(const std::string& voice, std::string& why) {
  static int state = 0;  // 0 not tried, 1 ready, -1 failed
  static std::string voice_set;
  if (state == 0) {
    const std::string dir = data_dir();
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, dir.empty() ? nullptr : dir.c_str(),
                          espeakINITIALIZE_DONT_EXIT);
    state = rate == sound_mixer::k_rate ? 1 : -1;
    if (state == 1) espeak_SetSynthCallback(&collect);
  }
  if (state < 0) {
    why = "espeak-ng could not start";
    return false;
  }
  if (voice.empty()) {
    why = "the language has no voice";
    return false;
  }
  if (voice != voice_set) {
    const std::string name = voice == "en-gb" ? "gmw/en+robosoft" : voice + "+robosoft";
    if (espeak_SetVoiceByName(name.c_str()) != EE_OK &&
        espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
      why = "espeak-ng has no voice " + voice;
      return false;
    }
    espeak_SetParameter(espeakRATE, 150, 0);
    espeak_SetParameter(espeakPITCH, 35, 0);
    voice_set = voice;
  }
  return true;
}

}  // namespace

bool can_synthesize_speech() {
  return true;
}

std::optional<pcm> synthesize_speech(std::string_view text, const std::string& voice,
                                     std::string& why) {
  if (!ready(voice, why)) return std::nullopt;
  pcm out;
  g_out = &out.samples;
  const std::string t(text);
  const espeak_ERROR e = espeak_Synth(t.c_str(), t.size() + 1, 0, POS_CHARACTER, 0,
                                      espeakCHARS_UTF8, nullptr, nullptr);
  espeak_Synchronize();
  g_out = nullptr;
  if (e != EE_OK || out.samples.empty()) {
    why = "espeak-ng made no sound of the text";
    return std::nullopt;
  }
  return out;
}

#else

bool can_synthesize_speech() {
  return false;
}

std::optional<pcm> synthesize_speech(std::string_view, const std::string&, std::string& why) {
  why = "this build has no voice of its own";
  return std::nullopt;
}

#endif

}  // namespace sc
