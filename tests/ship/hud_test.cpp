// The two GUI panels: the time-scale text and its fade, the fun-fact title and outlined body.
#include <iterator>
#include <string>

#include "game/assets.hpp"
#include "ship_fixture.hpp"

namespace sc {
namespace {

using testing::ship_world;

std::vector<draw_call> texts_at(const ship_world& s, double x, double y) {
  std::vector<draw_call> out;
  for (const auto& c : s.gui_texts())
    if (c.a.x == x && c.a.y == y) out.push_back(c);
  return out;
}

TEST(ship_hud, time_panel_reads_whole_hours_per_second) {
  struct {
    double time_scale;
    const char* want;
  } cases[] = {
      {1.0 / 720, "TIME SCALE:\r\n1 S = 1 HR"},
      {-1.0 / 720, "TIME SCALE:\r\n1 S = -1 HR"},
      {4e-6, "HALT TIME"},  // rounding residue within the tolerance
      {-4e-6, "HALT TIME"},
      {2e-5, "TIME SCALE:\r\n1 S = 0 HR"},  // outside the tolerance, rounds to 0 hours
      {0.05, "TIME SCALE:\r\n1 S = 36 HR"},
      {-1.0, "TIME SCALE:\r\n1 S = -720 HR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    ship_world s;
    s.t.gfx.set_per_frame(true);
    s.spawn();
    s.t.gs.time_scale = c.time_scale;
    s.t.frames(1);
    const auto calls = texts_at(s, 928, 144);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, c.want);
    EXPECT_EQ(calls[0].blend, colours::white);
    EXPECT_EQ(calls[0].state.font, &assets::fnt_courier_24);
    EXPECT_EQ(calls[0].state.text_halign, halign::center);
    EXPECT_EQ(calls[0].state.text_valign, valign::top);
    EXPECT_FALSE(calls[0].state.lighting);
  }
}

TEST(ship_hud, panels_fade_over_their_last_frames) {
  // The alarm loses one in the frame's alarm phase, before the GUI draws.
  struct {
    int alarm_set;
    double want_alpha;  // negative: not drawn
  } time_cases[] = {{151, 1}, {101, 1}, {100, 0.99}, {51, 0.5}, {2, 0.01}, {1, -1}},
    fact_cases[] = {{331, 1}, {31, 1}, {30, 29.0 / 30}, {16, 0.5}, {2, 1.0 / 30}, {1, -1}};
  for (const auto& c : time_cases) {
    SCOPED_TRACE(::testing::Message() << "time " << c.alarm_set);
    ship_world s;
    s.t.gfx.set_per_frame(true);
    s.spawn();
    s.ship->alarm[1] = c.alarm_set;
    s.t.frames(1);
    const auto calls = texts_at(s, 928, 144);
    ASSERT_EQ(calls.size(), c.want_alpha < 0 ? 0u : 1u);
    if (!calls.empty()) {
      EXPECT_NEAR(calls[0].alpha, c.want_alpha, 1e-12);
    }
  }
  for (const auto& c : fact_cases) {
    SCOPED_TRACE(::testing::Message() << "fact " << c.alarm_set);
    ship_world s;
    s.t.gfx.set_per_frame(true);
    s.spawn();
    s.ship->alarm[1] = -1;
    s.ship->alarm[0] = c.alarm_set;
    s.ship->text = "Fact\r\n";
    s.t.frames(1);
    const auto calls = s.gui_texts();
    ASSERT_EQ(calls.size(), c.want_alpha < 0 ? 0u : 9u);
    for (const auto& call : calls) EXPECT_NEAR(call.alpha, c.want_alpha, 1e-12);
    EXPECT_DOUBLE_EQ(s.t.gfx.state().alpha, 1);
  }
}

TEST(ship_hud, fact_panel_draws_outlined_title_and_body) {
  ship_world s;
  s.t.gs.guide.on = false;  // the panel as the game draws it without the helpers
  s.t.gfx.set_per_frame(true);
  s.spawn();
  s.ship->alarm[0] = 330;
  s.ship->fun_facts_title = "OPERATION H.E.A.L.";
  s.ship->text = "First line\r\n\r\nThird line\r\n";
  s.t.gfx.set_valign(valign::middle);  // whatever an earlier drawer left
  s.t.frames(1);
  const auto calls = s.gui_texts();
  ASSERT_EQ(calls.size(), 10u);  // title 3, body 6, time panel 1

  struct expect {
    double x, y;
    rgb colour;
  };
  const expect title[] = {
      {9, 149, colours::white}, {11, 151, colours::black}, {10, 150, colours::blue}};
  const expect body[] = {{8, 198, colours::black},  {8, 202, colours::black},
                         {12, 202, colours::black}, {12, 198, colours::black},
                         {10, 200, colours::black}, {10, 200, colours::yellow}};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const draw_call& c = calls[static_cast<std::size_t>(i)];
    const expect& e = i < 3 ? title[i] : body[i - 3];
    EXPECT_DOUBLE_EQ(c.a.x, e.x);
    EXPECT_DOUBLE_EQ(c.a.y, e.y);
    EXPECT_EQ(c.blend, e.colour);
    EXPECT_EQ(c.state.font, &assets::fnt_courier_24);
    EXPECT_EQ(c.state.text_halign, halign::left);
    EXPECT_EQ(c.state.text_valign, valign::top);
    if (i < 3) {
      EXPECT_EQ(c.text, "OPERATION H.E.A.L.");
      EXPECT_DOUBLE_EQ(c.xscale, 1.5);
      EXPECT_DOUBLE_EQ(c.yscale, 1.5);
    } else {
      EXPECT_EQ(c.text, s.ship->text);
      EXPECT_DOUBLE_EQ(c.xscale, 1);
      EXPECT_DOUBLE_EQ(c.separation, 30);
      EXPECT_DOUBLE_EQ(c.wrap_width, 600);
    }
  }
  EXPECT_EQ(calls[9].text, "TIME SCALE:\r\n1 S = 1 HR");
  EXPECT_EQ(s.t.gfx.state().colour, colours::white);
  EXPECT_TRUE(s.t.gfx.state().lighting);
}

// Each panel's text has a dark translucent plate behind it, drawn just before the text, with
// the same anchor and layout, fading with its panel.
TEST(ship_hud, with_the_helpers_the_title_keeps_its_hue_lighter) {
  ship_world s;
  s.t.gfx.set_per_frame(true);
  s.spawn();
  s.ship->alarm[0] = 330;
  s.t.frames(1);
  const auto calls = s.gui_texts();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[2].blend, k_fact_title_light);
  EXPECT_GT(calls[2].blend.b, calls[2].blend.g) << "still blue";
  EXPECT_GT(calls[2].blend.g, calls[2].blend.r);
}

TEST(ship_hud, panel_texts_sit_on_dark_plates_that_fade_with_them) {
  for (int alarm : {330, 15})
    for (bool helpers : {false, true}) {
      SCOPED_TRACE(alarm);
      SCOPED_TRACE(helpers);
      ship_world s;
      s.t.gs.guide.on = helpers;
      s.t.gfx.set_per_frame(true);
      s.spawn();
      s.ship->alarm[0] = alarm;
      s.ship->alarm[1] = alarm;
      s.ship->text = "A fact long enough to wrap onto a second line of the fun-fact panel body.";
      s.t.frames(1);
      const double fact_a = alarm - 1 < 30 ? (alarm - 1) / 30.0 : 1;
      const double time_a = alarm - 1 < 100 ? (alarm - 1) / 100.0 : 1;
      struct expect {
        std::string text;
        double x, y, scale, separation, wrap, alpha;
      };
      const expect plates[] = {{s.ship->fun_facts_title, 10, 150, 1.5, -1, -1, fact_a},
                               {s.ship->text, 10, 200, 1, 30, 600, fact_a},
                               {"TIME SCALE:\r\n1 S = 1 HR", 928, 144, 1, -1, -1, time_a}};
      std::size_t next = 0;
      const auto& calls = s.t.gfx.calls();
      for (std::size_t i = 0; i < calls.size(); ++i) {
        const draw_call& c = calls[i];
        if (c.op != draw_op::plate) continue;
        ASSERT_LT(next, std::size(plates));
        const expect& e = plates[next++];
        EXPECT_EQ(c.pass, render_pass::gui);
        EXPECT_EQ(c.text, e.text);
        EXPECT_DOUBLE_EQ(c.a.x, e.x);
        EXPECT_DOUBLE_EQ(c.a.y, e.y);
        EXPECT_DOUBLE_EQ(c.xscale, e.scale);
        EXPECT_DOUBLE_EQ(c.separation, e.separation);
        EXPECT_DOUBLE_EQ(c.wrap_width, e.wrap);
        EXPECT_GT(c.b.x, 0) << "a margin around the text";
        EXPECT_EQ(c.state.colour, colours::black);
        // The helpers darken the title's plate, so its lighter blue reads over white too.
        const double plate = helpers && next == 1 ? 0.85 : 0.75;
        EXPECT_NEAR(c.state.alpha, plate * e.alpha, 1e-12);
        // The text it backs follows before anything else is drawn.
        bool text_next = false;
        for (std::size_t j = i + 1; j < calls.size() && !text_next; ++j) {
          if (calls[j].op == draw_op::plate) continue;
          text_next = calls[j].op == draw_op::text && calls[j].text == e.text &&
                      calls[j].state.text_halign == c.state.text_halign &&
                      calls[j].state.text_valign == c.state.text_valign;
          if (!text_next) break;
        }
        EXPECT_TRUE(text_next) << e.text;
      }
      EXPECT_EQ(next, std::size(plates));
    }
}

TEST(ship_hud, fact_panel_alone_leaves_lighting_off) {
  ship_world s;
  s.spawn();
  s.ship->alarm[1] = -1;
  s.ship->alarm[0] = 10;
  s.t.frames(1);
  EXPECT_FALSE(s.t.gfx.state().lighting);
  EXPECT_DOUBLE_EQ(s.t.gfx.state().alpha, 1);
}

}  // namespace
}  // namespace sc
