// The board as a player meets it: clear of every other control on both screens, owning the
// pointer while open, and absent with the helpers off.
#include <gtest/gtest.h>

#include <fstream>

#include "guide/body_row.hpp"
#include "guide/help_card.hpp"
#include "guide/time_halt.hpp"
#include "mission_play.hpp"
#include "missions/mission_colours.hpp"
#include "ship/player.hpp"

namespace sc {
namespace {

using testing::mission_play;

bool overlap(const entity::box& a, const entity::box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The other helpers' controls, and where the start screen's gear is to go.
void expect_clear_of_helpers(world& w) {
  std::vector<std::pair<std::string, entity::box>> others;
  auto add = [&](entity& e) {
    entity::box b{};
    if (e.bbox(b)) others.emplace_back(e.kind_name(), b);
  };
  w.each<button_help>(add);
  w.each<button_time_halt>(add);
  w.each<button_more_bodies>(add);
  w.each<body_button>(add);
  if (w.screen().name == k_rm_start) others.emplace_back("gear", entity::box{1110, 20, 1190, 100});
  std::vector<entity*> mine;
  w.each<button_missions>([&](entity& e) { mine.push_back(&e); });
  w.each<mission_board>([&](entity& e) { mine.push_back(&e); });
  ASSERT_EQ(mine.size(), 2u);
  for (entity* e : mine) {
    entity::box b{};
    ASSERT_TRUE(e->bbox(b));
    for (const auto& [name, o] : others)
      EXPECT_FALSE(overlap(b, o)) << e->kind_name() << " on " << name;
  }
}

TEST(mission_board, clear_of_the_other_helpers_on_both_screens) {
  mission_play p;
  p.start();
  p.frames(2);
  p.tap(k_start_layout.button_x, k_start_layout.button_y);
  expect_clear_of_helpers(p.w());
  p.tap(194, 540);  // "Close"
  EXPECT_EQ(p.count<mission_board>(), 0);
  p.tap(640, 250);
  p.frames(2);
  p.tap(k_more_x, k_more_y);
  p.tap(k_solar_layout.button_x, k_solar_layout.button_y);
  expect_clear_of_helpers(p.w());
}

TEST(mission_board, while_open_no_control_beneath_sees_the_pointer) {
  mission_play p;
  p.explore();
  const help_layout help = help_layout_for(p.w());
  p.tap(help.button_x, help.button_y);
  ASSERT_EQ(p.count<help_card>(), 1);
  p.tap(k_solar_layout.button_x, k_solar_layout.button_y);
  ASSERT_EQ(p.count<mission_board>(), 1);
  EXPECT_EQ(p.count<help_card>(), 0);  // the board takes its place
  // A drag in the joystick's corner and a tap on home: neither flies nor leaves.
  p.s->input.pointer_down(0, 150, 600);
  p.frames(1);
  p.s->input.pointer_move(0, 220, 600);
  p.frames(10);
  p.s->input.pointer_up(0);
  p.frames(1);
  EXPECT_EQ(p.one<player>().device_used, -1);
  EXPECT_NEAR(p.one<player>().x, -290, 1e-9);
  p.tap(640, 48);
  p.frames(2);
  EXPECT_EQ(p.w().screen().name, k_rm_solar_system);
  // A tab shows another level; a row starts its mission and closes the board.
  mission_board& b = p.one<mission_board>();
  const area t = b.tab(2);
  p.tap((t.left + t.right) / 2, (t.top + t.bottom) / 2);
  EXPECT_EQ(p.one<mission_board>().level, 2);
  const area r = p.one<mission_board>().mission_row(0);
  p.tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  EXPECT_EQ(p.count<mission_board>(), 0);
  EXPECT_EQ(desk(p.w()).active, desk(p.w()).book.levels[2].missions[0]);
  const std::string goal =
      "MISSION: " + desk(p.w()).book.missions[static_cast<std::size_t>(desk(p.w()).active)].goal;
  auto plate_drawn = [&] {
    p.frames(1);
    bool plate = false;
    for (const draw_call& c : p.gfx.calls())
      plate = plate || (c.op == draw_op::text && c.text == goal);
    return plate;
  };
  EXPECT_TRUE(plate_drawn());
  // "Stop mission" ends it: no goal, no mission.
  p.tap(k_solar_layout.button_x, k_solar_layout.button_y);
  const area stop = p.one<mission_board>().stop_row();
  ASSERT_LT(stop.left, stop.right);
  p.tap((stop.left + stop.right) / 2, (stop.top + stop.bottom) / 2);
  EXPECT_EQ(p.count<mission_board>(), 0);
  EXPECT_EQ(desk(p.w()).active, -1);
  EXPECT_FALSE(plate_drawn());
}

TEST(mission_board, a_mission_won_while_the_board_is_open_waits_for_it_to_close) {
  mission_play p;
  p.explore();
  p.choose("stop_time");
  p.tap(k_solar_layout.button_x, k_solar_layout.button_y);
  ASSERT_EQ(p.count<mission_board>(), 1);
  p.key(key::num0);  // keys still reach the ship: time halts
  p.frames(3);
  EXPECT_EQ(p.count<mission_card>(), 0);
  const area close = p.one<mission_board>().close_row();
  p.tap((close.left + close.right) / 2, (close.top + close.bottom) / 2);
  EXPECT_EQ(p.count<mission_board>(), 0);
  EXPECT_EQ(p.count<mission_card>(), 1);
}

TEST(mission_board, with_the_helpers_off_there_is_no_board_nor_watch) {
  mission_play p("{\"helpers\":0}");
  p.start();
  p.frames(2);
  EXPECT_EQ(p.count<button_missions>(), 0);
  p.tap(k_start_layout.button_x, k_start_layout.button_y);
  EXPECT_EQ(p.count<mission_board>(), 0);
  p.tap(640, 250);
  p.frames(2);
  ASSERT_EQ(p.w().screen().name, k_rm_solar_system);
  EXPECT_EQ(p.count<button_missions>(), 0);
  EXPECT_EQ(p.count<mission_watch>(), 0);
}

// A teacher's level may hold six missions: every row stays inside the card, apart from the
// others and clear of "Close", at both text sizes and on both screens, and the last one starts.
TEST(mission_board, a_full_level_of_six_fits_above_close) {
  std::string file = "level Six of them\n";
  for (int i = 1; i <= 6; ++i)
    file += "mission six_" + std::to_string(i) + "\nname Mission number " + std::to_string(i) +
            "\ngoal Halt time\ncheck time_stopped\ndone Done.\nquestion Which?\n"
            "right This one\nwrong That one\nwrong The other\nwhy Because.\n";
  for (const bool easy : {false, true}) {
    SCOPED_TRACE(easy ? "easy reading" : "usual text");
    mission_play p(easy ? std::optional<std::string>("{\"easy_reading\":1}") : std::nullopt);
    std::ofstream(p.os.join(p.data.path, "my_missions.txt")) << file;
    p.start();
    p.frames(2);
    const auto& levels = desk(p.w()).book.levels;
    ASSERT_FALSE(levels.empty());
    ASSERT_EQ(levels.back().missions.size(), 6u);
    const int level = static_cast<int>(levels.size()) - 1;
    p.tap(k_start_layout.button_x, k_start_layout.button_y);
    for (const bool in_space : {false, true}) {
      SCOPED_TRACE(in_space ? "in space" : "start screen");
      if (in_space) {
        p.tap(k_start_layout.button_x, k_start_layout.button_y);  // closes it
        p.tap(640, 250);
        p.frames(2);
        p.tap(k_solar_layout.button_x, k_solar_layout.button_y);
      }
      const area t = p.one<mission_board>().tab(level);
      p.tap((t.left + t.right) / 2, (t.top + t.bottom) / 2);
      const mission_board& b = p.one<mission_board>();
      const area close = b.close_row(), card = mission_layout_for(p.w()).card;
      for (int i = 0; i < 6; ++i) {
        const area r = b.mission_row(i);
        EXPECT_GE(r.top, card.top) << i;
        EXPECT_LT(r.bottom, close.top) << i;
        if (i > 0) {
          EXPECT_LT(b.mission_row(i - 1).bottom, r.top) << i;
        }
      }
    }
    const area last = p.one<mission_board>().mission_row(5);
    p.tap((last.left + last.right) / 2, (last.top + last.bottom) / 2);
    p.frames(2);
    ASSERT_GE(desk(p.w()).active, 0);
    EXPECT_EQ(desk(p.w()).book.missions[static_cast<std::size_t>(desk(p.w()).active)].id, "six_6");
  }
}

std::string level_file(int levels, int missions) {
  std::string file;
  for (int l = 1; l <= levels; ++l) {
    file += "level Class level " + std::to_string(l) + "\n";
    for (int i = 1; i <= missions; ++i)
      file += "mission m" + std::to_string(l) + "_" + std::to_string(i) + "\nname Mission number " +
              std::to_string(i) +
              "\ngoal Halt time\ncheck time_stopped\ndone Done.\nquestion Which?\n"
              "right This one\nwrong That one\nwrong The other\nwhy Because.\n";
  }
  return file;
}

bool inside(const area& a, const area& card) {
  return a.left >= card.left && a.right <= card.right && a.top >= card.top &&
         a.bottom <= card.bottom && a.left < a.right && a.top < a.bottom;
}

bool apart(const area& a, const area& b) {
  return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

void tap_area(mission_play& p, const area& a) {
  p.tap((a.left + a.right) / 2, (a.top + a.bottom) / 2);
}

// 60 levels from a teacher: a page of tabs at a time, each readable and apart from the others,
// "<" and ">" turning the pages, and every level, the game's own first, reachable.
TEST(mission_board, sixty_levels_page_their_tabs_and_every_level_is_reachable) {
  for (const bool in_space : {false, true}) {
    SCOPED_TRACE(in_space ? "in space" : "start screen");
    mission_play p;
    std::ofstream(p.os.join(p.data.path, "my_missions.txt")) << level_file(60, 1);
    p.start();
    p.frames(2);
    const int levels = static_cast<int>(desk(p.w()).book.levels.size());
    ASSERT_EQ(levels, 63) << (p.console.empty() ? "" : p.console.front());
    if (in_space) {
      p.tap(640, 250);
      p.frames(2);
    }
    const mission_layout& l = mission_layout_for(p.w());
    p.tap(l.button_x, l.button_y);
    ASSERT_EQ(p.count<mission_board>(), 1);
    std::vector<bool> reached(static_cast<std::size_t>(levels), false);
    for (int turn = 0; turn < levels; ++turn) {
      const mission_board& b = p.one<mission_board>();
      ASSERT_TRUE(inside(b.tabs_back(), l.card));
      ASSERT_TRUE(inside(b.tabs_on(), l.card));
      std::vector<area> shown{b.tabs_back(), b.tabs_on()};
      for (int i = 0; i < levels; ++i) {
        const area t = b.tab(i);
        if (t.right < t.left) continue;
        EXPECT_TRUE(inside(t, l.card)) << i;
        EXPECT_GE(t.right - t.left, 40) << "wide enough for its number: " << i;
        for (const area& o : shown) EXPECT_TRUE(apart(t, o)) << i;
        shown.push_back(t);
        tap_area(p, t);
        EXPECT_EQ(p.one<mission_board>().level, i);
        reached[static_cast<std::size_t>(i)] = true;
      }
      EXPECT_GE(shown.size(), 5u) << "a page shows a few levels at least";
      tap_area(p, p.one<mission_board>().tabs_on());
    }
    for (int i = 0; i < levels; ++i) EXPECT_TRUE(reached[static_cast<std::size_t>(i)]) << i;
    // "<" goes back from the first page to the last.
    const int first_page = p.one<mission_board>().tab_page();
    tap_area(p, p.one<mission_board>().tabs_back());
    EXPECT_NE(p.one<mission_board>().tab_page(), first_page);
    // A mission of the last level starts from its row.
    tap_area(p, p.one<mission_board>().tab(levels - 1));
    for (int turn = 0; turn < levels && p.one<mission_board>().tab(levels - 1).right < 0; ++turn)
      tap_area(p, p.one<mission_board>().tabs_on());
    tap_area(p, p.one<mission_board>().tab(levels - 1));
    tap_area(p, p.one<mission_board>().mission_row(0));
    p.frames(2);
    ASSERT_GE(desk(p.w()).active, 0);
    EXPECT_EQ(desk(p.w()).book.missions[static_cast<std::size_t>(desk(p.w()).active)].id, "m60_1");
  }
}

// Six missions in easy reading on the solar-system screen: each name's letters stay inside its
// own row (the text layer there is 752 high for the pointer's 800), and rows that do not fit
// come a page at a time behind "More missions".
TEST(mission_board, a_full_level_in_easy_reading_keeps_each_name_in_its_row) {
  for (const bool easy : {false, true}) {
    SCOPED_TRACE(easy ? "easy reading" : "usual text");
    mission_play p(easy ? std::optional<std::string>("{\"easy_reading\":1}") : std::nullopt);
    std::ofstream(p.os.join(p.data.path, "my_missions.txt")) << level_file(1, 6);
    p.start();
    p.frames(2);
    p.tap(640, 250);
    p.frames(2);
    p.tap(k_solar_layout.button_x, k_solar_layout.button_y);
    tap_area(p, p.one<mission_board>().tab(3));
    const double sy = 752.0 / 800.0;
    std::vector<bool> seen(6, false);
    for (int page = 0; page < 6; ++page) {
      p.frames(1);
      const mission_board& b = p.one<mission_board>();
      const area close = b.close_row(), more = b.more_row();
      for (int i = 0; i < 6; ++i) {
        const area r = b.mission_row(i);
        if (r.right < r.left) continue;
        seen[static_cast<std::size_t>(i)] = true;
        EXPECT_LT(r.bottom, close.top) << i;
        if (more.right > more.left) {
          EXPECT_LT(r.bottom, more.top) << i;
        }
        const std::string name = "Mission number " + std::to_string(i + 1);
        bool drawn = false;
        for (const draw_call& c : p.gfx.calls()) {
          if (c.op != draw_op::text || c.text != name) continue;
          drawn = true;
          // The letters of the 24 px font, centred on the row, in pointer units.
          const double half = 12 * c.yscale / sy, mid = c.a.y / sy;
          EXPECT_GE(mid - half, r.top - 1e-9) << name << " rises out of its row";
          EXPECT_LE(mid + half, r.bottom + 1e-9) << name << " hangs out of its row";
        }
        EXPECT_TRUE(drawn) << name;
      }
      if (more.right < more.left) break;
      tap_area(p, more);
    }
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(seen[static_cast<std::size_t>(i)]) << i;
  }
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

// Stars won and not differ in shape as well as colour: "*" lit, "-" dim, two to a mission.
TEST(mission_board, stars_won_and_not_differ_in_shape_as_well_as_colour) {
  mission_play p("{\"hints_seen\":1}");
  {
    std::ofstream(p.os.join(p.data.path, "stars.txt"), std::ios::binary)
        << "{\"red_spot\":2,\"stop_time\":1}";
  }
  p.start();
  p.frames(2);
  const mission_layout& l = mission_layout_for(p.w());
  p.tap(l.button_x, l.button_y);
  p.frames(1);
  int lit = 0, dim = 0;
  rgb lit_colour{}, dim_colour{};
  for (const draw_call& c : p.gfx.calls()) {
    if (c.op != draw_op::text) continue;
    if (c.text == "*" && c.state.colour != k_star_not_won_colour)
      ++lit, lit_colour = c.state.colour;
    if (c.text == "-") ++dim, dim_colour = c.state.colour;
  }
  const int shown = int(desk(p.w()).book.levels[0].missions.size());
  EXPECT_EQ(lit, 3) << "two stars of the Great Red Spot, one of Stop time";
  EXPECT_EQ(dim, 2 * shown - 3);
  EXPECT_FALSE(lit_colour == dim_colour);
}

}  // namespace
}  // namespace sc
