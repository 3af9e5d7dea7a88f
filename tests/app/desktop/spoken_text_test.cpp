// A text that has no recording (a teacher's own mission) is spoken by the voice in the game
// itself, after the same short wait as a recording, through SDL's dummy audio driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/speech_synth.hpp"

namespace sc {
namespace {

TEST(spoken_text, a_text_without_a_recording_is_spoken_by_the_voice_itself) {
  if (!can_synthesize_speech()) GTEST_SKIP() << "this build has no voice of its own";
  const char* dir = std::getenv("SC_CONTENT");
  ASSERT_NE(dir, nullptr) << "SC_CONTENT names the built content folder";
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  sdl_platform os;
  os.set_content_dir(std::string(dir) + "/");
  // A teacher writes in the class's language; the voice is that language's, and a language
  // without one (or a voice espeak-ng lacks) is refused with a reason, never read in English.
  struct row {
    const char* voice;
    const char* text;
    bool spoken;
  };
  for (const row& r : {row{"en-gb", "Fly to the planet with the blue rings.", true},
                       row{"es", "Vuela al planeta de los anillos azules.", true},
                       row{"", "Fly to the planet with the blue rings.", false},
                       row{"xx-nothing", "Fly to the planet with the blue rings.", false}}) {
    std::string why;
    const std::optional<pcm> p = synthesize_speech(r.text, r.voice, why);
    EXPECT_EQ(p.has_value(), r.spoken) << r.voice << ": " << why;
    if (p) {
      EXPECT_GT(p->samples.size(), std::size_t(sound_mixer::k_rate)) << r.voice;
    } else {
      EXPECT_FALSE(why.empty()) << r.voice;
    }
  }

  const Uint64 asked = SDL_GetTicks64();
  os.read_aloud("Your mission: fly to Mr Smith's favourite planet.");
  os.sound().take_peak();
  // Speaking takes its time on a busy machine; the silence is checked for what is left of the
  // 0.4 s wait, with room for the audio device's buffer.
  const int waited = static_cast<int>(SDL_GetTicks64() - asked);
  if (waited < 300) {
    SDL_Delay(static_cast<Uint32>(300 - waited));
    EXPECT_EQ(os.sound().take_peak(), 0) << "the words wait as a recording's do";
  }
  SDL_Delay(700);
  EXPECT_GT(os.sound().take_peak(), 1000) << "and then are heard";
  os.stop_reading();
}

}  // namespace
}  // namespace sc
