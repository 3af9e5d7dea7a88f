// The class's set by link: its own level after the others, kept for the next run and replaced
// by a new one, stars under the set's own keys, a damaged link loading nothing, bad lines
// named on the board, the result card's code and "New pupil".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "classroom/result_code.hpp"
#include "classroom/set_link.hpp"
#include "game/language_choice.hpp"
#include "mission_play.hpp"
#include "missions/certificate.hpp"
#include "missions/class_set.hpp"
#include "text/languages.hpp"

namespace sc {
namespace {

// The files of one run's settings folder into another's, as the next run finds them. File by
// file: a recursive copy of a folder named with its trailing separator fails under wine.
void copy_files(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::path(from)))
    if (e.is_regular_file())
      fs::copy_file(e.path(), fs::path(to) / e.path().filename(),
                    fs::copy_options::overwrite_existing);
}

using testing::mission_play;

const std::string k_set =
    "level Our class trip\n"
    "mission halt\n"
    "name Stop the clock\n"
    "goal Halt time\n"
    "check time_stopped\n"
    "done Time stands still.\n"
    "question What stops time here?\n"
    "wrong The Sun\n"
    "right The halt button\n"
    "wrong Mars\n"
    "why The halt button stops the clock.\n"
    "mission again\n"
    "name Stop it once more\n"
    "goal Halt time again\n"
    "check time_stopped\n"
    "done Still.\n"
    "question Is it stopped?\n"
    "right Yes\n"
    "wrong No\n"
    "wrong Maybe\n"
    "why It is.\n";

std::string link_of(const std::string& text) {
  return "https://school.example/solar/#set=" + set_link_value(text);
}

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

void tap_row(mission_play& p, const area& a) {
  p.tap((a.left + a.right) / 2, (a.top + a.bottom) / 2);
}

std::string key_of(const std::string& text, const std::string& id) {
  return class_mission_key(set_id_text(set_id(text)), id);
}

TEST(class_set, a_link_adds_its_own_level_kept_for_the_next_run_and_replaced_by_a_new_one) {
  mission_play p;
  p.os.set_class_link(link_of(k_set));
  p.start();
  const mission_desk& d = desk(p.w());
  ASSERT_EQ(d.book.levels.size(), 4u);
  EXPECT_EQ(d.class_level, 3);
  EXPECT_EQ(d.book.levels[3].title, "Our class trip");
  EXPECT_TRUE(d.notice.empty()) << d.notice;
  EXPECT_EQ(read(p.os.join(p.data.path, k_class_file)), k_set);
  const int halt = p.index_of(key_of(k_set, "halt"));
  award_stars(p.w(), halt, k_star_done);

  // The next run has no link: the kept set comes back with its stars.
  mission_play again;
  copy_files(p.data.path, again.data.path);
  again.start();
  EXPECT_EQ(desk(again.w()).class_level, 3);
  EXPECT_EQ(desk(again.w()).stars_of(again.index_of(key_of(k_set, "halt"))), k_star_done);

  // Another set replaces it; its missions' stars start afresh though an id is the same.
  const std::string other = "level Another\n" + k_set.substr(k_set.find("mission halt"));
  mission_play next;
  copy_files(p.data.path, next.data.path);
  next.os.set_class_link(link_of(other));
  next.start();
  EXPECT_EQ(desk(next.w()).book.levels[3].title, "Another");
  EXPECT_EQ(desk(next.w()).stars_of(next.index_of(key_of(other, "halt"))), 0);
  EXPECT_EQ(read(next.os.join(next.data.path, k_class_file)), other);
}

TEST(class_set, a_link_that_cannot_be_read_loads_nothing_and_the_board_says_why) {
  std::string damaged = link_of(k_set);
  damaged[damaged.size() - 8] = damaged[damaged.size() - 8] == 'x' ? 'y' : 'x';
  std::string bad_line = k_set;
  bad_line.replace(bad_line.find("check time_stopped"), 18, "check near Mras 8");
  struct link_case {
    std::string link;
    std::size_t levels;
    std::string says;
  } cases[] = {
      {damaged, 3, "This link is damaged. Ask for the link again."},
      {"#set=" + link_of(k_set).substr(34) + "%", 3,
       "This link is damaged. Ask for the link again."},
      {link_of(bad_line), 4, "Some lines of this set could not be used: 5."},
  };
  for (const link_case& c : cases) {
    mission_play p;
    p.os.set_class_link(c.link);
    p.start();
    p.frames(2);
    EXPECT_EQ(desk(p.w()).book.levels.size(), c.levels) << c.says;
    EXPECT_EQ(desk(p.w()).notice, c.says);
    const mission_layout& l = mission_layout_for(p.w());
    p.tap(l.button_x, l.button_y);
    p.frames(1);
    EXPECT_TRUE(drawn(p, c.says)) << c.says;
  }
  // With a bad line, the good mission still plays.
  mission_play p;
  p.os.set_class_link(link_of(bad_line));
  p.start();
  EXPECT_EQ(desk(p.w()).book.levels[3].missions.size(), 1u);
  EXPECT_EQ(p.index_of(key_of(bad_line, "again")), desk(p.w()).book.levels[3].missions[0]);
}

TEST(class_set, a_link_sets_the_school_settings_and_one_of_settings_alone_keeps_the_set) {
  mission_play p;
  p.os.set_class_link(link_of(k_set) + "&ufo=0&easy=1");
  p.start();
  EXPECT_FALSE(p.gs().guide.ufo_hunt);
  EXPECT_TRUE(p.gs().guide.easy_reading);
  EXPECT_NE(read(p.os.join(p.data.path, "guide.txt")).find("easy"), std::string::npos);

  mission_play next;
  copy_files(p.data.path, next.data.path);
  next.os.set_class_link("https://school.example/solar/#ufo=1&easy=yes");
  next.start();
  EXPECT_TRUE(next.gs().guide.ufo_hunt);
  EXPECT_TRUE(next.gs().guide.easy_reading);  // "yes" is not a setting's value: kept as it was
  EXPECT_EQ(desk(next.w()).class_level, 3);   // the kept set
  EXPECT_TRUE(desk(next.w()).notice.empty()) << desk(next.w()).notice;
}

TEST(class_set, a_link_sets_the_language_and_real_motions_once_a_run) {
  mission_play p;
  p.os.set_class_link(link_of(k_set) + "&lang=es&real=1");
  p.start();
  EXPECT_EQ(current_language().code, "es");
  EXPECT_EQ(read(p.os.join(p.data.path, "language.txt")), "es\n") << "kept as the card keeps it";
  EXPECT_EQ(desk(p.w()).language, "es") << "the missions were read in the link's language";
  EXPECT_TRUE(p.gs().guide.real_motions);

  // The child changes both; reading the missions again in the new language must not bring
  // back what the link said, nor lose the set.
  p.gs().guide.real_motions = false;
  switch_language(p.w(), english());
  open_mission_board(p.w());
  p.frames(1);
  EXPECT_EQ(desk(p.w()).language, "en");
  EXPECT_EQ(current_language().code, "en");
  EXPECT_FALSE(p.gs().guide.real_motions);
  EXPECT_EQ(desk(p.w()).class_level, 3);
  EXPECT_EQ(desk(p.w()).book.levels[3].title, "Our class trip");

  mission_play odd;
  odd.os.set_class_link(link_of(k_set) + "&lang=xx-YY");
  odd.start();
  EXPECT_EQ(current_language().code, "en");
  const auto said = std::find_if(odd.console.begin(), odd.console.end(), [](const std::string& l) {
    return l.find("lang xx-YY is not one of the game's languages") != std::string::npos;
  });
  EXPECT_NE(said, odd.console.end());
  EXPECT_EQ(desk(odd.w()).class_level, 3) << "the set itself still loads";
}

TEST(class_set, the_result_card_holds_each_first_answer_and_new_pupil_clears_them) {
  mission_play p;
  p.os.set_class_link(link_of(k_set));
  p.start();
  p.frames(2);
  // The board opens on the set that has just come.
  const mission_layout& l = mission_layout_for(p.w());
  p.tap(l.button_x, l.button_y);
  ASSERT_EQ(p.count<mission_board>(), 1);
  EXPECT_EQ(p.one<mission_board>().level, 3);
  tap_row(p, p.one<mission_board>().close_row());
  for (const char* id : {"halt", "again"}) {
    p.choose(key_of(k_set, id));
    p.key(key::num0);  // halts time: the check is met
    ASSERT_TRUE(p.until_done(60, nullptr)) << id;
    ASSERT_EQ(p.count<mission_card>(), 1) << id;
    p.tap(600, 300);
    // The first mission's first answer is wrong, then right on a second go.
    tap_row(p, p.one<mission_card>().answer_row(0));
    if (std::string(id) == "halt") {
      tap_row(p, p.one<mission_card>().bottom_row());
      p.key(key::num0);
      p.choose(key_of(k_set, id));
      p.key(key::num0);
      ASSERT_TRUE(p.until_done(60, nullptr));
      p.tap(600, 300);
      tap_row(p, p.one<mission_card>().answer_row(1));
    }
    tap_row(p, p.one<mission_card>().bottom_row());
    p.key(key::num0);
  }
  ASSERT_EQ(p.count<certificate>(), 1);
  p.frames(1);
  const std::string code = class_result_code(p.w());
  EXPECT_TRUE(drawn(p, code)) << code;
  EXPECT_TRUE(drawn(p, "right first time"));
  // Kept apart from the game's own stars, which only ever grow.
  const std::string kept = read(p.os.join(p.data.path, k_class_results_file));
  EXPECT_NE(kept.find("\"first." + key_of(k_set, "again") + "\":1"), std::string::npos) << kept;
  EXPECT_EQ(read(p.os.join(p.data.path, "stars.txt")).find("set-"), std::string::npos);
  const auto r = read_result_code(code);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->set, set_id(k_set));
  EXPECT_EQ(r->marks,
            (std::vector<result_mark>{result_mark::right_later, result_mark::right_first}));
  tap_row(p, p.one<certificate>().close_row());

  // "New pupil" asks once more, then clears the set's stars, and only the set's.
  const int shipped = p.index_of("red_spot");
  award_stars(p.w(), shipped, k_star_done);
  const mission_layout& solar = mission_layout_for(p.w());
  p.tap(solar.button_x, solar.button_y);
  mission_board& b = p.one<mission_board>();
  const area tab = b.tab(3);
  p.tap((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  tap_row(p, b.pupil_row());
  EXPECT_EQ(desk(p.w()).stars_of(p.index_of(key_of(k_set, "halt"))), k_star_answer);
  tap_row(p, b.pupil_row());
  EXPECT_EQ(desk(p.w()).stars_of(p.index_of(key_of(k_set, "halt"))), 0);
  EXPECT_EQ(desk(p.w()).stars_of(shipped), k_star_done);
  const auto cleared = read_result_code(class_result_code(p.w()));
  ASSERT_TRUE(cleared);
  EXPECT_EQ(cleared->marks,
            (std::vector<result_mark>{result_mark::not_done, result_mark::not_done}));
  EXPECT_EQ(read(p.os.join(p.data.path, "stars.txt")).find("set-"), std::string::npos);
  EXPECT_EQ(read(p.os.join(p.data.path, k_class_results_file)), "{}");
}

}  // namespace
}  // namespace sc
