// Finding the way and halting time: the arrows point to the side the ship must turn to, and the
// halt button stops time and brings back the normal scale.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "bodies/bodies.hpp"
#include "engine/math.hpp"
#include "game/player_base.hpp"
#include "guide/body_row.hpp"
#include "guide/time_halt.hpp"
#include "guide/time_status.hpp"
#include "guide/time_words.hpp"
#include "guide/way_arrows.hpp"
#include "guide_session.hpp"
#include "text/catalogue.hpp"

namespace sc {
namespace {

using testing::guide_session;

TEST(way_arrows, side_follows_the_turn_the_ship_needs) {
  struct row {
    double heading, bearing;
    int side;
  };
  // The last row is nearly straight behind: the shorter turn decides the side.
  const row rows[] = {
      {0, 0, 0},   {0, 29, 0},   {0, -29, 0},   {0, 31, -1},  {0, -31, 1},   {0, 179, -1},
      {0, 181, 1}, {350, 20, 0}, {350, 60, -1}, {10, 300, 1}, {270, 80, -1},
  };
  for (const row& r : rows)
    EXPECT_EQ(side_of_view(r.heading, r.bearing), r.side) << r.heading << " " << r.bearing;
}

bool drawn(guide_session& g, const std::string& text) {
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::text && c.text == text) return true;
  return false;
}

TEST(way_arrows, the_sun_and_the_last_destination_are_pointed_at_when_out_of_view) {
  guide_session g;
  g.explore();
  g.gs().time_scale = 0;
  player_base& ship = g.one<player_base>();
  const sun& s = g.one<sun>();
  // 500 units east of the Sun: it lies at direction 180.
  struct row {
    double heading;
    const char* text;  // what the Sun's arrow says, none when in view
  };
  const row rows[] = {{180, nullptr}, {90, "< Sun"}, {270, "Sun >"}, {10, "< Sun"}};
  for (const row& r : rows) {
    ship.x = s.x + 500;
    ship.y = s.y;
    ship.direction = r.heading;
    g.frames(1);
    const way_arrows& a = g.one<way_arrows>();
    if (r.text == nullptr) {
      EXPECT_EQ(a.sun_side, 0) << r.heading;
      EXPECT_FALSE(drawn(g, "< Sun") || drawn(g, "Sun >")) << r.heading;
    } else {
      EXPECT_TRUE(drawn(g, r.text)) << r.heading;
    }
  }

  // Held once, Pluto is the destination; the ship turned away from it gets an arrow for it.
  g.tap(k_more_x, k_more_y);
  g.tap(k_body_row_x0 + 2 * k_body_row_step, k_body_row_y);
  const pluto& p = g.one<pluto>();
  ship.x = p.x - 300;
  ship.y = p.y;
  ship.direction = 270;  // facing "down" the screen sense: Pluto, at direction 0, is to the left
  g.frames(1);
  EXPECT_EQ(g.one<way_arrows>().target_name, "Pluto");
  EXPECT_TRUE(drawn(g, "< Pluto"));
  ship.direction = 0;
  g.frames(1);
  EXPECT_FALSE(drawn(g, "< Pluto") || drawn(g, "Pluto >"));
}

TEST(time_halt, a_tap_halts_time_and_the_next_brings_back_the_normal_scale) {
  guide_session g;
  g.explore();
  const double normal = 1.0 / (24.0 * 30);
  EXPECT_NEAR(g.gs().time_scale, normal, 1e-15);
  g.gs().time_scale = 2.5;  // sped up by the time buttons
  g.tap(k_halt_x, k_halt_y);
  EXPECT_EQ(g.gs().time_scale, 0);
  const double x = g.one<earth>().x, y = g.one<earth>().y;
  g.frames(10);
  // Only rounding moves them: a phase above one turn loses a turn a frame.
  EXPECT_NEAR(g.one<earth>().x, x, 1e-9) << "the planets stand still";
  EXPECT_NEAR(g.one<earth>().y, y, 1e-9);
  g.tap(k_halt_x, k_halt_y);
  EXPECT_NEAR(g.gs().time_scale, normal, 1e-15);
  g.frames(10);
  EXPECT_GT(std::abs(g.one<earth>().x - x) + std::abs(g.one<earth>().y - y), 1e-4)
      << "and move again";
}

TEST(time_words, large_scales_read_in_days_or_years) {
  struct row {
    double days_per_second;
    const char* text;
  };
  const row rows[] = {
      {1.0 / 24, ""},  // the normal hour a second: the panel says it
      {0.99, ""},      //
      {1, "1 second = 1 day"},
      {19.2, "1 second = 19 days"},
      {-19.2, "1 second = 19 days back"},
      {729, "1 second = 729 days"},
      {3 * 365.25, "1 second = 3 years"},
      {1e9, "1 second = 2737851 years"},
      {std::nan(""), ""},
  };
  std::array<char, 128> out{};
  for (const row& r : rows) {
    time_words_text(r.days_per_second, out);
    EXPECT_STREQ(out.data(), r.text) << r.days_per_second;
  }
  // The game counts in the Earth's year of the figures table, 365.256 days.
  time_words_text(1e9, out, 365.256);
  EXPECT_STREQ(out.data(), "1 second = 2737806 years");
}

// In the shipped catalogues the counts take their language's forms: Polish has three, Arabic
// six; the time panel's own words follow the language too.
TEST(time_words, read_in_the_chosen_language_with_its_plural_forms) {
  struct row {
    const char* code;
    double days_per_second;
    const char* text;
  };
  const row rows[] = {
      {"pl", 1, "1 sekunda = 1 dzień"},
      {"pl", 2, "1 sekunda = 2 dni"},
      {"pl", 5, "1 sekunda = 5 dni"},
      {"pl", 21, "1 sekunda = 21 dni"},
      {"pl", -22, "1 sekunda = 22 dni wstecz"},
      {"pl", 3 * 365.25, "1 sekunda = 3 lata"},
      {"pl", 5 * 365.25, "1 sekunda = 5 lat"},
      {"ar", 2, "1 ثانية = 2 يوم"},
      {"ar", 5, "1 ثانية = 5 أيام"},
      {"ar", 21, "1 ثانية = 21 يومًا"},
      {"ja", 19.2, "1秒 = 19日"},
      {"ja", -19.2, "1秒 = 19日さかのぼる"},
  };
  struct english_after {
    ~english_after() { set_current_catalogue(catalogue{}); }
  } reset;
  std::array<char, 128> out{};
  for (const row& r : rows) {
    std::ifstream in(std::string(SC_CONTENT_DIR) + "/po/" + r.code + ".po", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    catalogue c;
    std::string error;
    ASSERT_TRUE(c.load(text.str(), error)) << r.code << ": " << error;
    set_current_catalogue(std::move(c));
    time_words_text(r.days_per_second, out);
    EXPECT_STREQ(out.data(), r.text) << r.code << " " << r.days_per_second;
  }
  time_status_text(0, 30, out);
  EXPECT_STREQ(out.data(), "時間: 止まっている");
}

TEST(time_words, the_line_shows_under_the_time_panel_only_while_it_shows) {
  guide_session g;
  g.explore();
  g.frames(200);  // the panel shown at the start has gone
  g.gs().time_scale = 19.0 / 30;
  g.frames(1);
  EXPECT_FALSE(drawn(g, "1 second = 19 days")) << "no panel, no line";
  g.one<player_base>().alarm[1] = 150;  // as a time button or key shows the panel
  g.frames(1);
  EXPECT_TRUE(drawn(g, "1 second = 19 days"));
}

}  // namespace
}  // namespace sc
