// The UFO icon: the score it shows, and the mission briefing it opens in a message box that
// leaves the game running and closes on a press over its panel.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <string>

#include "game/game_state.hpp"
#include "test_world.hpp"
#include "ufo/message_box.hpp"
#include "ufo/ufo_icon.hpp"

namespace sc::testing {
namespace {

constexpr double k_icon_x = 70, k_icon_y = 60;

std::vector<screen_def> icon_screen() {
  screen_def s{"rm_test", 1280, 800, 30, {}};
  s.entries.push_back({&make_entity<ufo_icon>, k_icon_x, k_icon_y, {1, 1, -100}});
  return {s};
}

struct icon_world : test_world {
  icon_world() : test_world(icon_screen()) { gfx.set_per_frame(true); }
  void tap(double x, double y) {
    press(0, x, y);
    frames(1);
    release(0);
    frames(1);
  }
  std::vector<const draw_call*> gui_calls() const {
    std::vector<const draw_call*> out;
    for (const draw_call& c : gfx.calls())
      if (c.pass == render_pass::gui) out.push_back(&c);
    return out;
  }
};

TEST(ufo_icon, shows_nothing_while_disabled_and_the_score_from_one) {
  struct score_case {
    double enable, count;
    bool image;
    std::string text;
  };
  const score_case cases[] = {
      {0, 5, false, ""}, {1, 0, true, ""}, {1, 1, true, "1"}, {1, 12, true, "12"}};
  for (const score_case& c : cases) {
    icon_world t;
    t.gs.enable_ufos = c.enable;
    t.gs.ufo_count = c.count;
    t.gfx.set_colour(colours::yellow);
    t.frames(1);
    const auto calls = t.gui_calls();
    ASSERT_EQ(calls.size(), (c.image ? 1u : 0u) + (c.text.empty() ? 0u : 1u)) << c.count;
    if (c.image) {
      EXPECT_EQ(calls[0]->op, draw_op::image);
      EXPECT_EQ(calls[0]->texture, "spr_ufo_icon");
      EXPECT_EQ(calls[0]->frame, 0);
      EXPECT_EQ(calls[0]->a.x, k_icon_x);
      EXPECT_EQ(calls[0]->a.y, k_icon_y);
      EXPECT_FALSE(calls[0]->state.lighting);
    }
    if (!c.text.empty()) {
      const draw_call& txt = *calls[1];
      EXPECT_EQ(txt.text, c.text);
      EXPECT_EQ(txt.state.colour, colours::black);
      EXPECT_EQ(txt.state.alpha, 1);
      EXPECT_EQ(txt.state.text_halign, halign::center);
      EXPECT_EQ(txt.state.text_valign, valign::middle);
      EXPECT_EQ(txt.a.x, k_icon_x);
    }
    // Lighting back on; the centred alignment stays for whoever draws next.
    EXPECT_TRUE(t.gfx.state().lighting);
    EXPECT_EQ(t.gfx.state().text_halign, halign::center);
    EXPECT_EQ(t.gfx.state().text_valign, valign::middle);
  }
}

// A hand-edited score must stay within the 96-pixel icon: six characters at full size.
TEST(ufo_icon, a_huge_score_stays_within_the_icon) {
  struct row {
    double count;
    std::string text;
    double scale;
  };
  const row rows[] = {{999999, "999999", 1},       {1000000, "999999+", 6.0 / 7},
                      {1e308, "999999+", 6.0 / 7}, {1.0 / 0.0, "999999+", 6.0 / 7},
                      {12.5, "12.50", 1},          {12345.5, "12345.50", 6.0 / 8}};
  for (const row& r : rows) {
    const ufo_score_label l = ufo_score_text(r.count);
    EXPECT_EQ(l.text, r.text) << r.count;
    EXPECT_DOUBLE_EQ(l.scale, r.scale) << r.count;
  }
  icon_world t;
  t.gs.enable_ufos = 1;
  t.gs.ufo_count = 1e308;
  t.frames(1);
  const auto calls = t.gui_calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1]->text, "999999+");
  EXPECT_DOUBLE_EQ(calls[1]->xscale, 6.0 / 7) << "drawn at the scale that fits";
  EXPECT_DOUBLE_EQ(calls[1]->yscale, 6.0 / 7);
}

TEST(ufo_icon, press_opens_the_briefing_even_while_disabled) {
  icon_world t;
  t.gs.enable_ufos = 0;
  t.tap(k_icon_x + 20, k_icon_y + 10);
  ASSERT_EQ(t.os.async_messages.size(), 1u);
  EXPECT_EQ(t.os.async_messages[0].rfind("URGENT MESSAGE FROM MISSION CONTROL", 0), 0u);
  EXPECT_NE(t.os.async_messages[0].find("OPERATION H.E.A.L."), std::string::npos);
  const message_box* box = t.w.find<message_box>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, t.os.async_messages[0]);
  // The box draws its text on the GUI layer while the game runs on.
  bool drawn = false;
  for (const draw_call* c : t.gui_calls())
    if (c->op == draw_op::text && c->text == box->text) drawn = true;
  EXPECT_TRUE(drawn);

  // While open the box owns the pointer: the icon beneath it takes no press.
  t.tap(k_icon_x, k_icon_y);
  EXPECT_EQ(t.os.async_messages.size(), 1u);
  EXPECT_EQ(t.w.count<message_box>(), 1);
  // Shown again by the game while open: told to the platform again, still one box to close.
  show_message_box(t.w, box->text);
  EXPECT_EQ(t.os.async_messages.size(), 2u);
  EXPECT_EQ(t.w.count<message_box>(), 1);
}

TEST(ufo_icon, missing_or_hostile_briefing_falls_back_to_a_short_text) {
  // Missing, a FIFO (would block a plain read for ever) and a device (endless bytes); the last
  // two are POSIX's to plant.
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
  for (const char* kind : {"missing"}) {
#else
  for (const char* kind : {"missing", "fifo", "device"}) {
#endif
    temp_dir dir;
    std::filesystem::create_directory(dir.path + "text");
    const std::string path = dir.path + "text/briefing.txt";
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    if (std::string(kind) == "fifo") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else if (std::string(kind) == "device") {
      ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
    }
#endif
    icon_world t;
    t.os.set_content_dir(dir.path);
    t.console.clear();
    t.tap(k_icon_x, k_icon_y);
    ASSERT_EQ(t.os.async_messages.size(), 1u) << kind;
    EXPECT_NE(t.os.async_messages[0].find("OPERATION H.E.A.L."), std::string::npos);
    ASSERT_GE(t.console.size(), 1u) << kind;
    EXPECT_EQ(t.console[0].rfind("mission briefing: cannot read " + path, 0), 0u) << t.console[0];
  }
}

TEST(message_box, closes_on_a_press_over_its_panel_only) {
  struct press_case {
    double gui_h;  // GUI layer height (the screen is 800 high)
    double x, y;
    bool closes;
  };
  const press_case cases[] = {
      {800, 640, 400, true},   // centre
      {800, 1080, 200, true},  // the close button, top right of the panel
      {800, 100, 700, false},  // outside
      {752, 640, 650, true},   // near the bottom edge, as the 752-high layer maps onto 800
      {752, 640, 662, false},  // just below it
  };
  for (const press_case& c : cases) {
    icon_world t;
    t.gfx.set_gui_size(1280, c.gui_h);
    show_message_box(t.w, "HELLO");
    t.tap(c.x, c.y);
    EXPECT_EQ(t.w.count<message_box>() == 0, c.closes) << c.x << ", " << c.y;
  }
}

}  // namespace
}  // namespace sc::testing
