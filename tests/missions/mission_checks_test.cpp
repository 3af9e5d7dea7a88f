// Each condition of the vocabulary against a game state set up to just meet it and to just
// miss it, so a wrong comparison or a wrong body shows as a failing row.
#include <gtest/gtest.h>

#include "bodies/bodies.hpp"
#include "combat/fun_facts.hpp"
#include "mission_play.hpp"
#include "missions/mission_checks.hpp"
#include "ship/player.hpp"
#include "ui/button_parent.hpp"

namespace sc {
namespace {

using testing::mission_play;

condition make(condition_kind k, std::vector<std::string> bodies, double n = 0) {
  condition c;
  c.kind = k;
  c.bodies = std::move(bodies);
  c.number = n;
  return c;
}

TEST(mission_checks, each_condition_holds_just_when_the_game_says_so) {
  struct check_case {
    const char* what;
    condition c;
    std::function<void(mission_play&, mission_progress&)> meet, miss;
  };
  auto ship_from_mars = [](double sizes) {
    return [sizes](mission_play& p, mission_progress&) {
      mars& m = p.one<mars>();
      p.one<player>().x = m.x + sizes * m.size;
      p.one<player>().y = m.y;
    };
  };
  auto moon_size = [](double s) {
    return [s](mission_play& p, mission_progress&) { p.one<moon>().size = s; };
  };
  // A dwarf planet's globe is drawn at a quarter of its size: the checks measure the globe.
  auto ship_from_pluto = [](double radii) {
    return [radii](mission_play& p, mission_progress&) {
      pluto& b = p.one<pluto>();
      p.one<player>().x = b.x + radii * b.size / 4;
      p.one<player>().y = b.y;
    };
  };
  auto pluto_size = [](double s) {
    return [s](mission_play& p, mission_progress&) { p.one<pluto>().size = s; };
  };
  auto days = [](double d) { return [d](mission_play&, mission_progress& g) { g.days = d; }; };
  auto scale = [](double s) {
    return [s](mission_play& p, mission_progress&) { p.gs().time_scale = s; };
  };
  auto ufos = [](double caught) {
    return [caught](mission_play& p, mission_progress& g) {
      g.ufo_start = 3;
      p.gs().ufo_count = 3 + caught;
    };
  };
  auto pressed = [](double on) {
    return [on](mission_play& p, mission_progress&) { p.one<button_neptune>().pressed = on; };
  };
  // The fact's own body decides, not the panel's title, which another language translates.
  auto fact_of_body = [](const char* body, const char* title) {
    return [body, title](mission_play& p, mission_progress&) {
      fun_facts_show(p.w(), body);
      p.one<player>().fun_facts_title = title;
    };
  };
  auto ufo_line = [](mission_play& p, mission_progress&) {
    fun_facts_show_ufo(p.w(), "OPERATION H.E.A.L. -UFO CAPTURED-");
  };
  const check_case cases[] = {
      {"fact_shown", make(condition_kind::fact_shown, {"Jupiter"}),
       fact_of_body("Jupiter", "Fun Facts:"), fact_of_body("Saturn", "Fun Facts:")},
      {"fact_shown under a translated title", make(condition_kind::fact_shown, {"Jupiter"}),
       fact_of_body("Jupiter", "Faits amusants :"), ufo_line},
      {"near", make(condition_kind::near, {"Mars"}, 8), ship_from_mars(7.9), ship_from_mars(8.1)},
      {"near either", make(condition_kind::near, {"Venus", "Mars"}, 8), ship_from_mars(7.9),
       ship_from_mars(8.1)},
      {"bigger", make(condition_kind::bigger, {"Moon", "Earth"}), moon_size(6.4), moon_size(6.3)},
      {"near a dwarf", make(condition_kind::near, {"Pluto"}, 8), ship_from_pluto(7.9),
       ship_from_pluto(8.1)},
      // Mercury's globe is 2.6 wide; Pluto's is a quarter of its size, 1.153 as it starts.
      {"bigger than a dwarf's globe", make(condition_kind::bigger, {"Pluto", "Mercury"}),
       pluto_size(10.5), pluto_size(4.612 * 2)},
      {"time_run", make(condition_kind::time_run, {}, 365), days(365), days(364.9)},
      {"time_back", make(condition_kind::time_back, {}, 0), days(0), days(0.1)},
      {"time_stopped", make(condition_kind::time_stopped, {}), scale(0), scale(1e-6)},
      {"time_stopped backwards", make(condition_kind::time_stopped, {}), scale(0), scale(-1e-6)},
      {"ufo_caught", make(condition_kind::ufo_caught, {}, 2), ufos(2), ufos(1)},
      {"autopilot_to", make(condition_kind::autopilot_to, {"Neptune"}), pressed(1), pressed(0)},
  };
  for (const check_case& c : cases) {
    for (const bool meet : {true, false}) {
      mission_play p;
      p.explore();
      mission_progress g;
      (meet ? c.meet : c.miss)(p, g);
      EXPECT_EQ(condition_holds(p.w(), c.c, g), meet) << c.what << (meet ? " met" : " missed");
    }
  }
}

TEST(mission_checks, steps_are_met_one_a_frame_and_in_order) {
  mission_play p;
  p.explore();
  mission m;
  m.steps = {make(condition_kind::time_stopped, {}), make(condition_kind::time_run, {}, 0)};
  mission_progress g;
  // Time runs: the first step waits, though the second already holds.
  EXPECT_FALSE(advance_mission(p.w(), m, g));
  EXPECT_EQ(g.step, 0u);
  p.gs().time_scale = 0;
  EXPECT_FALSE(advance_mission(p.w(), m, g));
  EXPECT_EQ(g.step, 1u);
  EXPECT_TRUE(advance_mission(p.w(), m, g));
  // The days counted are the time scale summed over the frames checked.
  p.gs().time_scale = -0.5;
  mission_progress h;
  for (int i = 0; i < 4; ++i) advance_mission(p.w(), m, h);
  EXPECT_DOUBLE_EQ(h.days, -2);
}

}  // namespace
}  // namespace sc
