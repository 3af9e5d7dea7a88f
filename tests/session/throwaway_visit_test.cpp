// The window's throwaway visit runs a second game in the process before the player's first
// visit. The language is the process's, so the visit must speak the game's and leave it so:
// once it turned every window and the browser back to English for good.
#include "session/throwaway_visit.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "game/language_choice.hpp"
#include "render/record/record_renderer.hpp"
#include "test_world.hpp"
#include "text/catalogue.hpp"
#include "text/languages.hpp"

namespace sc {
namespace {

TEST(throwaway_visit, plays_in_the_games_language_and_leaves_it_spoken) {
  const char* content = std::getenv("SC_CONTENT");
  ASSERT_NE(content, nullptr) << "SC_CONTENT names the built content folder";
  record_renderer gfx(false);
  // Made before the game has chosen its language, as the window makes it.
  auto visit = std::make_unique<throwaway_visit>(gfx, std::string(content) + "/");
  testing::test_world game;
  game.os.set_content_dir(std::string(content) + "/");
  game.os.set_languages("ja", {});
  choose_language(game.w);
  ASSERT_EQ(current_language().code, "ja");
  const std::string title(tr("fact.title", "Fun Facts:"));
  ASSERT_NE(title, "Fun Facts:");

  visit->start();
  for (int i = 0; i < 5; ++i) visit->run_frame();
  EXPECT_EQ(visit->os().speech_language(), "ja") << "the visit speaks it too";
  visit.reset();
  EXPECT_EQ(current_language().code, "ja");
  EXPECT_EQ(tr("fact.title", "Fun Facts:"), title);
  EXPECT_EQ(game.os.speech_language(), "ja");

  set_current_catalogue(catalogue{});
  set_current_language(english());
}

}  // namespace
}  // namespace sc
