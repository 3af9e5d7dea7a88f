// What a child reads is true and agrees with itself: each text mended after a check against
// NASA's fact sheets says the true thing and no longer the old one, and every figure that a fun
// fact or a mission states agrees with the one table of figures.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "guide/body_figures.hpp"
#include "guide/help_card.hpp"
#include "guide_session.hpp"
#include "ship/player.hpp"

namespace sc {
namespace {

using testing::guide_session;

std::string read_text(const char* name) {
  std::ifstream in(std::string(SC_CONTENT_DIR) + "/text/" + name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Where a text lives: one fun-fact entry, the missions file, or the help card as drawn.
struct source {
  const char* facts_key;  // nullptr: not a fun fact
  const char* file;       // nullptr: not a content file
};

std::string text_of(guide_session& g, const source& s) {
  if (s.facts_key != nullptr) {
    const std::string* entry = g.one<player>().fun_facts.entry(s.facts_key);
    return entry != nullptr ? *entry : std::string();
  }
  if (s.file != nullptr) return read_text(s.file);
  // The help card: every line it draws on the solar-system screen for a keyboard player, whose
  // card names the keys.
  g.s->input.key_down(key::num1);
  g.frames(1);
  g.s->input.key_up(key::num1);
  g.frames(1);
  toggle_help_card(g.w());
  g.frames(1);
  std::string drawn;
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::text) drawn += c.text + "\n";
  toggle_help_card(g.w());
  return drawn;
}

constexpr source k_missions{nullptr, "missions.txt"};
constexpr source k_help{nullptr, nullptr};

TEST(honest_texts, each_mended_text_says_the_true_thing_and_not_the_old_one) {
  struct mend {
    source where;
    const char* now;
    const char* before;
  };
  const mend mends[] = {
      {{"Uranus", nullptr}, "at least 29 known moons", "at least 28 known moons"},
      {{"Uranus", nullptr},
       "about -197 °C; higher up it is colder still",
       "High in the atmosphere of Uranus the temperature is about -195 °C."},
      {{"Haumea", nullptr},
       "one of the fastest spins of any large body",
       "one of the fastest spins in the Solar System"},
      {{"Earth", nullptr}, "old English and Germanic words", "old English and German words"},
      {k_missions, "why Near the Sun a comet's ice turns to gas, mostly water vapour,",
       "wrong Water"},
      {k_missions, "Venus's thick air of carbon dioxide traps the Sun's heat",
       "Venus's thick clouds trap the heat"},
      {k_missions, "It last came past the Earth in 1986", "It was last seen in 1986"},
      {k_missions, "done Jupiter's Great Red Spot is a storm",
       "done The Great Red Spot is a storm"},
      // The Moon mission's fact is about the trip its question asks after.
      {k_missions, "done The Moon goes round the Earth and turns once on the way",
       "done The Moon is about a quarter as wide as the Earth"},
      // The key 1 sets 7.2 hours a second; "normal" time is the start's and the halt button's 1.
      {k_help, "1: quick", "1: normal"},
  };
  guide_session g;
  g.explore();
  for (const mend& m : mends) {
    SCOPED_TRACE(m.now);
    const std::string text = text_of(g, m.where);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find(m.now), std::string::npos);
    EXPECT_EQ(text.find(m.before), std::string::npos);
  }
}

double years(const body_figures& b) {
  return b.year_days / 365.25;
}

// A figure a text states, and the table's figure in the text's unit: a change to either file
// that leaves the other behind fails here.
TEST(honest_texts, every_stated_figure_agrees_with_the_table) {
  struct stated {
    source where;
    const char* body;
    const char* phrase;
    double said;
    std::function<double(const body_figures&)> figure;
    double within;  // relative
  };
  auto km = [](const body_figures& b) { return b.diameter_km; };
  auto year_days = [](const body_figures& b) { return b.year_days; };
  auto spin_hours = [](const body_figures& b) { return b.spin_days * 24; };
  auto spin_days = [](const body_figures& b) { return b.spin_days; };
  auto day_days = [](const body_figures& b) { return b.day_hours / 24; };
  auto tilt = [](const body_figures& b) { return b.tilt_deg; };
  auto moons = [](const body_figures& b) { return static_cast<double>(b.moons); };
  const source mercury{"Mercury", nullptr}, venus{"Venus", nullptr}, earth{"Earth", nullptr},
      mars{"Mars", nullptr}, jupiter{"Jupiter", nullptr}, saturn{"Saturn", nullptr},
      uranus{"Uranus", nullptr}, neptune{"Neptune", nullptr}, moon{"Moon", nullptr},
      pluto{"Pluto", nullptr}, ceres{"Ceres", nullptr}, eris{"Eris", nullptr},
      haumea{"Haumea", nullptr};
  const stated figures[] = {
      {mercury, "Mercury", "Mercury is 4,879 km wide", 4879, km, 0},
      {mercury, "Moon", "our Moon (3,475 km)", 3475, km, 0},
      {mercury, "Mercury", "lasts only 88 Earth days", 88, year_days, 0.005},
      {mercury, "Mercury", "lasts 176 Earth days", 176, day_days, 0.005},
      {venus, "Venus", "about 12,100 km wide", 12100, km, 0.005},
      {venus, "Venus", "lasts about 225 Earth days", 225, year_days, 0.005},
      {venus, "Venus", "takes 243 Earth days", 243, spin_days, 0.005},
      {venus, "Venus", "lasts about 117 Earth days", 117, day_days, 0.005},
      {earth, "Earth", "12,756 km wide", 12756, km, 0},
      {earth, "Earth", "about 365 and a quarter days", 365.25, year_days, 0.001},
      {earth, "Earth", "spins once in 23 hours and 56 minutes", 23 + 56 / 60.0, spin_hours, 0.001},
      {mars, "Mars", "Mars is 6,792 km wide", 6792, km, 0},
      {mars, "Mars", "lasts 687 Earth days", 687, year_days, 0.001},
      {jupiter, "Jupiter", "about 143,000 km wide", 143000, km, 0.005},
      {jupiter, "Jupiter", "almost 12 Earth years", 12, years, 0.02},
      {jupiter, "Jupiter", "at least 95 known moons", 95, moons, 0},
      {jupiter, "Jupiter", "just under 10 hours", 10, spin_hours, 0.01},
      {saturn, "Saturn", "about 120,500 km wide", 120500, km, 0.001},
      {saturn, "Saturn", "about 29 and a half Earth years", 29.5, years, 0.005},
      {uranus, "Uranus", "about 51,100 km wide", 51100, km, 0.001},
      {uranus, "Uranus", "about 84 Earth years", 84, years, 0.005},
      {uranus, "Uranus", "tipped over by about 98°", 98, tilt, 0.005},
      {uranus, "Uranus", "at least 29 known moons", 29, moons, 0},
      {neptune, "Neptune", "about 49,500 km wide", 49500, km, 0.001},
      {neptune, "Neptune", "about 165 Earth years", 165, years, 0.005},
      {neptune, "Neptune", "at least 16 known moons", 16, moons, 0},
      {moon, "Moon", "once every 27.3 days", 27.3, year_days, 0.002},
      {pluto, "Pluto", "about 2,380 km wide", 2380, km, 0.005},
      {pluto, "Pluto", "five known moons", 5, moons, 0},
      {ceres, "Ceres", "about 940 km wide", 940, km, 0.005},
      {eris, "Eris", "about 2,330 km", 2330, km, 0.005},
      {haumea, "Haumea", "spins once in about 4 hours", 4, spin_hours, 0.05},
      {k_missions, "Jupiter", "142,984 km across", 142984, km, 0},
      {k_missions, "Earth", "12,756 km against 3,475 km", 12756, km, 0},
      {k_missions, "Moon", "12,756 km against 3,475 km", 3475, km, 0},
      {k_missions, "Moon", "once every 27.3 days", 27.3, year_days, 0.002},
      {k_missions, "Earth", "about 365 and a quarter days", 365.25, year_days, 0.001},
      {k_missions, "Pluto", "about 2,380 km across", 2380, km, 0.005},
      {k_missions, "Uranus", "tipped over by about 98 degrees", 98, tilt, 0.005},
      {k_missions, "Halley's Comet", "about every 76 years", 76, years, 0.01},
  };
  guide_session g;
  g.explore();
  const body_figure_table& table = body_figure_table_for(g.w());
  for (const stated& s : figures) {
    SCOPED_TRACE(s.phrase);
    EXPECT_NE(text_of(g, s.where).find(s.phrase), std::string::npos) << "the text says it no more";
    const body_figures* b = table.find(s.body);
    ASSERT_NE(b, nullptr) << s.body;
    const double f = s.figure(*b);
    EXPECT_LE(std::abs(s.said - f), s.within * f + 1e-9) << s.body << "'s table figure is " << f;
  }
}

}  // namespace
}  // namespace sc
