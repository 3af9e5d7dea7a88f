// Every shipped mission played to success from the board with the game's own controls, and
// the ways a mission is not won: the wrong body's fact, a fact from before it began, a year run
// forward but not back.
#include <gtest/gtest.h>

#include "guide/body_row.hpp"
#include "mission_play.hpp"
#include "ship/player.hpp"

namespace sc {
namespace {

using testing::mission_play;

constexpr double k_row_y = 752;
double planet_x(int i) {
  return 455 + 72.0 * i;
}  // Mercury 0 ... Neptune 7
double body_x(int i) {
  return k_body_row_x0 + k_body_row_step * i;
}  // Sun 0 ... Halley 7

struct point {
  double x, y;
};

// Holds an autopilot button most of the time, letting go now and then to fire an info shot
// (Z) ahead: the ship, steered toward the body, faces it.
std::function<void(int)> fly_and_shoot(mission_play& p, point button, bool shoot) {
  return [&p, button, shoot](int f) {
    const int phase = f % 90;
    if (phase == 0) p.hold(button.x, button.y);
    if (phase == 70) p.let_go();
    if (shoot && phase == 75) p.s->input.key_down(key::z);
    if (shoot && phase == 76) p.s->input.key_up(key::z);
  };
}

struct play_case {
  const char* id;
  bool body_row;  // the button is in the row of more bodies
  point button;
  bool shoot;
  int frames;
};

TEST(mission_play, each_flying_mission_is_won_from_the_board) {
  const play_case cases[] = {
      {"red_spot", false, {planet_x(4), k_row_y}, false, 1500},
      {"moon_fact", true, {body_x(1), k_body_row_y}, true, 1500},
      {"visit_sun", true, {body_x(0), k_body_row_y}, false, 1500},
      {"backwards", false, {planet_x(1), k_row_y}, true, 1500},
      {"rings", false, {planet_x(5), k_row_y}, false, 1500},
      {"halley", true, {body_x(7), k_body_row_y}, false, 2500},
      {"largest_dwarf", true, {body_x(2), k_body_row_y}, false, 2500},
      {"far_planet", false, {planet_x(7), k_row_y}, false, 2500},
      {"on_its_side", false, {planet_x(6), k_row_y}, true, 2500},
  };
  for (const play_case& c : cases) {
    mission_play p;
    p.start();
    p.frames(2);
    p.choose(c.id);  // from the start screen: into the solar system with the mission on
    ASSERT_EQ(p.w().screen().name, k_rm_solar_system) << c.id;
    ASSERT_EQ(desk(p.w()).active, p.index_of(c.id)) << c.id;
    if (c.body_row) p.tap(k_more_x, k_more_y);
    EXPECT_TRUE(p.until_done(c.frames, fly_and_shoot(p, c.button, c.shoot))) << c.id;
    EXPECT_EQ(desk(p.w()).stars_of(p.index_of(c.id)), k_star_done) << c.id;
    EXPECT_EQ(desk(p.w()).active, -1) << c.id;
  }
}

TEST(mission_play, stopping_time_is_won_by_the_key_and_by_the_halt_button) {
  for (const bool by_key : {true, false}) {
    mission_play p;
    p.explore();
    p.choose("stop_time");
    p.frames(5);
    EXPECT_FALSE(p.card_up());
    if (by_key)
      p.key(key::num0);
    else
      p.tap(1075, 186);
    p.frames(1);
    EXPECT_TRUE(p.card_up()) << by_key;
  }
}

TEST(mission_play, a_giant_moon_takes_quick_enlarging_shots) {
  mission_play p;
  p.explore();
  p.choose("big_moon");
  p.tap(k_more_x, k_more_y);
  const point moon{body_x(1), k_body_row_y};
  const bool won = p.until_done(800, [&](int f) {
    const int phase = f;
    if (phase == 0) p.hold(moon.x, moon.y);
    if (phase == 300) p.let_go();
    // A tap of the enlarge button every 12 frames: each swell (300 ms) ends before the next
    // shot lands, so the shots compound; quicker ones catch the swell's dip and shrink it.
    if (phase > 300 && phase % 12 == 1) p.hold(1190, 455);
    if (phase > 300 && phase % 12 == 2) p.let_go();
  });
  EXPECT_TRUE(won);
}

TEST(mission_play, a_year_counts_only_once_run_back_again) {
  mission_play p;
  p.explore();
  p.choose("earth_year");
  // Forward until the year has run: the mission waits for the run back.
  p.hold(1195, 58);
  for (int f = 0; f < 2000 && p.one<mission_watch>().step_met < 1; ++f) p.frames(1);
  p.let_go();
  ASSERT_EQ(p.one<mission_watch>().step_met, 1);
  EXPECT_GE(desk(p.w()).progress.days, 365);
  p.frames(60);
  EXPECT_FALSE(p.card_up());
  p.hold(1075, 58);
  EXPECT_TRUE(p.until_done(3000, nullptr));
  EXPECT_LE(desk(p.w()).progress.days, 0);
}

TEST(mission_play, a_mission_stays_chosen_over_visits_and_counts_afresh_on_each) {
  mission_play p;
  p.explore();
  p.choose("earth_year");
  p.hold(1195, 58);
  for (int f = 0; f < 2000 && p.one<mission_watch>().step_met < 1; ++f) p.frames(1);
  p.let_go();
  ASSERT_EQ(p.one<mission_watch>().step_met, 1);
  p.key(key::backspace);  // home without a save, then back in
  p.frames(2);
  ASSERT_EQ(p.w().screen().name, k_rm_start);
  p.tap(640, 250);
  p.frames(2);
  ASSERT_EQ(p.w().screen().name, k_rm_solar_system);
  EXPECT_EQ(desk(p.w()).active, p.index_of("earth_year"));
  EXPECT_EQ(p.one<mission_watch>().step_met, 0);
  EXPECT_LT(desk(p.w()).progress.days, 1);
}

TEST(mission_play, the_wrong_bodys_fact_or_an_old_one_does_not_win) {
  mission_play p;
  p.explore();
  // A fact of the Earth first, then the mission asking for Venus or Uranus.
  const point earth{planet_x(2), k_row_y};
  ASSERT_TRUE([&] {
    auto go = fly_and_shoot(p, earth, true);
    for (int f = 0; f < 900; ++f) {
      go(f);
      p.frames(1);
      if (p.one<player>().fun_facts_key == "Earth" && p.one<player>().alarm[0] > 0) return true;
    }
    return false;
  }());
  p.let_go();
  p.choose("backwards");
  // More Earth facts while it runs: still not won.
  auto go = fly_and_shoot(p, earth, true);
  for (int f = 0; f < 400; ++f) {
    go(f);
    p.frames(1);
  }
  EXPECT_FALSE(p.card_up());
  EXPECT_EQ(desk(p.w()).active, p.index_of("backwards"));

  // A fact from before the mission began: the Venus fact shown, then the mission chosen.
  mission_play q;
  q.explore();
  auto venus = fly_and_shoot(q, {planet_x(1), k_row_y}, true);
  int f = 0;
  for (; f < 1500 && q.one<player>().fun_facts_key != "Venus"; ++f) {
    venus(f);
    q.frames(1);
  }
  ASSERT_EQ(q.one<player>().fun_facts_key, "Venus");
  q.let_go();
  q.choose("backwards");
  q.frames(5);
  EXPECT_GT(q.one<player>().alarm[0], 0);  // still shown
  EXPECT_FALSE(q.card_up());
}

}  // namespace
}  // namespace sc
