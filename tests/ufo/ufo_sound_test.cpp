// The UFOs' sounds: made invisible, captured by ramming (once, however long the ship overlaps
// it), each with its story read aloud, and the briefing's call.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/bullet_parent.hpp"
#include "combat/fun_facts.hpp"
#include "game/sounds.hpp"
#include "platform/reading_name.hpp"
#include "ufo/message_box.hpp"
#include "ufo_world.hpp"

namespace sc {
namespace {

using namespace testing;

int count(const std::vector<std::string>& v, std::string_view s) {
  return int(std::count(v.begin(), v.end(), std::string(s)));
}

TEST(ufo_sound, made_invisible_sounds_and_reads_its_story) {
  ufo_world t(false);
  ufo& u = t.still_ufo(0, 300);
  t.os.sounds.clear();
  t.w.create<bullet_info>(u.x, u.y);
  t.frames(1);
  EXPECT_EQ(count(t.os.sounds, sounds::ufo_invisible), 1);
  EXPECT_EQ(count(t.os.sounds, sounds::fact_panel), 1);
  EXPECT_EQ(count(t.os.sounds, "read " + reading_file(t.ship().text)), 1);
}

TEST(ufo_sound, a_capture_sounds_once_while_the_ship_overlaps_it) {
  ufo_world t(false);
  t.still_ufo(-290, 41);  // on the ship
  t.os.sounds.clear();
  t.frames(5);
  EXPECT_EQ(count(t.os.sounds, sounds::ufo_captured), 1);
  EXPECT_EQ(count(t.os.sounds, sounds::fact_panel), 1);
  EXPECT_EQ(count(t.os.sounds, "read " + reading_file(t.ship().text)), 1);
}

TEST(ufo_sound, the_briefing_opens_with_its_call) {
  ufo_world t(false);
  t.os.sounds.clear();
  show_message_box(t.w, "URGENT MESSAGE");
  EXPECT_EQ(t.os.sounds, std::vector<std::string>{std::string(sounds::briefing)});
}

}  // namespace
}  // namespace sc
