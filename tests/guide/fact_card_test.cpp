// The fact card: beside a fun fact it gives four figures of the fact's body from the table in
// content, in words a child reads; a damaged table is reported line by line and the rest still
// loads.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "combat/fun_facts.hpp"
#include "guide/body_figures.hpp"
#include "guide/fact_about.hpp"
#include "guide/figure_words.hpp"
#include "guide/way_arrows.hpp"
#include "guide_session.hpp"
#include "ship/player.hpp"

namespace sc {
namespace {

using testing::guide_session;

bool drawn(guide_session& g, const std::string& text, double* scale = nullptr) {
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::text && c.text == text) {
      if (scale != nullptr) *scale = c.xscale;
      return true;
    }
  return false;
}

struct card {
  const char* body;
  const char* size;
  const char* size_more;
  const char* day;
  const char* year;
  const char* moons;
};

// Sizes in words: times as wide for the big, a named part of the Earth for the small, how many
// span the Earth for the tiny; "about" only where the words are more than 1% off. Years are one
// trip against the stars (sidereal), as the fun facts give them.
TEST(fact_card, gives_the_figures_of_the_facts_body_in_words) {
  const card cards[] = {
      {"Saturn", "Size: about 9 times as wide", "as the Earth", "Day: 10.7 hours",
       "Year: 29.5 years", "Moons: 274"},
      {"Jupiter", "Size: about 11 times as wide", "as the Earth", "Day: 9.9 hours",
       "Year: 11.9 years", "Moons: 95"},
      {"Uranus", "Size: 4 times as wide as", "the Earth", "Day: 17.2 hours", "Year: 84 years",
       "Moons: 29"},
      {"Earth", "Size: 12,756 km wide", "", "Day: 24 hours", "Year: 365 days", "Moons: 1"},
      {"Mercury", "Size: about two fifths as", "wide as the Earth", "Day: 176 days",
       "Year: 88 days", "Moons: none"},
      {"Venus", "Size: almost as wide as", "the Earth", "Day: 117 days", "Year: 225 days",
       "Moons: none"},
      {"Mars", "Size: about half as wide as", "the Earth", "Day: 24.7 hours", "Year: 687 days",
       "Moons: 2"},
      {"Neptune", "Size: about 4 times as wide", "as the Earth", "Day: 16.1 hours",
       "Year: 165 years", "Moons: 16"},
      {"Pluto", "Size: about a fifth as wide", "as the Earth", "Day: 6.4 days", "Year: 248 years",
       "Moons: 5"},
      {"Ceres", "Size: about 14 would fit", "across the Earth", "Day: 9.1 hours", "Year: 4.6 years",
       "Moons: none"},
      {"Haumea", "Size: an eighth as wide as", "the Earth", "Day: 3.9 hours", "Year: 285 years",
       "Moons: 2"},
      {"Eris", "Size: about a sixth as wide", "as the Earth", "Day: 15.8 days", "Year: 557 years",
       "Moons: 1"},
      // The Sun goes round the Milky Way, as its fun fact says; the Moon round the Earth.
      {"Sun", "Size: 109 times as wide as", "the Earth", "Spin: 25.4 days",
       "Year: 230 million years", "Moons: none"},
      {"Moon", "Size: about a quarter as wide", "as the Earth", "Day: 29.5 days",
       "Trip round Earth: 27.3 days", "Moons: none"},
  };
  guide_session g;
  g.explore();
  for (const card& c : cards) {
    SCOPED_TRACE(c.body);
    fun_facts_show(g.w(), c.body);
    g.frames(1);
    const fact_about& f = g.one<fact_about>();
    ASSERT_TRUE(f.has_figures);
    const char* want[] = {c.size, c.size_more, c.day, c.year, c.moons};
    for (int i = 0; i < k_figure_lines; ++i) {
      EXPECT_STREQ(f.figures[static_cast<std::size_t>(i)].data(), want[i]);
      EXPECT_LE(std::strlen(want[i]), k_figure_chars) << want[i] << " runs past the card";
      if (want[i][0] != '\0') {
        EXPECT_TRUE(drawn(g, want[i])) << want[i] << " is not on the screen";
      }
    }
  }
  // The comet has no fun facts, so no card; its words are the tiniest.
  std::array<figure_line, k_figure_lines> comet{};
  figure_words(*body_figure_table_for(g.w()).find("Halley's Comet"), 12756, comet);
  EXPECT_STREQ(comet[0].data(), "Size: 850 would fit across");
  EXPECT_STREQ(comet[1].data(), "the Earth");
  EXPECT_STREQ(comet[2].data(), "Spin: 2.2 days");
  EXPECT_STREQ(comet[3].data(), "Year: 76 years");
  // The card goes with the fact, figures and all.
  g.frames(330);
  EXPECT_FALSE(g.one<fact_about>().has_figures);
  EXPECT_FALSE(drawn(g, "Moons: none"));
}

// The card's moons are the fun facts' moons: a count changed in one file and not the other
// shows a child two different numbers.
TEST(fact_card, moons_agree_with_the_fun_facts) {
  const std::pair<const char*, const char*> says[] = {{"Saturn", "more than 270"},
                                                      {"Jupiter", "at least 95 known moons"},
                                                      {"Uranus", "at least 29 known moons"},
                                                      {"Neptune", "at least 16 known moons"},
                                                      {"Pluto", "five known moons"},
                                                      {"Mars", "two small moons"},
                                                      {"Haumea", "two small moons"},
                                                      {"Mercury", "no moons"},
                                                      {"Venus", "no moons"}};
  const std::pair<const char*, int> counts[] = {{"Saturn", 274}, {"Jupiter", 95}, {"Uranus", 29},
                                                {"Neptune", 16}, {"Pluto", 5},    {"Mars", 2},
                                                {"Haumea", 2},   {"Mercury", 0},  {"Venus", 0}};
  guide_session g;
  g.explore();
  const player& p = g.one<player>();
  const body_figure_table& table = body_figure_table_for(g.w());
  for (std::size_t i = 0; i < std::size(says); ++i) {
    const std::string* entry = p.fun_facts.entry(says[i].first);
    ASSERT_NE(entry, nullptr) << says[i].first;
    EXPECT_NE(entry->find(says[i].second), std::string::npos) << says[i].first;
    const body_figures* b = table.find(counts[i].first);
    ASSERT_NE(b, nullptr) << counts[i].first;
    EXPECT_EQ(b->moons, counts[i].second) << counts[i].first;
  }
  // 274 is "more than 270".
  EXPECT_GT(table.find("Saturn")->moons, 270);
}

TEST(fact_card, easy_reading_makes_its_text_larger) {
  for (const auto& [file, scale] :
       {std::pair{"{\"easy_reading\":0}", 0.75}, std::pair{"{\"easy_reading\":1}", 0.75 * 1.3}}) {
    guide_session g(file);
    g.explore();
    fun_facts_show(g.w(), "Mars");
    g.frames(1);
    double drawn_scale = 0;
    ASSERT_TRUE(drawn(g, "Moons: 2", &drawn_scale)) << file;
    EXPECT_DOUBLE_EQ(drawn_scale, scale) << file;
  }
}

// The card grows with easy reading toward the right-hand arrows: an arrow it would cover keeps
// below it while it shows, and goes back to its place after.
TEST(fact_card, keeps_clear_of_the_arrow_to_the_sun) {
  for (const char* file : {"{\"easy_reading\":0}", "{\"easy_reading\":1}"}) {
    SCOPED_TRACE(file);
    guide_session g(file);
    g.explore();
    g.s->input.key_down(key::left);  // the Sun falls off the view's right side
    g.frames(60);
    g.s->input.key_up(key::left);
    fun_facts_show(g.w(), "Neptune");
    g.frames(1);
    ASSERT_EQ(g.one<way_arrows>().sun_side, 1);
    auto arrow_at = [&] {
      for (const draw_call& c : g.gfx.calls())
        if (c.op == draw_op::text && c.text == "Sun >") return c.a;
      return glm::dvec3(-1);
    };
    const fact_about& card = g.one<fact_about>();
    ASSERT_GT(card.bottom_edge(), 0);
    // The arrow's plate reaches 8 left of its text and 16 above its middle.
    const glm::dvec3 a = arrow_at();
    EXPECT_TRUE(a.x - 8 >= card.right_edge() || a.y - 16 >= card.bottom_edge())
        << "the card covers the arrow at " << a.x << ", " << a.y;
    g.frames(330);
    ASSERT_EQ(card.bottom_edge(), 0);
    const auto arrow_y = [&] { return arrow_at().y; };
    EXPECT_DOUBLE_EQ(arrow_y(), 380 * 752.0 / 800) << "back in its place";
  }
}

TEST(body_figures, the_shipped_table_loads_every_body_without_a_complaint) {
  guide_session g;
  g.explore();
  for (const std::string& line : g.console)
    EXPECT_EQ(line.find("body_figures"), std::string::npos) << line;
  const body_figure_table& table = body_figure_table_for(g.w());
  EXPECT_EQ(table.size(), k_body_names.size());
  for (const char* name : k_body_names) EXPECT_NE(table.find(name), nullptr) << name;
}

constexpr const char* k_good = "Mars | 6792 | 24.7 h | 687.0 d | Sun | 2 | 24.6 h | 25.2\n";

TEST(body_figures, a_bad_line_is_named_and_skipped_and_the_rest_loads) {
  struct bad {
    const char* line;
    const char* why;
  };
  const bad cases[] = {
      {"Venus | 12104 | 2802.0 h | 224.7 d | Sun | 0 | 5832.5 h", "fewer than eight fields"},
      {"Venus | 12104 | 2802.0 h | 224.7 d | Sun | 0 | 5832.5 h | 177.4 | 1",
       "more than eight fields"},
      {"Vulcan | 12104 | 2802.0 h | 224.7 d | Sun | 0 | 5832.5 h | 177.4", "not a body"},
      {"venus | 12104 | 2802.0 h | 224.7 d | Sun | 0 | 5832.5 h | 177.4", "not a body"},
      {"Venus | -12104 | 2802.0 h | 224.7 d | Sun | 0 | 5832.5 h | 177.4", "diameter"},
      {"Venus | nan | 2802.0 h | 224.7 d | Sun | 0 | 5832.5 h | 177.4", "diameter"},
      {"Venus | inf | 2802.0 h | 224.7 d | Sun | 0 | 5832.5 h | 177.4", "diameter"},
      {"Venus | 12104km | 2802.0 h | 224.7 d | Sun | 0 | 5832.5 h | 177.4", "diameter"},
      {"Venus | 12104 | 2802.0 | 224.7 d | Sun | 0 | 5832.5 h | 177.4", "day"},
      {"Venus | 12104 | 2802.0 m | 224.7 d | Sun | 0 | 5832.5 h | 177.4", "day"},
      {"Venus | 12104 | 0 h | 224.7 d | Sun | 0 | 5832.5 h | 177.4", "day"},
      {"Venus | 12104 | 2802.0 h | 224.7 h | Sun | 0 | 5832.5 h | 177.4", "year"},
      {"Venus | 12104 | 2802.0 h | - | Sun | 0 | 5832.5 h | 177.4", "year"},
      {"Venus | 12104 | 2802.0 h | 224.7 d | - | 0 | 5832.5 h | 177.4", "orbits nothing"},
      {"Venus | 12104 | 2802.0 h | 224.7 d | Mars | 0 | 5832.5 h | 177.4", "orbits"},
      {"Venus | 12104 | 2802.0 h | 224.7 d | Sun | 2.5 | 5832.5 h | 177.4", "moons"},
      {"Venus | 12104 | 2802.0 h | 224.7 d | Sun | -1 | 5832.5 h | 177.4", "moons"},
      {"Venus | 12104 | 2802.0 h | 224.7 d | Sun | many | 5832.5 h | 177.4", "moons"},
      {"Venus | 12104 | 2802.0 h | 224.7 d | Sun | 0 | -5832.5 h | 177.4", "spin"},
      {"Venus | 12104 | 2802.0 h | 224.7 d | Sun | 0 | 5832.5 | 177.4", "spin"},
      {"Venus | 12104 | 2802.0 h | 224.7 d | Sun | 0 | 5832.5 h | 190", "tilt"},
      {"Venus | 12104 | 2802.0 h | 224.7 d | Sun | 0 | 5832.5 h | steep", "tilt"},
      {"Mars | 6792 | 24.7 h | 687.0 d | Sun | 3 | 24.6 h | 25.2", "already has a line"},
  };
  for (const bad& c : cases) {
    SCOPED_TRACE(c.line);
    body_figure_table table;
    std::vector<std::string> problems;
    // A comment and a blank line before, so the bad line is line 4.
    table.parse(std::string("# figures\n\n") + k_good + c.line + "\r\n", "figures.txt", problems);
    ASSERT_GE(problems.size(), 2u);
    EXPECT_EQ(problems[0].rfind("figures.txt:4: ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find(c.why), std::string::npos) << problems[0];
    // The good line before it stands, with its first figures.
    ASSERT_NE(table.find("Mars"), nullptr);
    EXPECT_EQ(table.find("Mars")->moons, 2);
    EXPECT_EQ(table.find("Venus"), nullptr);
    // Then one line for the bodies left without figures, Venus among them.
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[1].find("no figures for Sun, Mercury, Venus, Earth"), std::string::npos)
        << problems[1];
  }
  // A NUL byte cannot hide the rest of its line from the check.
  body_figure_table table;
  std::vector<std::string> problems;
  table.parse(
      std::string("Venus | 12104 | 2802.0 h | 224.7 d | Sun | 0 | 5832.5 h | 177.4\0 x\n", 67) +
          k_good,
      "figures.txt", problems);
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("figures.txt:1: holds a NUL byte"), std::string::npos) << problems[0];
  EXPECT_EQ(table.find("Venus"), nullptr);
  EXPECT_NE(table.find("Mars"), nullptr) << "the line after the bad one loads";
}

// Through the game: a damaged table in the content folder says which line is wrong on the
// console, and the card still gives the figures of the bodies whose lines are good.
TEST(body_figures, a_damaged_file_is_reported_at_start_up_and_the_card_carries_on) {
  testing::temp_dir content;
  std::filesystem::create_directories(content.path + "/text");
  std::filesystem::copy_file(std::string(SC_CONTENT_DIR) + "/text/facts.txt",
                             content.path + "/text/facts.txt");
  std::ostringstream table;
  std::ifstream in(std::string(SC_CONTENT_DIR) + "/text/body_figures.txt", std::ios::binary);
  std::string line;
  int number = 0, saturn = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("Saturn", 0) == 0) {
      line = "Saturn | lots | 10.7 h | 10759 d | Sun | 274 | 10.7 h | 26.7";
      saturn = number;
    }
    table << line << "\n";
  }
  ASSERT_GT(saturn, 0);
  std::ofstream(content.path + "/text/body_figures.txt", std::ios::binary) << table.str();

  guide_session g;
  g.os.set_content_dir(content.path + "/");
  g.explore();
  int reported = 0;
  for (const std::string& l : g.console)
    if (l.find("body_figures.txt:" + std::to_string(saturn) + ":") != std::string::npos) ++reported;
  EXPECT_EQ(reported, 1);
  fun_facts_show(g.w(), "Saturn");
  g.frames(1);
  EXPECT_EQ(g.one<fact_about>().body, "Saturn");
  EXPECT_FALSE(g.one<fact_about>().has_figures);
  fun_facts_show(g.w(), "Uranus");
  g.frames(1);
  EXPECT_TRUE(g.one<fact_about>().has_figures);
  EXPECT_TRUE(drawn(g, "Moons: 29"));
}

}  // namespace
}  // namespace sc
