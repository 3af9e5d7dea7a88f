// Picking fun facts: one counter for all bodies, wrapping per entry, and the UFO texts chosen
// by the score without touching that counter.
#include <gtest/gtest.h>

#include <string>

#include "combat/fun_facts.hpp"
#include "combat_world.hpp"

namespace sc {
namespace {

using namespace testing;

// An entry of n facts named "<key> 1" ... "<key> n", in the catalogue's entry format.
std::string entry(const std::string& key, int n) {
  std::string e = "\r\n|";
  for (int i = 1; i <= n; ++i) e += key + " " + std::to_string(i) + "\r\n|";
  return e;
}

struct facts_world : combat_world {
  facts_world() {
    fun_fact_catalogue& c = ship().fun_facts;
    c.set_entry("Sun", entry("Sun", 11));
    c.set_entry("Mars", entry("Mars", 12));
    c.set_entry("Ceres", entry("Ceres", 3));
    c.set_entry("UFO", entry("UFO", 13));
  }
};

TEST(fun_facts, one_counter_for_all_bodies_picks_the_fact) {
  facts_world t;
  player& ship = t.ship();
  ASSERT_EQ(ship.fun_facts_increment, 0);
  const char* want[][2] = {{"Sun", "Sun 1\r\n"},
                           {"Mars", "Mars 2\r\n"},
                           {"Ceres", "Ceres 3\r\n"},
                           {"Ceres", "Ceres 1\r\n"}};
  for (const auto& w : want) {
    fun_facts_show(t.w, w[0]);
    EXPECT_EQ(ship.text, w[1]);
  }
  EXPECT_EQ(ship.fun_facts_increment, 4);
  EXPECT_EQ(ship.alarm[0], 330);
  EXPECT_EQ(ship.fun_facts_title, "Fun Facts:");
}

TEST(fun_facts, the_twelfth_sun_fact_wraps_to_the_first) {
  facts_world t;
  for (int i = 1; i <= 11; ++i) {
    fun_facts_show(t.w, "Sun");
    EXPECT_EQ(t.ship().text, "Sun " + std::to_string(i) + "\r\n");
  }
  fun_facts_show(t.w, "Sun");
  EXPECT_EQ(t.ship().text, "Sun 1\r\n");
}

TEST(fun_facts, a_name_without_entry_changes_nothing) {
  facts_world t;
  player& ship = t.ship();
  fun_facts_show(t.w, "Sun");
  ship.fun_facts_title = "kept";
  const int alarm = ship.alarm[0] = 100;
  fun_facts_show(t.w, "Halley's Comet");
  fun_facts_show(t.w, "sun");  // keys are exact, case included
  EXPECT_EQ(ship.text, "Sun 1\r\n");
  EXPECT_EQ(ship.fun_facts_title, "kept");
  EXPECT_EQ(ship.alarm[0], alarm);
  EXPECT_EQ(ship.fun_facts_increment, 1);
  EXPECT_FALSE(fun_facts_get(t.w, "Halley's Comet", 0).has_value());
}

TEST(fun_facts, ufo_text_follows_the_score_and_leaves_the_counter) {
  facts_world t;
  player& ship = t.ship();
  fun_facts_show(t.w, "Mars");
  struct ufo_case {
    double score;
    const char* text;
  };
  const ufo_case cases[] = {{0, "UFO 1\r\n"},
                            {13, "UFO 1\r\n"},
                            {14, "UFO 2\r\n"},
                            {25, "UFO 13\r\n"},
                            // A score edited into the settings file beyond any whole-number counter
                            // still picks by its remainder: 2^70 mod 13 is 10.
                            {0x1p70, "UFO 11\r\n"},
                            // A negative score (hand-edited) picks by a remainder >= 0.
                            {-1, "UFO 13\r\n"},
                            {-2, "UFO 12\r\n"},
                            {-0x1p70, "UFO 4\r\n"}};
  for (const ufo_case& c : cases) {
    t.gs.ufo_count = c.score;
    ship.alarm[0] = 5;
    fun_facts_show_ufo(t.w, "OPERATION H.E.A.L. -UFO CAPTURED-");
    EXPECT_EQ(ship.text, c.text) << c.score;
    EXPECT_EQ(ship.fun_facts_title, "OPERATION H.E.A.L. -UFO CAPTURED-");
    EXPECT_EQ(ship.alarm[0], 330);
    EXPECT_EQ(t.gs.ufo_count, c.score);
  }
  EXPECT_EQ(ship.fun_facts_increment, 1);
  // The next body fact continues the count and brings the title back.
  fun_facts_show(t.w, "Mars");
  EXPECT_EQ(ship.text, "Mars 2\r\n");
  EXPECT_EQ(ship.fun_facts_title, "Fun Facts:");
}

TEST(fun_facts, without_a_ship_nothing_happens) {
  testing::test_world t;
  EXPECT_FALSE(fun_facts_get(t.w, "Sun", 0).has_value());
  fun_facts_show(t.w, "Sun");
  fun_facts_show_ufo(t.w, "title");
}

}  // namespace
}  // namespace sc
