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
  for (const char* bad : {R"({"width":1600,"height":900,"world_resolution":0.3})",
                          R"({"width":1600,"height":900,"world_resolution":1.5})",
                          R"({"width":1600,"height":900,"world_resolution":"half"})"})
    EXPECT_FALSE(parse_window_prefs(bad)) << bad;
}

}  // namespace
}  // namespace sc
