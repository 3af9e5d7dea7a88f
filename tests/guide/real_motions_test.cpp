// Real motions: switched on, every body's year, spin, way round and tilt, measured from what it
// does frame by frame, are the figures of the one table; the time panel shows the sky's date
// running with time and "Today" brings it back; a mission that needs them has them while it
// lasts; switched off (the default) the bodies keep the game's own motions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "bodies/bodies.hpp"
#include "game/game_state.hpp"
#include "guide/body_figures.hpp"
#include "guide/calendar.hpp"
#include "guide/choices.hpp"
#include "guide/real_motions.hpp"
#include "guide/settings_rows.hpp"
#include "guide/sky_positions.hpp"
#include "guide/today_button.hpp"
#include "guide_session.hpp"
#include "missions/mission_desk.hpp"
#include "ship/player.hpp"

namespace sc {
namespace {

using testing::guide_session;

constexpr const char* k_on = R"({"helpers":1,"hints_seen":1,"real_motions":1})";

struct phases {
  double rev, rot, drot, y_axis_rot;
};

std::map<std::string, phases> read_bodies(guide_session& g) {
  std::map<std::string, phases> out;
  g.w().each<planet_parent>([&](planet_parent& b) {
    out[b.planet_name] = {b.rev, b.rot, b.drot, b.y_axis_rot};
  });
  return out;
}

// Visits the solar system on 2027-01-03 with real motions as guide.txt says.
void visit(guide_session& g) {
  g.os.fix_date(j2000_day_of({2027, 1, 3}));
  g.explore();
}

bool drawn(guide_session& g, const std::string& text) {
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::text && c.text == text) return true;
  return false;
}

double frac_turn(double d) {
  return d - std::round(d);
}

TEST(real_motions, every_body_keeps_the_tables_year_spin_way_round_and_tilt) {
  guide_session g(k_on);
  visit(g);
  // A slow, steady time scale, so no phase moves a whole turn between two frames.
  const double ts = 0.002;
  g.gs().time_scale = ts;
  g.frames(1);
  // Turns summed frame by frame, each far below half a turn, so none is lost to the wrap.
  std::map<std::string, phases> moved, last = read_bodies(g);
  const int n = 50;
  for (int i = 0; i < n; ++i) {
    g.frames(1);
    const auto now = read_bodies(g);
    for (const auto& [name, p] : now) {
      moved[name].rev += frac_turn(p.rev - last[name].rev);
      moved[name].rot += frac_turn(p.rot - last[name].rot);
      moved[name].y_axis_rot = p.y_axis_rot;
    }
    last = now;
  }
  const double days = n * ts;
  const body_figure_table& table = body_figure_table_for(g.w());
  // The bodies known to spin backwards; every other spins the way it goes round.
  const std::map<std::string, bool> backwards = {
      {"Venus", true}, {"Uranus", true}, {"Pluto", true}};
  for (const char* name : k_body_names) {
    SCOPED_TRACE(name);
    const body_figures* f = table.find(name);
    ASSERT_NE(f, nullptr);
    const phases& b = moved.at(name);
    if (f->year_days > 0 && std::string(name) != "Sun") {
      const double turns = b.rev;
      ASSERT_NE(turns, 0);
      // The orbits run toward falling phases; the comet goes round the other way.
      const bool comet = std::string(name) == "Halley's Comet";
      EXPECT_EQ(turns > 0, comet);
      EXPECT_NEAR(days / std::abs(turns), f->year_days, 1e-6 * f->year_days);
    }
    const double spun = b.rot;
    ASSERT_NE(spun, 0);
    EXPECT_NEAR(days / std::abs(spun), f->spin_days, 1e-6 * f->spin_days);
    // A tilt no one has measured is drawn upright, claiming no way round.
    if (std::string(name) != "Sun") {
      EXPECT_DOUBLE_EQ(b.y_axis_rot, std::max(f->tilt_deg, 0.0));
    }
    // Shown backwards once only: by a tilt above 90, never by the rate as well. The Moon's
    // drawing turns it by minus its phase, so its forward rate is negative.
    const bool moon = std::string(name) == "Moon";
    EXPECT_EQ(moon ? spun < 0 : spun > 0, true) << "the rate alone is never backwards";
    const bool shown_backwards = std::cos(b.y_axis_rot * 3.14159265358979 / 180) < 0;
    EXPECT_EQ(shown_backwards, backwards.count(name) != 0);
  }
}

TEST(real_motions, off_by_default_the_bodies_keep_the_games_own_motions) {
  guide_session g;
  g.os.fix_date(j2000_day_of({2027, 1, 3}));
  g.explore();
  const venus& v = g.one<venus>();
  EXPECT_DOUBLE_EQ(v.drot, 1.0 / 243);
  EXPECT_DOUBLE_EQ(v.y_axis_rot, 0.2);
  EXPECT_DOUBLE_EQ(g.one<jupiter>().drev, -0.001);
  EXPECT_FALSE(g.one<real_motions>().on);
  EXPECT_TRUE(g.one<player>().date_line.empty());
  EXPECT_FALSE(drawn(g, "Today"));
}

TEST(real_motions, the_time_panel_shows_the_date_running_both_ways_and_today_brings_it_back) {
  guide_session g(k_on);
  visit(g);
  g.frames(1);
  EXPECT_TRUE(drawn(g, "3 January 2027\r\n1 S = 1 HR"));
  const double rev0 = g.one<mars>().rev;
  // A day a frame: thirty days on, it is February.
  g.gs().time_scale = 1;
  g.frames(30);
  g.gs().time_scale = 0;
  g.frames(1);
  EXPECT_TRUE(drawn(g, "2 February 2027\r\nHALT TIME")) << g.one<player>().date_line;
  // Back past the start into the old year; the panel stays up without a time button held.
  g.gs().time_scale = -1;
  g.frames(40);
  g.gs().time_scale = 0;
  g.frames(200);
  EXPECT_TRUE(drawn(g, "24 December 2026\r\nHALT TIME")) << g.one<player>().date_line;
  EXPECT_NE(g.one<mars>().rev, rev0);
  g.tap(k_today_x, k_today_y);
  EXPECT_TRUE(drawn(g, "3 January 2027\r\nHALT TIME")) << g.one<player>().date_line;
  // The sky of the first day again: rev0 was read a few frames of an hour a second into it.
  EXPECT_EQ(g.one<real_motions>().days_run, 0);
  EXPECT_NEAR(g.one<mars>().rev, rev0, 1e-4) << "forty days back moved it by 0.058";
}

TEST(real_motions, the_settings_card_switches_them_and_keeps_the_choice) {
  guide_session g;
  g.start();
  g.frames(2);
  const choice* c = find_choice("real_motions");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(default_value(*c), 0) << "off at first";
  EXPECT_EQ(c->label, "Real motions");
  // It has a row on the card, on one of the left panel's pages.
  bool on_card = false;
  settings_layout layout;
  for (int page = 0; page < layout.pages(0); ++page, layout = layout.turned(0))
    for (const settings_row_place& r : layout.places())
      if (r.setting == c) on_card = true;
  EXPECT_TRUE(on_card);
  EXPECT_EQ(choice_word(*c, choice_value(g.w(), *c)), "OFF");
  change_choice(g.w(), *c, 1);
  EXPECT_EQ(choice_word(*c, choice_value(g.w(), *c)), "ON");
  EXPECT_TRUE(state(g.w()).guide.real_motions);
  EXPECT_NE(g.read_guide().find("\"real_motions\":1"), std::string::npos) << g.read_guide();
}

// The mission about backwards spinners shows Venus spinning backwards while it runs, says so
// on its plate, and leaves the game's own motions when it is done.
TEST(real_motions, a_mission_that_needs_them_has_them_while_it_lasts) {
  guide_session g;
  g.os.fix_date(j2000_day_of({2027, 1, 3}));
  g.explore();
  mission_desk& d = desk(g.w());
  int backwards = -1;
  for (std::size_t i = 0; i < d.book.missions.size(); ++i)
    if (d.book.missions[i].id == "backwards") backwards = static_cast<int>(i);
  ASSERT_GE(backwards, 0);
  EXPECT_TRUE(d.book.missions[static_cast<std::size_t>(backwards)].real_motions);
  begin_mission(g.w(), backwards);
  g.frames(2);
  EXPECT_TRUE(g.one<real_motions>().on);
  EXPECT_GT(g.one<venus>().y_axis_rot, 90);
  bool plate = false;
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::text && c.text.find("(real motions on)") != std::string::npos)
      plate = true;
  EXPECT_TRUE(plate);
  begin_mission(g.w(), -1);
  g.frames(2);
  EXPECT_FALSE(g.one<real_motions>().on);
  EXPECT_DOUBLE_EQ(g.one<venus>().y_axis_rot, 0.2);
  EXPECT_DOUBLE_EQ(g.one<venus>().drot, 1.0 / 243);
}

TEST(calendar, days_and_dates_agree_both_ways) {
  struct day_case {
    civil_date date;
    double day;
    const char* words;
  };
  const day_case cases[] = {
      {{2000, 1, 1}, -0.5, "1 January 2000"},
      {{2000, 3, 1}, 59.5, "1 March 2000"},  // 2000 is a leap year
      {{2024, 2, 29}, 8824.5, "29 February 2024"},
      {{2027, 1, 3}, 9863.5, "3 January 2027"},
      {{1900, 3, 1}, -36465.5, "1 March 1900"},  // 1900 is not
  };
  for (const day_case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_DOUBLE_EQ(j2000_day_of(c.date), c.day);
    const civil_date back = date_of_j2000_day(c.day + 0.99);
    EXPECT_EQ(back.year, c.date.year);
    EXPECT_EQ(back.month, c.date.month);
    EXPECT_EQ(back.day, c.date.day);
    std::array<char, 32> w{};
    date_words(back, w);
    EXPECT_STREQ(w.data(), c.words);
  }
  EXPECT_TRUE(parse_iso_date("2049-06-01").has_value());
  for (const char* bad : {"2023-02-29", "2027-13-01", "2027-04-31", "2027-1-03", "27-01-03",
                          "2027/01/03", "0999-01-01", "2027-01-0x"})
    EXPECT_FALSE(parse_iso_date(bad).has_value()) << bad;
}

TEST(orbit_table, a_bad_line_is_named_and_skipped_and_the_rest_loads) {
  constexpr const char* k_mars = "Mars | 0 | 0.0934 | 1.85 | 49.56 | -23.94 | 19.39 | 19140.3\n";
  struct bad {
    const char* line;
    const char* why;
  };
  const bad cases[] = {
      {"Venus | 0 | 0.0068 | 3.39 | 76.68 | 131.6 | 50.38", "fewer than eight fields"},
      {"Venus | 0 | 0.0068 | 3.39 | 76.68 | 131.6 | 50.38 | 58517.8 | 1", "more than eight"},
      {"Vulcan | 0 | 0.0068 | 3.39 | 76.68 | 131.6 | 50.38 | 58517.8", "not a body"},
      {"Venus | 0 | 0.0068 | 3.39 | 76.68 | east | 50.38 | 58517.8", "not a number"},
      {"Venus | 0 | 1.2 | 3.39 | 76.68 | 131.6 | 50.38 | 58517.8", "eccentricity"},
      {"Mars | 0 | 0.0934 | 1.85 | 49.56 | -23.94 | 19.39 | 19140.3", "already has a line"},
  };
  for (const bad& c : cases) {
    SCOPED_TRACE(c.line);
    orbit_table table;
    std::vector<std::string> problems;
    table.parse(std::string("# orbits\n") + k_mars + c.line + "\n", "orbits.txt", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("orbits.txt:3: ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find(c.why), std::string::npos) << problems[0];
    EXPECT_NE(table.find("Mars"), nullptr);
    EXPECT_EQ(table.find("Venus"), nullptr);
  }
}

}  // namespace
}  // namespace sc
