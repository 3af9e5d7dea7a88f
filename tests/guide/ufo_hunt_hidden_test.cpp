// Hiding the UFO hunt: no ENABLE UFOs button, no UFOs, no icon and no briefing, as if the hunt
// had never been unlocked; planet.txt keeps the unlock, and showing the hunt gives it back.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "game/assets.hpp"
#include "game/settings.hpp"
#include "guide/settings_card.hpp"
#include "guide/settings_rows.hpp"
#include "guide_session.hpp"
#include "ufo/message_box.hpp"
#include "ufo/ufo.hpp"
#include "ufo/ufo_icon.hpp"
#include "ui/start_buttons.hpp"

namespace sc {
namespace {

using testing::guide_session;

void unlock_the_hunt(const guide_session& g) {
  std::ofstream(g.os.join(g.data.path, k_settings_file), std::ios::binary)
      << "{\"enable_ufos\":1,\"ufo_count\":3}";
}

std::string planet_txt(const guide_session& g) {
  return g.os.read_first_line(g.os.join(g.data.path, k_settings_file)).value_or("");
}

void tap_ufo_row(guide_session& g) {
  g.tap(k_gear_x, k_gear_y);
  for (const settings_row_place& p : settings_row_places())
    if (p.key == "ufo_hunt") g.tap((p.box.left + p.box.right) / 2, (p.box.top + p.box.bottom) / 2);
  for (const settings_row_place& p : settings_row_places())
    if (p.key == "close") g.tap((p.box.left + p.box.right) / 2, (p.box.top + p.box.bottom) / 2);
}

// A kind's trace fields, to compare a button put back with one the screen made.
struct fields : field_sink {
  std::map<std::string, std::string> v;
  void real(const char* n, double x) override { v[n] = std::to_string(x); }
  void text(const char* n, std::string_view s) override { v[n] = std::string(s); }
  void pair(const char* n, double a, double b) override {
    v[n] = std::to_string(a) + "," + std::to_string(b);
  }
};
std::map<std::string, std::string> fields_of(const entity& e) {
  fields f;
  e.describe(f);
  return f.v;
}

bool icon_drawn(guide_session& g) {
  for (const draw_call& c : g.gfx.calls())
    if (c.op == draw_op::image && c.texture == assets::spr_ufo_icon.name) return true;
  return false;
}

// Explores, and says what the visit had: UFOs, a drawn icon, a briefing on tapping it.
struct visit {
  int ufos;
  bool icon;
  bool briefing;
};
visit explore_and_look(guide_session& g) {
  g.tap(640, 250);
  g.frames(3);
  EXPECT_EQ(g.w().screen().name, k_rm_solar_system);
  visit v{g.count<ufo>(), icon_drawn(g), false};
  const ufo_icon& icon = g.one<ufo_icon>();
  g.tap(icon.x, icon.y);
  v.briefing = g.count<message_box>() > 0;
  if (v.briefing) g.tap(640, 400);  // closes the briefing
  g.tap(640, 48 * 800.0 / 752);     // home: writes planet.txt
  g.frames(2);
  EXPECT_EQ(g.w().screen().name, k_rm_start);
  return v;
}

TEST(ufo_hunt, hidden_it_is_as_if_never_unlocked_and_planet_txt_keeps_the_unlock) {
  guide_session g;
  unlock_the_hunt(g);
  g.start();
  g.frames(2);
  ASSERT_EQ(g.count<button_enable_ufos>(), 1);
  const auto as_made = fields_of(g.one<button_enable_ufos>());
  const double depth = g.one<button_enable_ufos>().depth;

  tap_ufo_row(g);
  EXPECT_FALSE(g.gs().guide.ufo_hunt);
  EXPECT_EQ(g.count<button_enable_ufos>(), 0) << "gone at once from the start screen";
  const visit hidden = explore_and_look(g);
  EXPECT_EQ(hidden.ufos, 0);
  EXPECT_FALSE(hidden.icon);
  EXPECT_FALSE(hidden.briefing);
  EXPECT_EQ(g.gs().enable_ufos, 1);
  EXPECT_NE(planet_txt(g).find("\"enable_ufos\":1"), std::string::npos) << planet_txt(g);
  EXPECT_EQ(g.count<button_enable_ufos>(), 0) << "still hidden on the next entry";

  // A later run starts hidden from guide.txt and still keeps the unlock.
  {
    guide_session later(g.read_guide());
    unlock_the_hunt(later);
    later.start();
    later.frames(2);
    EXPECT_EQ(later.count<button_enable_ufos>(), 0);
    EXPECT_EQ(explore_and_look(later).ufos, 0);
    EXPECT_EQ(later.gs().enable_ufos, 1);
  }

  // Shown again: the button is back where the layout has it, and the hunt with it.
  tap_ufo_row(g);
  ASSERT_EQ(g.count<button_enable_ufos>(), 1);
  const button_enable_ufos& b = g.one<button_enable_ufos>();
  EXPECT_EQ(b.x, 640);
  EXPECT_EQ(b.y, 630);
  EXPECT_EQ(b.depth, depth);
  EXPECT_EQ(fields_of(b), as_made);
  const visit shown = explore_and_look(g);
  EXPECT_EQ(shown.ufos, k_ufo_start_count);
  EXPECT_TRUE(shown.icon);
  EXPECT_TRUE(shown.briefing);
}

TEST(ufo_hunt, the_choice_is_not_looked_at_with_the_helpers_off) {
  guide_session g("{\"helpers\":0,\"ufo_hunt\":0}");
  unlock_the_hunt(g);
  g.start();
  g.frames(2);
  EXPECT_EQ(g.count<button_enable_ufos>(), 1);
  const visit v = explore_and_look(g);
  EXPECT_EQ(v.ufos, k_ufo_start_count);
  EXPECT_TRUE(v.icon);
  EXPECT_TRUE(v.briefing);
}

// Not yet unlocked, the icon's press still shows the briefing; hidden, it shows none.
TEST(ufo_hunt, the_briefing_before_the_unlock_goes_only_with_a_hidden_hunt) {
  for (const bool hidden : {false, true}) {
    guide_session g(hidden ? "{\"helpers\":1,\"ufo_hunt\":0}" : "{\"helpers\":1}");
    g.start();
    g.frames(2);
    const visit v = explore_and_look(g);
    EXPECT_EQ(v.ufos, 0);
    EXPECT_FALSE(v.icon);
    EXPECT_EQ(v.briefing, !hidden);
  }
}

}  // namespace
}  // namespace sc
