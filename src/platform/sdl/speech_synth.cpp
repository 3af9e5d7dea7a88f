#include "platform/sdl/speech_synth.hpp"

#ifdef SC_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>

#include <vector>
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
bool ready(std::string& why) {
  static int state = 0;  // 0 not tried, 1 ready, -1 failed
  if (state == 0) {
    const int rate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    state =
        rate == sound_mixer::k_rate && espeak_SetVoiceByName("gmw/en+robosoft") == EE_OK ? 1 : -1;
    if (state == 1) {
      espeak_SetParameter(espeakRATE, 150, 0);
      espeak_SetParameter(espeakPITCH, 35, 0);
      espeak_SetSynthCallback(&collect);
    }
  }
  if (state < 0) why = "espeak-ng could not start with its English voice";
  return state > 0;
}

}  // namespace

bool can_synthesize_speech() {
  return true;
}

std::optional<pcm> synthesize_speech(std::string_view text, std::string& why) {
  if (!ready(why)) return std::nullopt;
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

std::optional<pcm> synthesize_speech(std::string_view, std::string& why) {
  why = "this build has no voice of its own";
  return std::nullopt;
}

#endif

}  // namespace sc
