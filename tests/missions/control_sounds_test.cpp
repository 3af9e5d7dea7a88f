// Every control a child can touch answers with a sound: a child who cannot read yet hears that
// the tap was taken. A mission's moments have their own sounds, a wrong answer a gentle one, and
// a mission is read aloud from its goal to its verdict, from recordings that ship with the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/sounds.hpp"
#include "guide/body_row.hpp"
#include "guide/help_card.hpp"
#include "guide/settings_card.hpp"
#include "guide/settings_rows.hpp"
#include "guide/time_halt.hpp"
#include "mission_play.hpp"
#include "missions/certificate.hpp"
#include "missions/mission_speech.hpp"
#include "platform/reading_name.hpp"

namespace sc {
namespace {

using testing::mission_play;

// Counts exact matches in the list of sounds the game has played. The list keeps growing until a
// test clears it, so a count of 1 means one sound since the last clear.
int heard(const mission_play& p, std::string_view sound) {
  return int(std::count(p.os.sounds.begin(), p.os.sounds.end(), std::string(sound)));
}

// Taps at the entity's own position, so a test still hits the control after it has been moved on
// the screen.
template <class T>
void tap_entity(mission_play& p) {
  T& e = p.one<T>();
  p.tap(e.x, e.y);
}

// For places on a card that are plain rectangles and not entities of their own, such as a tab or
// an answer row; the tap lands in the middle.
void tap_area(mission_play& p, const area& a) {
  p.tap((a.left + a.right) / 2, (a.top + a.bottom) / 2);
}

TEST(control_sounds, every_helper_control_clicks_when_tapped) {
  struct row {
    const char* control;
    bool in_space;
    // before brings the game to where the control exists, and tap is the touch being tested.
    // Sounds made by before are not counted.
    std::function<void(mission_play&)> before, tap;
    std::string_view also;  // a second sound the tap makes, if any
  };
  // These openers serve twice: as the tap under test in one row and as the preparation in another.
  const auto open_settings = [](mission_play& p) { tap_entity<button_settings>(p); };
  const auto open_help = [](mission_play& p) { tap_entity<button_help>(p); };
  const auto open_board = [](mission_play& p) {
    const mission_layout& l = mission_layout_for(p.w());
    p.tap(l.button_x, l.button_y);
  };
  const auto none = [](mission_play&) {};
  const row rows[] = {
      {"? on the start screen", false, none, open_help, {}},
      {"a tap on the help card", false, open_help, [](mission_play& p) { p.tap(640, 400); }, {}},
      {"the gear", false, none, open_settings, {}},
      {"a settings row",
       false,
       open_settings,
       [](mission_play& p) {
         const settings_row_place& at = settings_row_places().front();
         p.tap((at.box.left + at.box.right) / 2, (at.box.top + at.box.bottom) / 2);
       },
       {}},
      {"MISSIONS", false, none, open_board, {}},
      {"a level tab",
       false,
       open_board,
       [](mission_play& p) { tap_area(p, p.one<mission_board>().tab(1)); },
       {}},
      {"the halt button", true, none, [](mission_play& p) { tap_entity<button_time_halt>(p); },
       sounds::time_halt},
      {"+ at the end of the planet row",
       true,
       none,
       [](mission_play& p) { tap_entity<button_more_bodies>(p); },
       {}},
  };
  for (const row& r : rows) {
    // A new game for each row, so that a card opened by one control cannot cover the next.
    mission_play p("{\"hints_seen\":1}");
    if (r.in_space) {
      p.explore();
    } else {
      p.start();
      p.frames(2);
    }
    r.before(p);
    // The preparation clicks too: opening the settings for "a settings row" is itself a tap on the
    // gear. Without this clear the count below would be 2.
    p.os.sounds.clear();
    r.tap(p);
    // Exactly one click, so a control that stays silent fails and so does one that clicks twice.
    EXPECT_EQ(heard(p, sounds::button_press), 1) << r.control;
    if (!r.also.empty()) {
      EXPECT_EQ(heard(p, r.also), 1) << r.control;
    }
  }
}

// The same button is tapped twice with no clear between. That is fine because the two checks count
// different sounds: the halt first, then the tone for running again.
TEST(control_sounds, halting_and_restarting_time_from_the_button_sound_as_the_keys_do) {
  mission_play p("{\"hints_seen\":1}");
  p.explore();
  p.os.sounds.clear();
  tap_entity<button_time_halt>(p);
  EXPECT_EQ(heard(p, sounds::time_halt), 1);
  tap_entity<button_time_halt>(p);
  EXPECT_EQ(heard(p, sounds::time_faster[0]), 1) << "time starts again with the first tier's tone";
}

TEST(control_sounds, a_mission_sounds_its_goal_met_and_each_answer) {
  for (const bool right : {true, false}) {
    mission_play p("{\"hints_seen\":1}");
    p.explore();
    p.choose("red_spot");
    const int m = p.index_of("red_spot");
    // -1 means that no mission is running. The card is then put up by hand, which spares the test
    // from flying the mission.
    desk(p.w()).active = -1;
    // Cleared before the card is made, so the sound counts whether it comes from show or from the
    // first frame.
    p.os.sounds.clear();
    p.w().create<mission_card>(0, 0).show(m);
    p.frames(1);
    EXPECT_EQ(heard(p, sounds::mission_done), 1);
    p.tap(600, 300);  // on to the question
    const struct mission& ms = desk(p.w()).book.missions[static_cast<std::size_t>(m)];
    p.os.sounds.clear();
    // The next answer round the three is a wrong one: with right at 1 it taps 2, with right at 2
    // it taps 0.
    tap_area(p, p.one<mission_card>().answer_row(right ? ms.right : (ms.right + 1) % 3));
    EXPECT_EQ(heard(p, sounds::answer_right), right ? 1 : 0);
    EXPECT_EQ(heard(p, sounds::answer_wrong), right ? 0 : 1);
  }
}

TEST(control_sounds, every_mission_is_read_aloud_from_its_goal_to_its_verdict) {
  mission_play probe("{\"hints_seen\":1}");
  probe.start();
  const std::size_t missions = desk(probe.w()).book.missions.size();
  // With an empty book the loop below would run no times and the test would pass without checking
  // a thing.
  ASSERT_GT(missions, 0u);
  for (std::size_t i = 0; i < missions; ++i) {
    mission_play p("{\"hints_seen\":1}");
    p.explore();
    const struct mission m = desk(p.w()).book.missions[i];
    // Cleared before choose, unlike in the test above, because the goal is read when the mission
    // is chosen and must be first in the list.
    p.os.sounds.clear();
    p.choose(m.id);
    const int index = p.index_of(m.id);
    desk(p.w()).active = -1;
    p.w().create<mission_card>(0, 0).show(index);
    p.frames(1);
    p.tap(600, 300);
    const int wrong = (m.right + 1) % 3;
    tap_area(p, p.one<mission_card>().answer_row(wrong));
    // Recordings are listed as "read " and a file name, among the clicks and other sounds. Only
    // those entries are kept, with the five characters of the prefix cut off.
    std::vector<std::string> read;
    for (const std::string& s : p.os.sounds)
      if (s.starts_with("read ")) read.push_back(s.substr(5));
    // Compared as a whole list, so a reading that is missing, repeated, extra or out of order
    // fails.
    const std::vector<std::string> expected = {
        reading_file(spoken_goal(m)), reading_file(spoken_done(m)),
        reading_file(spoken_question(m)), reading_file(spoken_verdict(m, wrong))};
    EXPECT_EQ(read, expected) << m.id;
    // Each of them, and the right answer's verdict, is recorded in the built content.
    for (const std::string& text : spoken_texts(m))
      EXPECT_TRUE(p.os.file_exists(std::string(SC_CONTENT_DIR) + "/" + reading_file(text)))
          << m.id << ": no recording of \"" << text << '"';
  }
}

}  // namespace
}  // namespace sc
