// A new player's first minute, as the example script plays it: from the start screen to Pluto
// with the second row, facts about three bodies, time halted by touch, and home again.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "app/automation/input_script.hpp"
#include "bodies/bodies.hpp"
#include "combat/fun_facts.hpp"
#include "engine/math.hpp"
#include "guide/fact_about.hpp"
#include "guide_session.hpp"
#include "ship/player.hpp"

namespace sc {
namespace {

using testing::guide_session;

TEST(new_player, reaches_pluto_reads_three_facts_halts_time_and_goes_home) {
  std::ifstream in(std::string(SC_GUIDE_EXAMPLES) + "/helpers_new_player.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  const auto script = input_script::parse(text.str(), error);
  ASSERT_TRUE(script.has_value()) << error;

  guide_session g;
  g.start();
  std::size_t next = 0;
  double closest_to_pluto = 1e9;
  std::set<std::string> facts, named;
  bool halted = false, home = false;
  for (long f = 0; f < 1060; ++f) {
    g.s->input.begin_frame();
    while (next < script->events.size() && script->events[next].frame <= f)
      apply_script_event(*g.s, script->events[next++], &g.os);
    g.s->run_frame();
    if (const player* p = g.w().find<player>()) {
      const pluto& target = g.one<pluto>();
      closest_to_pluto = std::min(closest_to_pluto, point_distance(p->x, p->y, target.x, target.y));
      if (p->alarm[0] > 0) facts.insert(p->text);
      if (!g.one<fact_about>().body.empty()) named.insert(g.one<fact_about>().body);
      halted = halted || g.gs().time_scale == 0;
    }
    home = home || (g.w().screen().name == k_rm_start && f > 100);
  }
  EXPECT_LT(closest_to_pluto, 6 * 4.612 + 50) << "the autopilot took the ship to Pluto";
  EXPECT_EQ(facts.size(), 3u);
  // The card names each body a fact came from. Which body the shot on the way to the Earth meets
  // first (the Earth or the Sun) depends on the visit's random phases.
  EXPECT_EQ(named.size(), 3u);
  EXPECT_EQ(named.count("Pluto") + named.count("Moon"), 2u);
  EXPECT_EQ(named.count("Earth") + named.count("Sun"), 1u);
  EXPECT_TRUE(halted);
  EXPECT_TRUE(home);
}

// The card names the body whose fact is shown, even where two bodies share a fact's text, and
// stays away from the UFO's story lines.
TEST(fact_about, the_card_names_the_body_the_fact_came_from) {
  guide_session g;
  g.explore();
  for (const char* key : {"Moon", "Earth", "Pluto", "Sun", "Ceres"}) {
    fun_facts_show(g.w(), key);
    g.frames(1);
    EXPECT_EQ(g.one<fact_about>().body, key);
  }
  fun_facts_show_ufo(g.w(), "OPERATION H.E.A.L. -UFO INVISIBLE-");
  g.frames(1);
  EXPECT_EQ(g.one<fact_about>().body, "");
  fun_facts_show(g.w(), "Mars");
  g.frames(330);
  EXPECT_EQ(g.one<fact_about>().body, "") << "gone with the fact panel";
}

}  // namespace
}  // namespace sc
