// The fixed 3D resolution a player can keep in window.json.
#include <gtest/gtest.h>

#include "app/desktop/window_prefs.hpp"

namespace sc {
namespace {

TEST(window_prefs, world_resolution_is_kept_only_when_fixed_and_within_range) {
  const auto fixed = parse_window_prefs(R"({"width":1600,"height":900,"world_resolution":0.75})");
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->world_resolution, 0.75);
  EXPECT_EQ(parse_window_prefs(format_window_prefs(*fixed)), fixed);
  // Following the machine is the default and writes nothing new.
  EXPECT_EQ(format_window_prefs(window_prefs{}).find("world_resolution"), std::string::npos);
  EXPECT_EQ(parse_window_prefs(R"({"width":1600,"height":900})")->world_resolution, 0);
  // A resolution out of range costs only itself: the size and fullscreen are kept, and why is said.
  for (const char* bad :
       {R"({"width":1600,"height":900,"fullscreen":true,"world_resolution":0.3})",
        R"({"width":1600,"height":900,"fullscreen":true,"world_resolution":1.5})",
        R"({"width":1600,"height":900,"fullscreen":true,"world_resolution":"half"})"}) {
    std::string note;
    const auto p = parse_window_prefs(bad, &note);
    ASSERT_TRUE(p) << bad;
    EXPECT_EQ(*p, (window_prefs{1600, 900, true})) << bad;
    EXPECT_NE(note.find("is not a number from 0.5 to 1"), std::string::npos) << note;
  }
}

}  // namespace
}  // namespace sc
