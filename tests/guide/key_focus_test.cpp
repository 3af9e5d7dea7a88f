// Play without a pointer: Tab and Shift+Tab walk a ring over the controls in reading order,
// only a card's while one is open; Space presses the control in the ring as a finger would
// and holds it while held; each control the ring reaches is named for a screen reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation/input_script.hpp"
#include "guide/key_focus.hpp"
#include "guide/settings_card.hpp"
#include "guide_session.hpp"
#include "missions/mission_card.hpp"
#include "ship/player.hpp"
#include "ui/button_parent.hpp"

namespace sc {
namespace {

using testing::guide_session;

void press_key(guide_session& g, key k, int hold = 1) {
  g.s->input.key_down(k);
  g.frames(hold);
  g.s->input.key_up(k);
  g.frames(1);
}

void tab(guide_session& g, int times = 1) {
  for (int i = 0; i < times; ++i) press_key(g, key::tab);
}

void back_tab(guide_session& g) {
  g.s->input.key_down(key::shift);
  press_key(g, key::tab);
  g.s->input.key_up(key::shift);
  g.frames(1);
}

std::string last_name(const guide_session& g) {
  return g.os.focus_names.empty() ? "(none)" : g.os.focus_names.back();
}

// Tabs until the ring names `name`, at most once round the controls.
void tab_to(guide_session& g, const std::string& name) {
  for (std::size_t i = 0; i < key_focus::k_room && last_name(g) != name; ++i) tab(g);
  ASSERT_EQ(last_name(g), name);
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += "[" + x + "] ";
  return s;
}

TEST(key_focus, tab_walks_the_start_screen_in_reading_order_and_shift_tab_walks_back) {
  guide_session g;
  g.start();
  g.frames(2);
  EXPECT_TRUE(g.os.focus_names.empty()) << "no ring before the first Tab";
  tab(g, 7);
  const std::vector<std::string> order(g.os.focus_names.begin(), g.os.focus_names.end());
  // The top row left to right, then the buttons down the middle, then round again.
  const std::vector<std::string> want = {"MISSIONS",     "SETTINGS",       "Help",       "EXPLORE",
                                         "Starfield ON", "Change Cockpit", "ENABLE UFOs"};
  EXPECT_EQ(order, want) << joined(order);
  tab(g);
  EXPECT_EQ(last_name(g), "MISSIONS") << "after the last, the first";
  back_tab(g);
  EXPECT_EQ(last_name(g), "ENABLE UFOs");
  back_tab(g);
  EXPECT_EQ(last_name(g), "Change Cockpit");
  // A press of the player's own pointer takes the ring away; the next Tab brings it back.
  g.tap(20, 400);
  EXPECT_EQ(last_name(g), "");
  EXPECT_EQ(g.one<key_focus>().shown, 0);
  tab(g);
  EXPECT_EQ(last_name(g), "Change Cockpit");
}

TEST(key_focus, space_presses_the_control_in_the_ring_like_a_tap) {
  guide_session g;
  g.start();
  g.frames(2);
  tab_to(g, "EXPLORE");
  press_key(g, key::space);
  g.frames(2);
  EXPECT_EQ(g.w().screen().name, k_rm_solar_system);
}

TEST(key_focus, an_open_card_has_the_ring_to_itself_until_it_closes) {
  guide_session g;
  g.start();
  g.frames(2);
  tab_to(g, "SETTINGS");
  press_key(g, key::space);
  ASSERT_EQ(g.count<settings_card>(), 1);
  EXPECT_EQ(last_name(g), "Names: OFF") << "the ring moves onto the card";
  const std::size_t before = g.os.focus_names.size();
  tab(g, 30);
  for (std::size_t i = before; i < g.os.focus_names.size(); ++i) {
    const std::string& n = g.os.focus_names[i];
    EXPECT_TRUE(n != "EXPLORE" && n != "MISSIONS" && n != "Help") << n << " is under the card";
  }
  tab_to(g, "Names: OFF");
  press_key(g, key::space);
  EXPECT_TRUE(g.gs().guide.names);
  EXPECT_EQ(last_name(g), "Names: ON") << "the new value is said";
  // The volume offers each of its steps; the third sets the third.
  tab_to(g, "Volume: 3");
  press_key(g, key::space);
  EXPECT_NEAR(g.os.sound_switches().master, 0.6, 1e-9);
  tab_to(g, "Close");
  press_key(g, key::space);
  EXPECT_EQ(g.count<settings_card>(), 0);
  tab_to(g, "EXPLORE");
}

// The same hold by a finger and by Space flies the ship the same way, frame for frame.
TEST(key_focus, space_held_on_a_planet_holds_its_autopilot_as_a_finger_would) {
  guide_session keys, finger;
  for (guide_session* g : {&keys, &finger}) {
    g->explore();
    g->dismiss_hints();
  }
  tab_to(keys, "Mars");
  button_parent* mars = nullptr;
  keys.w().each<button_parent>([&](button_parent& b) {
    if (b.planet_name == "Mars") mars = &b;
  });
  ASSERT_NE(mars, nullptr);
  // Both sessions ran the same frames apart from the Tabs; the finger waits as long.
  finger.frames(static_cast<int>(keys.w().frame() - finger.w().frame()));
  keys.s->input.key_down(key::space);
  finger.s->input.pointer_down(0, mars->x, mars->y);
  for (int f = 0; f < 40; ++f) {
    keys.frames(1);
    finger.frames(1);
    EXPECT_EQ(mars->pressed, 1) << "held while Space is, frame " << f;
  }
  const player &a = keys.one<player>(), &b = finger.one<player>();
  EXPECT_GT(std::hypot(a.x - a.xstart, a.y - a.ystart), 20) << "the autopilot flew the ship";
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.direction, b.direction);
  keys.s->input.key_up(key::space);
  keys.frames(1);
  EXPECT_EQ(mars->pressed, 0) << "let go with Space";
}

// The example a child without a mouse would play: the board, the mission, its question, with
// Tab and Space alone.
TEST(key_focus, a_keyboard_alone_wins_a_mission_and_answers_its_question) {
  std::ifstream in(std::string(SC_GUIDE_EXAMPLES) + "/keyboard_mission.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  const auto script = input_script::parse(text.str(), error);
  ASSERT_TRUE(script.has_value()) << error;
  for (const script_event& e : script->events)
    ASSERT_TRUE(e.op == script_op::key_down || e.op == script_op::key_up)
        << "frame " << e.frame << " is not a key";
  guide_session g("{\"hints_seen\":1}");
  g.start();
  std::size_t next = 0;
  double chosen = -1;
  for (long f = 0; f < 400; ++f) {
    g.s->input.begin_frame();
    while (next < script->events.size() && script->events[next].frame <= f)
      apply_script_event(*g.s, script->events[next++], &g.os);
    g.s->run_frame();
    if (const mission_card* c = g.w().find<mission_card>()) chosen = c->chosen;
  }
  const std::vector<std::string>& said = g.os.focus_names;
  for (const char* name : {"MISSIONS", "The Great Red Spot", "Jupiter", "Next: a question"})
    EXPECT_NE(std::find(said.begin(), said.end(), name), said.end())
        << name << ": " << joined(said);
  EXPECT_EQ(chosen, 0) << "answered with the ring's first answer";
  // A star for the mission and one for the right answer, kept as the pointer's would be.
  std::ifstream stars(g.os.join(g.data.path, "stars.txt"));
  std::string line;
  std::getline(stars, line);
  EXPECT_EQ(line, "{\"red_spot\":2.0}");
}

TEST(key_focus, with_the_helpers_off_tab_and_space_do_nothing) {
  guide_session g("{\"helpers\":0}");
  g.start();
  g.frames(2);
  EXPECT_EQ(g.count<key_focus>(), 0);
  tab(g, 3);
  press_key(g, key::space);
  EXPECT_TRUE(g.os.focus_names.empty());
  EXPECT_EQ(g.w().screen().name, k_rm_start);
}

}  // namespace
}  // namespace sc
