// Sound fetched on demand (as the browser does it), through SDL's dummy audio driver: a reading
// is heard only if its ticket is still the newest when its bytes arrive, a score is fetched once
// and then kept, and what arrives stale or broken stays silent.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/reading_name.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace sc {
namespace {

struct fetch_request {
  std::string file;
  unsigned ticket;
};

class fetched_sound : public testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("SC_CONTENT");
    ASSERT_NE(dir, nullptr) << "SC_CONTENT names the built content folder";
    content_ = std::string(dir) + "/";
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    os_.set_content_dir(content_);
    os_.sound().set_fetcher([this](const std::string& file, unsigned ticket, std::string_view) {
      asked_.push_back({file, ticket});
    });
  }

  std::string bytes_of(const std::string& file) {
    std::ifstream f(content_ + file, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }

  // The loudest sample over the next `ms` milliseconds.
  int peak_over(int ms) {
    os_.sound().take_peak();
    SDL_Delay(Uint32(ms));
    return os_.sound().take_peak();
  }

  std::string content_;
  sdl_platform os_;
  std::vector<fetch_request> asked_;
};

const std::string k_fact = "Mars has two small moons, Phobos and Deimos.";

TEST_F(fetched_sound, a_reading_plays_only_if_nothing_replaced_or_stopped_it_before_it_came) {
  // What happens between the fetch and the arrival, and whether the reading is then heard.
  struct row {
    const char* between;
    void (*act)(sdl_platform&);
    bool heard;
  };
  const row rows[] = {
      {"nothing", [](sdl_platform&) {}, true},
      {"the screen was left", [](sdl_platform& os) { os.stop_reading(); }, false},
      {"the panel faded", [](sdl_platform& os) { os.reading_unseen(); }, false},
      {"a new fact", [](sdl_platform& os) { os.read_aloud("Venus spins backwards."); }, false},
      {"the window lost the focus and got it back",
       [](sdl_platform& os) {
         SDL_Event e{};
         e.type = SDL_WINDOWEVENT;
         e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
         os.handle_event(e);
         e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
         os.handle_event(e);
       },
       false},
  };
  // Any recording will do for the bytes: the fetch is the test's own.
  std::string bytes;
  // (The other languages' recordings are in folders beside them.)
  for (const auto& e : std::filesystem::directory_iterator(content_ + "readings")) {
    if (!e.is_regular_file()) continue;
    bytes = bytes_of("readings/" + e.path().filename().string());
    break;
  }
  ASSERT_FALSE(bytes.empty()) << "no recordings in " << content_;
  for (const row& r : rows) {
    asked_.clear();
    const Uint64 asked = SDL_GetTicks64();
    os_.read_aloud(k_fact);
    ASSERT_EQ(asked_.size(), 1u) << r.between;
    EXPECT_EQ(asked_[0].file, reading_file(k_fact)) << r.between;
    r.act(os_);
    os_.sound().arrived(asked_[0].ticket, bytes);
    // The words wait until the fact has been on screen for 0.4 s, counted from the request.
    // Decoding the arrival takes its time on a busy machine, so the silence is checked for
    // what is left of the wait (with room for the audio device's buffer).
    const int waited = static_cast<int>(SDL_GetTicks64() - asked);
    if (waited < 300) {
      EXPECT_EQ(peak_over(300 - waited), 0) << r.between << ": words before the wait was over";
    }
    EXPECT_EQ(peak_over(700) > 0, r.heard) << r.between;
    os_.stop_reading();
    peak_over(100);  // the stopped reading's short fade-out
  }
}

TEST_F(fetched_sound, a_score_is_fetched_once_and_kept_and_a_stale_or_broken_one_is_not_played) {
  os_.play_score("mus_start");
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0].file, "sounds/mus_start.ogg");
  const unsigned start = asked_[0].ticket;
  // The solar system is entered before the start screen's score has come.
  os_.play_score("mus_solar_system");
  ASSERT_EQ(asked_.size(), 2u);
  os_.sound().arrived(start, bytes_of("sounds/mus_start.ogg"));
  EXPECT_EQ(peak_over(300), 0) << "the start screen's score came too late";
  os_.sound().arrived(asked_[1].ticket, "not an Ogg file");
  EXPECT_EQ(peak_over(300), 0) << "a broken file is silence";

  os_.play_score("mus_start");
  ASSERT_EQ(asked_.size(), 3u) << "the stale copy was not kept";
  os_.sound().arrived(asked_[2].ticket, bytes_of("sounds/mus_start.ogg"));
  EXPECT_GT(peak_over(800), 0) << "the score fades in once it has come";
  os_.play_score("");
  os_.play_score("mus_start");
  EXPECT_EQ(asked_.size(), 3u) << "a score that came once is kept, not fetched again";
  EXPECT_GT(peak_over(800), 0);
}

}  // namespace
}  // namespace sc
