// After a mission: its question with the right answer for each shipped mission, the stars
// each answer wins and keeps in stars.txt, and the certificate at a level's end.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "mission_play.hpp"
#include "missions/certificate.hpp"

namespace sc {
namespace {

using testing::mission_play;

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool drawn(mission_play& p, const std::string& text) {
  for (const draw_call& c : p.gfx.calls())
    if (c.op == draw_op::text && c.text.find(text) != std::string::npos) return true;
  return false;
}

// Wins the mission at once (its checks are the flying tests' business) and opens its card.
void won(mission_play& p, const std::string& id) {
  p.choose(id);
  const int m = p.index_of(id);
  desk(p.w()).active = -1;
  award_stars(p.w(), m, k_star_done);
  p.w().create<mission_card>(0, 0).show(m);
  p.frames(1);
}

void tap_row(mission_play& p, const area& a) {
  p.tap((a.left + a.right) / 2, (a.top + a.bottom) / 2);
}

// The right answer of every shipped question, as checked against the fact sheets.
const std::pair<const char*, const char*> k_answers[] = {
    {"red_spot", "Jupiter"},    {"stop_time", "24 hours"},        {"moon_fact", "About 27 days"},
    {"visit_sun", "A star"},    {"backwards", "Venus"},           {"rings", "Ice and rock"},
    {"big_moon", "The Earth"},  {"earth_year", "About 365 days"}, {"halley", "Gas and dust"},
    {"largest_dwarf", "Ceres"}, {"far_planet", "Neptune"},        {"on_its_side", "Blue-green"},
};

TEST(mission_card, every_question_takes_its_right_answer_and_shows_it_after_a_wrong_one) {
  {
    // The table covers every shipped mission.
    mission_play p;
    p.start();
    for (const struct mission& m : desk(p.w()).book.missions) {
      bool listed = false;
      for (const auto& a : k_answers) listed = listed || m.id == a.first;
      EXPECT_TRUE(listed) << m.id;
    }
  }
  for (const auto& [id, answer] : k_answers) {
    for (const bool right : {true, false}) {
      mission_play p;
      p.explore();
      won(p, id);
      const struct mission& m = desk(p.w()).book.missions[static_cast<std::size_t>(p.index_of(id))];
      ASSERT_EQ(m.answers[static_cast<std::size_t>(m.right)], answer) << id;
      EXPECT_TRUE(drawn(p, "Well done!")) << id;
      EXPECT_TRUE(drawn(p, m.fact)) << id;
      p.tap(600, 300);  // anywhere on the card: on to the question
      mission_card& card = p.one<mission_card>();
      ASSERT_EQ(card.phase, mission_card::asking) << id;
      EXPECT_TRUE(drawn(p, m.question)) << id;
      const int pick = right ? m.right : (m.right + 1) % 3;
      tap_row(p, card.answer_row(pick));
      EXPECT_EQ(desk(p.w()).stars_of(p.index_of(id)), right ? k_star_answer : k_star_done) << id;
      EXPECT_EQ(drawn(p, std::string("Not quite. It is: ") + answer), !right) << id;
      EXPECT_TRUE(drawn(p, m.why)) << id;
    }
  }
}

TEST(mission_card, stars_survive_a_new_run_and_a_bad_file_keeps_none) {
  std::string saved;
  {
    mission_play p;
    p.explore();
    won(p, "rings");
    p.tap(600, 300);
    tap_row(p, p.one<mission_card>().answer_row(1));  // "Ice and rock"
    saved = read(p.os.join(p.data.path, "stars.txt"));
    EXPECT_NE(saved.find("rings"), std::string::npos) << saved;
    tap_row(p, p.one<mission_card>().bottom_row());
    // A later wrong answer never takes a star back.
    won(p, "rings");
    p.tap(600, 300);
    tap_row(p, p.one<mission_card>().answer_row(0));
    EXPECT_EQ(desk(p.w()).stars_of(p.index_of("rings")), k_star_answer);
  }
  struct file_case {
    std::string content;
    int rings;
    bool complains;
  };
  const file_case cases[] = {
      {saved, k_star_answer, false}, {"{\"rings\":1,\"nobody\":2}", k_star_done, false},
      {"{\"rings\":7}", 0, false},  // not a count a mission can win
      {"not stars at all", 0, true}, {std::string("{\"rings\":2}\0junk", 15), 0, true},
  };
  for (const file_case& c : cases) {
    mission_play p;
    {
      std::ofstream out(p.os.join(p.data.path, "stars.txt"), std::ios::binary);
      out << c.content;
    }
    p.start();
    p.frames(1);
    EXPECT_EQ(desk(p.w()).stars_of(p.index_of("rings")), c.rings) << c.content;
    bool said = false;
    for (const auto& l : p.console) said = said || l.find("no stars kept") != std::string::npos;
    EXPECT_EQ(said, c.complains) << c.content;
  }
}

TEST(mission_card, a_levels_last_mission_leads_to_its_certificate_which_asks_for_a_picture) {
  mission_play p;
  p.explore();
  for (const char* id : {"moon_fact", "visit_sun"}) {
    won(p, id);
    p.tap(600, 300);
    tap_row(p, p.one<mission_card>().answer_row(0));
    tap_row(p, p.one<mission_card>().bottom_row());
    // Only the level's last one has a certificate.
    EXPECT_EQ(p.count<certificate>(), std::string(id) == "visit_sun" ? 1 : 0) << id;
  }
  p.frames(1);
  EXPECT_TRUE(drawn(p, "CERTIFICATE"));
  EXPECT_TRUE(drawn(p, "Level 1: First flights"));
  EXPECT_FALSE(take_picture_request(p.w()));
  certificate& c = p.one<certificate>();
  tap_row(p, c.save_row());
  EXPECT_TRUE(take_picture_request(p.w()));
  EXPECT_FALSE(take_picture_request(p.w()));  // once per press
  certificate_saved(p.w(), "Saved as x.png");
  p.frames(1);
  EXPECT_TRUE(drawn(p, "Saved as x.png"));
  // A press no window takes (as in the browser) is answered on the card.
  tap_row(p, c.save_row());
  p.frames(30);
  EXPECT_FALSE(take_picture_request(p.w()));
  EXPECT_TRUE(drawn(p, "cannot save pictures"));
  tap_row(p, c.close_row());
  EXPECT_EQ(p.count<certificate>(), 0);
}

TEST(mission_card, a_certificate_draws_one_star_for_each_star_won_and_no_more) {
  // Three stars drawn on every certificate read as three earned, whatever was won.
  struct row {
    const char* stars_file;
    const char* drawn_row;
    const char* count;
  };
  for (const row& r : {row{"{\"red_spot\":2,\"stop_time\":1}", "* * *", "3 of 8 stars"},
                       row{"{\"red_spot\":1}", "*", "1 of 8 stars"},
                       row{"{\"red_spot\":2,\"stop_time\":2,\"moon_fact\":2,\"visit_sun\":2}",
                           "* * * * * * * *", "8 of 8 stars"}}) {
    mission_play p;
    std::ofstream(p.os.join(p.data.path, "stars.txt"), std::ios::binary) << r.stars_file;
    p.explore();
    p.w().create<certificate>(0, 0).level = 0;
    p.frames(1);
    EXPECT_TRUE(drawn(p, r.count)) << r.stars_file;
    bool row_drawn = false, other_rows = false;
    for (const draw_call& c : p.gfx.calls()) {
      if (c.op != draw_op::text || c.text.empty() ||
          c.text.find_first_not_of("* ") != std::string::npos)
        continue;
      if (c.text == r.drawn_row)
        row_drawn = true;
      else if (c.text.size() > 2)
        other_rows = true;
    }
    EXPECT_TRUE(row_drawn) << r.stars_file;
    EXPECT_FALSE(other_rows) << r.stars_file << ": a star row other than the stars won";
  }
}

}  // namespace
}  // namespace sc
