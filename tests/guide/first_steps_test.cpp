// First steps and the help card: the hints come in turn on the first visit, each staying until
// done or tapped away and waiting under a card or a box, worded for the input in use; later
// visits show none until the help card asks for them again.
#include <gtest/gtest.h>

#include "guide/first_steps.hpp"
#include "guide/help_card.hpp"
#include "guide_session.hpp"
#include "ufo/message_box.hpp"

namespace sc {
namespace {

using testing::guide_session;

constexpr double k_mercury_x = 455, k_planet_row_y = 752;
constexpr double k_info_x = 1190, k_info_y = 695;

bool drawn(guide_session& g, const std::string& text) {
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::text && c.text == text) return true;
  return false;
}

TEST(first_steps, each_hint_goes_when_the_player_does_what_it_says) {
  guide_session g;
  g.explore();
  g.frames(1);
  EXPECT_TRUE(drawn(g, "Drag here to fly"));

  // Flying by the joystick: a drag up from its rest centre.
  g.s->input.pointer_down(0, 175, 625);
  g.frames(2);
  g.s->input.pointer_move(0, 175, 560);
  g.frames(20);
  g.s->input.pointer_up(0);
  g.frames(1);
  EXPECT_EQ(g.one<first_steps>().hint, 1);
  EXPECT_TRUE(drawn(g, "Tap a planet to fly there, + for more"));

  g.s->input.pointer_down(0, k_mercury_x, k_planet_row_y);
  g.frames(3);
  g.s->input.pointer_up(0);
  g.frames(1);
  EXPECT_EQ(g.one<first_steps>().hint, 2);
  EXPECT_TRUE(drawn(g, "Tap the i to learn a fact >"));
  EXPECT_FALSE(g.gs().guide.hints_seen);

  g.tap(k_info_x, k_info_y);
  EXPECT_EQ(g.one<first_steps>().hint, 3);
  EXPECT_FALSE(drawn(g, "Tap the i to learn a fact >"));
  EXPECT_TRUE(g.gs().guide.hints_seen);
  EXPECT_NE(g.read_guide().find("\"hints_seen\":1"), std::string::npos);
}

TEST(first_steps, an_ignored_hint_stays_until_tapped_away) {
  guide_session g;
  g.explore();
  for (int n = 0; n < k_hint_count; ++n) {
    EXPECT_EQ(g.one<first_steps>().hint, n);
    g.frames(600);
    EXPECT_EQ(g.one<first_steps>().hint, n) << "still shown after twenty seconds";
    EXPECT_TRUE(drawn(g, "x")) << "the mark that says a tap puts it away";
    const entity::box b = g.one<first_steps>().panel();
    g.tap((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  }
  EXPECT_EQ(g.one<first_steps>().hint, k_hint_count);
  EXPECT_TRUE(g.gs().guide.hints_seen);
}

// Every hint's panel lies on the screen and off every control a finger might be aiming at.
TEST(first_steps, each_hint_panel_keeps_off_the_controls) {
  guide_session g;
  g.explore();
  for (int n = 0; n < k_hint_count; ++n) {
    const entity::box p = g.one<first_steps>().panel();
    EXPECT_GE(p.left, 0);
    EXPECT_LE(p.right, 1280);
    g.w().each<entity>([&](entity& e) {
      entity::box b;
      // Overlays only: the bodies' boxes are in world units.
      if (!e.visible || e.depth >= 0 || &e == &g.one<first_steps>() || !e.bbox(b)) return;
      if (b.right - b.left > 400) return;  // the cockpit and other full-screen images
      const bool meets =
          p.left < b.right && b.left < p.right && p.top < b.bottom && b.top < p.bottom;
      EXPECT_FALSE(meets) << "hint " << n << " over " << e.kind_name();
    });
    const entity::box b = p;
    g.tap((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  }
}

TEST(first_steps, a_hint_waits_hidden_under_a_card_and_comes_back_after) {
  guide_session g;
  g.explore();
  g.frames(20);
  const help_layout l = help_layout_for(g.w());
  g.tap(l.button_x, l.button_y);
  ASSERT_EQ(g.count<help_card>(), 1);
  g.frames(600);
  EXPECT_EQ(g.one<first_steps>().hint, 0);
  EXPECT_FALSE(drawn(g, "Drag here to fly")) << "not drawn under the card";
  EXPECT_EQ(g.one<first_steps>().hint_time, 0) << "its time stands still";
  g.tap(l.button_x, l.button_y);
  ASSERT_EQ(g.count<help_card>(), 0);
  g.frames(1);
  EXPECT_TRUE(drawn(g, "Drag here to fly"));

  // A box, such as the UFO briefing, holds it too.
  message_box& box = show_message_box(g.w(), "A briefing");
  g.frames(600);
  EXPECT_FALSE(drawn(g, "Drag here to fly"));
  EXPECT_EQ(g.one<first_steps>().hint, 0);
  g.w().destroy(box);
  g.frames(1);
  EXPECT_TRUE(drawn(g, "Drag here to fly"));
}

TEST(first_steps, turning_is_flying_too) {
  guide_session g;
  g.explore();
  g.s->input.key_down(key::left);
  g.frames(8);
  EXPECT_EQ(g.one<first_steps>().hint, 0) << "a few degrees could be a slip";
  g.frames(5);
  EXPECT_EQ(g.one<first_steps>().hint, 1);
}

TEST(first_steps, keys_change_the_wording) {
  guide_session g;
  g.explore();
  g.s->input.key_down(key::up);  // flies, so the first hint is done too
  g.frames(10);
  g.s->input.key_up(key::up);
  g.frames(1);
  EXPECT_EQ(g.one<first_steps>().hint, 1);
  EXPECT_TRUE(drawn(g, "Click a planet to fly there"));
  g.s->input.pointer_down(0, 175, 625);  // a pointer again: pointer words
  g.frames(1);
  EXPECT_TRUE(drawn(g, "Tap a planet to fly there, + for more"));
}

TEST(first_steps, later_visits_show_none_until_the_help_card_asks_again) {
  guide_session g;
  g.explore();
  g.dismiss_hints();
  g.tap(640, 51);  // home
  g.frames(2);
  ASSERT_EQ(g.w().screen().name, k_rm_start);
  g.tap(640, 250);
  g.frames(2);
  ASSERT_EQ(g.w().screen().name, k_rm_solar_system);
  EXPECT_EQ(g.count<first_steps>(), 0);

  // A fresh run reads the same file.
  guide_session next(g.read_guide());
  next.explore();
  EXPECT_EQ(next.count<first_steps>(), 0);

  const help_layout l = help_layout_for(next.w());
  next.tap(l.button_x, l.button_y);
  help_card& card = next.one<help_card>();
  const entity::box row = card.again_row();
  next.tap((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  EXPECT_EQ(next.count<help_card>(), 0);
  ASSERT_EQ(next.count<first_steps>(), 1);
  next.frames(1);
  EXPECT_TRUE(drawn(next, "Drag here to fly"));
  EXPECT_NE(next.read_guide().find("\"hints_seen\":0"), std::string::npos);
}

TEST(help_card, the_question_mark_opens_and_closes_it_on_both_screens) {
  guide_session g;
  g.start();
  g.frames(2);
  for (int visit = 0; visit < 2; ++visit) {
    const help_layout l = help_layout_for(g.w());
    g.tap(l.button_x, l.button_y);
    ASSERT_EQ(g.count<help_card>(), 1) << g.w().screen().name;
    EXPECT_TRUE(drawn(g, "Show the first steps again"));
    g.tap(l.button_x, l.button_y);
    EXPECT_EQ(g.count<help_card>(), 0) << "a second tap on ? closes it";
    g.tap(l.button_x, l.button_y);
    g.tap((l.left + l.right) / 2, l.top + 40);
    EXPECT_EQ(g.count<help_card>(), 0) << "a tap on the card closes it";
    EXPECT_EQ(g.count<first_steps>(), visit == 0 ? 0 : 1) << "the text part asks for nothing";
    g.tap(640, 250);  // EXPLORE
    g.frames(2);
  }
}

// Each input gets the card of its own controls, on both screens; the touch card names the green
// and the red shoot buttons.
TEST(help_card, shows_the_controls_of_the_input_in_use) {
  struct input {
    const char* name;
    void (*use)(guide_session&);
    const char* shown;
    const char* not_shown[2];
  };
  const input inputs[] = {
      {"touch",
       [](guide_session& g) { g.tap(640, 600); },
       "TOUCH / MOUSE",
       {"KEYBOARD", "GAMEPAD"}},
      {"keys",
       [](guide_session& g) {
         g.s->input.key_down(key::z);
         g.frames(1);
         g.s->input.key_up(key::z);
         g.frames(1);
       },
       "KEYBOARD",
       {"TOUCH / MOUSE", "GAMEPAD"}},
      {"gamepad",
       [](guide_session& g) {
         g.s->input.note_gamepad();
         g.frames(1);
       },
       "GAMEPAD",
       {"TOUCH / MOUSE", "KEYBOARD"}},
  };
  const auto holds = [](guide_session& g, const char* part) {
    for (const draw_call& c : g.gfx.calls())
      if (c.op == draw_op::text && c.text.find(part) != std::string::npos) return true;
    return false;
  };
  for (const input& in : inputs) {
    guide_session g;
    g.start();
    g.frames(2);
    for (int screen = 0; screen < 2; ++screen) {
      in.use(g);
      toggle_help_card(g.w());
      g.frames(1);
      EXPECT_TRUE(holds(g, in.shown)) << in.name << " " << screen;
      for (const char* other : in.not_shown) EXPECT_FALSE(holds(g, other)) << in.name << other;
      if (screen == 1 && in.shown == std::string("TOUCH / MOUSE")) {
        EXPECT_TRUE(holds(g, "green +: bigger"));
        EXPECT_TRUE(holds(g, "red -: smaller"));
      }
      toggle_help_card(g.w());
      g.explore();
    }
  }
}

}  // namespace
}  // namespace sc
