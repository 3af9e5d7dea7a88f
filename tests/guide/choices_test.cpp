// The table of choices, from which guide.txt, the settings card and --set are made: each entry
// reads back what it writes and touches nothing else, a panel too full for its five rows turns
// pages, and a --set value is the player's choice as the card would make it.
#include <gtest/gtest.h>

#include <set>

#include "guide/choices.hpp"
#include "guide/settings_card.hpp"
#include "guide/settings_rows.hpp"
#include "guide_session.hpp"
#include "platform/sound_settings.hpp"

namespace sc {
namespace {

using testing::guide_session;

// Every value the choices stand for, in one list, so that "nothing else changed" is one check.
std::vector<double> all_values(const choice_values& v) {
  std::vector<double> out;
  for (const choice& c : choices()) out.push_back(c.get(v));
  return out;
}

TEST(choices, each_reads_back_what_it_writes_and_leaves_the_others_alone) {
  std::set<std::string_view> keys;
  for (const choice& c : choices()) {
    EXPECT_TRUE(keys.insert(c.key).second) << "two choices share the key " << c.key;
    EXPECT_FALSE(c.label.empty()) << c.key;
    for (const double want : {0.0, 1.0, c.whole ? 1.0 : 0.4}) {
      choice_values v;
      std::vector<double> others = all_values(v);
      c.set(v, want);
      EXPECT_EQ(c.get(v), want) << c.key;
      std::vector<double> now = all_values(v);
      for (std::size_t i = 0; i < now.size(); ++i) {
        const choice& o = choices()[i];
        // The Sound switch is the volume seen as on or off: those two move together.
        const bool coupled =
            (c.key == "sound" && o.key == "master") || (c.key == "master" && o.key == "sound");
        if (&o != &c && !coupled) {
          EXPECT_EQ(now[i], others[i]) << c.key << " moved " << o.key;
        }
      }
    }
  }
}

TEST(choices, defaults_are_those_of_the_game_without_a_file) {
  const struct {
    const char* key;
    double value;
  } cases[] = {{"helpers", 1},        {"hints_seen", 0}, {"names", 0},    {"easy_reading", 0},
               {"ufo_hunt", 1},       {"sound", 1},      {"master", 0.8}, {"effects", 1},
               {"score", 1},          {"reading", 1},    {"captions", 1}, {"real_motions", 0},
               {"reduced_motion", 0}, {"language", 0}};
  for (const auto& c : cases) {
    const choice* found = find_choice(c.key);
    ASSERT_NE(found, nullptr) << c.key;
    EXPECT_EQ(default_value(*found), c.value) << c.key;
  }
  EXPECT_EQ(find_choice("volume"), nullptr);
}

TEST(choices, guide_txt_holds_every_helper_choice_in_the_table_order) {
  guide_session g;
  g.start();
  g.frames(2);
  g.tap(k_gear_x, k_gear_y);
  ASSERT_EQ(g.count<settings_card>(), 1);
  for (const settings_row_place& p : settings_row_places())
    if (p.key == "names") g.tap((p.box.left + p.box.right) / 2, (p.box.top + p.box.bottom) / 2);
  EXPECT_EQ(g.read_guide(),
            "{\"helpers\":1.0,\"hints_seen\":0.0,\"names\":1.0,\"easy_reading\":0.0,"
            "\"ufo_hunt\":1.0,\"captions\":1.0,\"real_motions\":0.0,\"reduced_motion\":0.0}");
}

// A table with more choices than the left panel holds: seven there, two in the sound panel.
constexpr double get_zero(const choice_values&) {
  return 0;
}
constexpr void set_nothing(choice_values&, double) {}
constexpr choice row(const char* key, int panel, int order) {
  return {key,  choice_file::none, {panel, order}, key,    choice_look::on_off,
          true, get_zero,          set_nothing,    nullptr};
}
constexpr choice k_crowded[] = {row("g", 0, 6),  row("a", 0, 0),   row("b", 0, 1), row("c", 0, 2),
                                row("d", 0, 3),  row("e", 0, 4),   row("f", 0, 5), row("s1", 1, 0),
                                row("s2", 1, 1), row("off", -1, 0)};

std::vector<std::string_view> keys_of(const settings_layout& l, int panel) {
  std::vector<std::string_view> out;
  for (const settings_row_place& p : l.places())
    if (p.panel == panel) out.push_back(p.key);
  return out;
}

TEST(settings_layout, a_full_panel_turns_pages_and_keeps_close_at_its_foot) {
  using keys = std::vector<std::string_view>;
  settings_layout l(k_crowded);
  EXPECT_EQ(l.pages(0), 3);
  EXPECT_EQ(l.pages(1), 1);
  EXPECT_EQ(keys_of(l, 0), (keys{"a", "b", "c", "more", "close"}));
  EXPECT_EQ(keys_of(l, 1), (keys{"s1", "s2"}));
  EXPECT_EQ(l.page_words(0), "1 of 3");
  l = l.turned(0);
  EXPECT_EQ(keys_of(l, 0), (keys{"d", "e", "f", "more", "close"}));
  EXPECT_EQ(l.page_words(0), "2 of 3");
  EXPECT_EQ(keys_of(l, 1), (keys{"s1", "s2"})) << "the other panel stays as it was";
  l = l.turned(0);
  EXPECT_EQ(keys_of(l, 0), (keys{"g", "more", "close"}));
  l = l.turned(0);
  EXPECT_EQ(keys_of(l, 0), (keys{"a", "b", "c", "more", "close"})) << "after the last, the first";

  // Every row lies inside its panel, and no two rows of a page overlap.
  for (int page = 0; page < 3; ++page, l = l.turned(0)) {
    const auto places = l.places();
    for (std::size_t i = 0; i < places.size(); ++i) {
      const entity::box& b = places[i].box;
      const entity::box& p = settings_panels()[places[i].panel].box;
      EXPECT_TRUE(b.left >= p.left && b.right <= p.right && b.top >= p.top && b.bottom <= p.bottom)
          << places[i].key;
      for (std::size_t j = i + 1; j < places.size(); ++j) {
        const entity::box& o = places[j].box;
        EXPECT_TRUE(b.right < o.left || o.right < b.left || b.bottom < o.top || o.bottom < b.top)
            << places[i].key << " overlaps " << places[j].key;
      }
    }
  }
}

// The helpers' seven choices and the language turn the left panel's pages three at a time, with
// More and Close on each; the sound panel's five fit one.
TEST(settings_layout, the_game_s_own_choices_fill_three_left_pages_and_one_right) {
  const settings_layout l;
  EXPECT_EQ(l.pages(0), 3);
  EXPECT_EQ(l.pages(1), 1);
  using keys = std::vector<std::string_view>;
  EXPECT_EQ(keys_of(l, 0), (keys{"names", "easy_reading", "ufo_hunt", "more", "close"}));
  EXPECT_EQ(keys_of(l.turned(0), 0),
            (keys{"hints_seen", "real_motions", "captions", "more", "close"}));
  EXPECT_EQ(keys_of(l.turned(0).turned(0), 0),
            (keys{"reduced_motion", "language", "more", "close"}));
  EXPECT_EQ(keys_of(l, 1), (keys{"sound", "master", "effects", "score", "reading"}));
}

TEST(given_choices, apply_over_the_files_as_the_card_would) {
  guide_session g("{\"helpers\":1,\"names\":0,\"easy_reading\":1}");
  g.s->start({{"names", 1}, {"easy_reading", 0}, {"effects", 0}});
  EXPECT_TRUE(g.gs().guide.names);
  EXPECT_FALSE(g.gs().guide.easy_reading);
  EXPECT_FALSE(g.os.sound_switches().effects);
  // Kept as a tap on the card keeps it: a later run without --set finds them.
  guide_session later(g.read_guide());
  later.start();
  EXPECT_TRUE(later.gs().guide.names);
  EXPECT_FALSE(later.gs().guide.easy_reading);
  std::string why;
  EXPECT_FALSE(
      load_sound_settings(g.os.join(g.data.path, std::string(k_sound_settings_file)), why).effects)
      << why;
}

TEST(given_choices, are_checked_by_the_table) {
  const struct {
    const char* key;
    double value;
    bool ok;
  } cases[] = {{"helpers", 0, true},    {"names", 1, true},    {"master", 0.35, true},
               {"names", 2, false},     {"names", 0.5, false}, {"master", 1.5, false},
               {"master", -0.1, false}, {"volume", 1, false},  {"", 1, false},
               {"language", 1, false}};
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(check_given_choice(c.key, c.value, why), c.ok) << c.key << "=" << c.value;
    EXPECT_EQ(why.empty(), c.ok) << why;
  }
  std::string why;
  check_given_choice("volume", 1, why);
  EXPECT_NE(why.find(choice_keys()), std::string::npos) << "an unknown key lists the known ones";
}

}  // namespace
}  // namespace sc
