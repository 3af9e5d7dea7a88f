// Easy reading: the settings card, the help card, the hints and the fact panel (facts and UFO
// story lines alike) draw their text 1.3 times larger; the fact text still wraps to the same
// width on the screen. With the helpers off the choice is not looked at.
#include <gtest/gtest.h>

#include <functional>

#include "combat/fun_facts.hpp"
#include "guide/guide_draw.hpp"
#include "guide/settings_card.hpp"
#include "guide/settings_rows.hpp"
#include "guide_session.hpp"
#include "ship/player.hpp"

namespace sc {
namespace {

using testing::guide_session;

// The last frame's first text draw that matches, in the given colour when one is given.
const draw_call* text_call(guide_session& g, const std::function<bool(const std::string&)>& match,
                           std::optional<rgb> colour = {}) {
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::text && match(c.text) &&
        (!colour || (c.state.colour.r == colour->r && c.state.colour.g == colour->g &&
                     c.state.colour.b == colour->b)))
      return &c;
  return nullptr;
}

std::function<bool(const std::string&)> is(const std::string& s) {
  return [s](const std::string& t) { return t == s; };
}
std::function<bool(const std::string&)> holds(const std::string& s) {
  return [s](const std::string& t) { return t.find(s) != std::string::npos; };
}

struct seen {
  double scale = 0, wrap_on_screen = 0;
};

// Each case takes a fresh session to where its text shows and reads that text's draw.
struct text_case {
  const char* what;
  std::function<seen(guide_session&)> look;
};

seen of(const draw_call* c) {
  if (c == nullptr) return {};
  return {c->xscale, c->wrap_width < 0 ? -1 : c->wrap_width * c->xscale};
}

seen fact_text(guide_session& g, bool ufo) {
  g.explore();
  if (ufo)
    fun_facts_show_ufo(g.w(), "OPERATION H.E.A.L. -UFO INVISIBLE-");
  else
    fun_facts_show(g.w(), "Mars");
  g.frames(1);
  return of(text_call(g, is(g.one<player>().text), colours::yellow));
}

const text_case k_cases[] = {
    {"settings card row",
     [](guide_session& g) {
       g.start();
       g.frames(2);
       g.tap(k_gear_x, k_gear_y);
       return of(text_call(g, is("Names")));
     }},
    {"help card",
     [](guide_session& g) {
       g.start();
       g.frames(2);
       g.tap(1220, 60);
       return of(text_call(g, holds("TOUCH / MOUSE")));
     }},
    {"first hint",
     [](guide_session& g) {
       g.explore();
       g.frames(1);
       return of(text_call(g, is("Drag here to fly")));
     }},
    {"fact title",
     [](guide_session& g) {
       g.explore();
       fun_facts_show(g.w(), "Mars");
       g.frames(1);
       return of(text_call(g, is("Fun Facts:"), k_fact_title_light));
     }},
    {"fact text", [](guide_session& g) { return fact_text(g, false); }},
    {"UFO story text", [](guide_session& g) { return fact_text(g, true); }},
};

TEST(easy_reading, every_text_it_names_is_drawn_larger) {
  for (const text_case& c : k_cases) {
    guide_session plain;
    const seen base = c.look(plain);
    guide_session easy("{\"helpers\":1,\"easy_reading\":1}");
    const seen large = c.look(easy);
    EXPECT_DOUBLE_EQ(guide_text_scale(easy.w()), 1.3);
    ASSERT_GT(base.scale, 0) << c.what << " not drawn";
    ASSERT_GT(large.scale, 0) << c.what << " not drawn with easy reading";
    EXPECT_NEAR(large.scale / base.scale, 1.3, 1e-6) << c.what;
    if (base.wrap_on_screen > 0) {
      EXPECT_NEAR(large.wrap_on_screen, base.wrap_on_screen, 1e-9) << c.what;
    }
  }
}

TEST(easy_reading, with_the_helpers_off_the_fact_panel_is_as_without_it) {
  guide_session off("{\"helpers\":0,\"easy_reading\":1}");
  const seen s = fact_text(off, false);
  ASSERT_TRUE(off.gs().guide.easy_reading);
  EXPECT_DOUBLE_EQ(guide_text_scale(off.w()), 1.0);
  EXPECT_EQ(s.scale, 1);
  EXPECT_EQ(s.wrap_on_screen, 600);
}

TEST(easy_reading, switched_on_the_card_it_grows_at_once) {
  guide_session g;
  g.start();
  g.frames(2);
  g.tap(k_gear_x, k_gear_y);
  const double before = of(text_call(g, is("Names"))).scale;
  for (const settings_row_place& p : settings_row_places())
    if (p.key == "easy_reading")
      g.tap((p.box.left + p.box.right) / 2, (p.box.top + p.box.bottom) / 2);
  ASSERT_TRUE(g.gs().guide.easy_reading);
  EXPECT_NEAR(of(text_call(g, is("Names"))).scale / before, 1.3, 1e-6);
}

}  // namespace
}  // namespace sc
