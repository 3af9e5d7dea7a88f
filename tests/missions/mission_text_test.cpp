// Every text of the missions on every card it shows, laid out with the game's own font: big
// enough to read on a small phone (an 854x480 window shows the 1280x800 screen at 0.6) and
// inside the card or plate it belongs to, clear of the card's other texts, for each shipped
// mission's texts and long teacher's ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "mission_play.hpp"
#include "missions/certificate.hpp"
#include "render/text_layout.hpp"

namespace sc {
namespace {

using testing::mission_play;

constexpr double k_phone = 0.6;      // an 854x480 window's pixels per screen unit
constexpr double k_least_px = 13.5;  // "about 14 px": the font's size on that phone
constexpr double k_easy = 1.3;       // easy reading's growth, away from a phone

const font_face& courier() {
  static font_face f;
  if (!f.loaded()) {
    std::string error;
    EXPECT_TRUE(f.load(std::string(SC_CONTENT_DIR) + "/fonts/CourierPrime-Regular.otf", 24, error))
        << error;
  }
  return f;
}

// Checks the texts drawn in the last frame over the panel whose top edge is `a`'s top, those
// whose anchor lies in `a` (pointer space); returns how many there were. Texts drawn before
// the panel (the game's own, under the card) are not the card's.
// With easy reading, every text is at least that much larger than the least size.
int check_texts(mission_play& p, const area& a, const std::string& where, double least) {
  int seen = 0;
  text_block block;
  std::vector<std::pair<area, std::string>> boxes;
  const std::vector<draw_call>& calls = p.gfx.calls();
  std::size_t from = calls.size();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const draw_call& c = calls[i];
    const double sy = (c.state.gui_height > 0 ? c.state.gui_height : 800) / 800;
    if (c.op == draw_op::healthbar && std::abs(c.a.y / sy - a.top) < 0.5 && c.a.x >= a.left - 0.5 &&
        c.b.x - c.a.x > 100 && (c.b.y - c.a.y) / sy > 20)
      from = i;
  }
  EXPECT_LT(from, calls.size()) << where << ": no panel at the top of the area";
  for (std::size_t i = from; i < calls.size(); ++i) {
    const draw_call& c = calls[i];
    if (c.op != draw_op::text) continue;
    const double gh = c.state.gui_height > 0 ? c.state.gui_height : 800;
    const double sy = gh / 800;  // GUI units per pointer unit, down
    const double x = c.a.x, y = c.a.y / sy;
    if (!a.holds(x, y)) continue;
    ++seen;
    const std::string what = where + ": \"" + c.text + "\"";
    // On screen a GUI unit is 800 / gh pointer units tall.
    EXPECT_GE(c.yscale * 24 / sy * k_phone, least - 1e-9) << what;
    layout_text(courier(), c.text, c.separation, c.wrap_width, block);
    const double left = x + halign_offset(c.state.text_halign, block.width * c.xscale);
    const double top = y + valign_offset(c.state.text_valign, block.height * c.yscale) / sy;
    EXPECT_GE(left, a.left - 0.5) << what;
    EXPECT_LE(left + block.width * c.xscale, a.right + 0.5) << what;
    EXPECT_GE(top, a.top - 0.5) << what;
    EXPECT_LE(top + block.height * c.yscale / sy, a.bottom + 0.5) << what;
    const area box{left, top, left + block.width * c.xscale, top + block.height * c.yscale / sy};
    for (const auto& [other, text] : boxes) {
      const double w = std::min(box.right, other.right) - std::max(box.left, other.left);
      const double h = std::min(box.bottom, other.bottom) - std::max(box.top, other.top);
      EXPECT_FALSE(w > 1 && h > 1) << what << " runs into \"" << text << "\"";
    }
    boxes.emplace_back(box, c.text);
  }
  return seen;
}

void won(mission_play& p, int m) {
  desk(p.w()).active = -1;
  p.w().create<mission_card>(0, 0).show(m);
  p.frames(1);
}

void tap_row(mission_play& p, const area& a) {
  p.tap((a.left + a.right) / 2, (a.top + a.bottom) / 2);
}

// A teacher's mission with every text at its longest.
const char* const k_long_file =
    "level A level with quite a long name for a tab\n"
    "mission longest\n"
    "name Twenty-four characters\n"
    "goal Fifty-two characters make this goal long, very long\n"
    "check time_stopped\n"
    "done Seventy characters and then a hundred more: the well done fact may be as long as "
    "this, which is more than most facts ever need to be on a card like this.\n"
    "question A question that takes up all its fifty-two chars?\n"
    "right Twenty-six characters long\n"
    "wrong Twenty-six characters, too\n"
    "wrong And a third one, as long\n"
    "why A reason of a hundred and seventy characters, the longest there may be, wraps over "
    "several lines of the card and still ends above its button at the bottom.\n";

TEST(mission_text, readable_on_a_phone_and_inside_its_card) {
  struct run {
    bool teacher;  // a teacher's mission file with every text at its longest
    bool easy;     // easy reading on
  };
  for (const run& run : {run{false, false}, run{true, false}, run{false, true}, run{true, true}}) {
    const bool teacher = run.teacher;
    SCOPED_TRACE(std::string(teacher ? "teacher's file" : "shipped missions") +
                 (run.easy ? ", easy reading" : ""));
    mission_play p(run.easy ? std::optional<std::string>("{\"easy_reading\":1}") : std::nullopt);
    const double least = k_least_px * (run.easy ? k_easy : 1);
    const auto check = [&](const area& a, const std::string& where) {
      return check_texts(p, a, where, least);
    };
    if (teacher) {
      std::ofstream(p.os.join(p.data.path, "my_missions.txt")) << k_long_file;
    }
    p.start();
    p.frames(2);
    const auto& ms = desk(p.w()).book.missions;
    ASSERT_FALSE(ms.empty());
    if (teacher) {
      ASSERT_EQ(ms.back().id, "longest") << (p.console.empty() ? "" : p.console.back());
    }
    // The board on the start screen, a level at a time.
    const mission_layout& start = mission_layout_for(p.w());
    p.tap(start.button_x, start.button_y);
    for (std::size_t l = 0; l < desk(p.w()).book.levels.size(); ++l) {
      tap_row(p, p.one<mission_board>().tab(static_cast<int>(l)));
      EXPECT_GT(check(start.card, "start board, level " + std::to_string(l + 1)), 3);
    }
    tap_row(p, p.one<mission_board>().close_row());
    p.explore();
    for (std::size_t i = 0; i < ms.size(); ++i) {
      if (teacher && ms[i].id != "longest") continue;
      const std::string id = ms[i].id;
      // The goal's plate while it runs, and the board with "Stop mission".
      begin_mission(p.w(), static_cast<int>(i));
      p.frames(2);
      // Two lines reach down to the time scale's panel's height, never over it; the larger
      // letters of easy reading may take a third, still left of the panel.
      const area plate{k_goal_two_lines.left, k_solar_layout.goal.top, k_solar_layout.goal.right,
                       run.easy ? 250.0 : 190.0};
      EXPECT_EQ(check(plate, id + " goal"), 1);
      p.tap(k_solar_layout.button_x, k_solar_layout.button_y);
      EXPECT_GT(check(k_solar_layout.card, id + " board"), 3);
      tap_row(p, p.one<mission_board>().close_row());
      // Its card: the fact, the question, and the reason after a wrong answer.
      won(p, static_cast<int>(i));
      EXPECT_EQ(check(k_solar_layout.card, id + " well done"), 4);
      p.tap(640, 300);
      EXPECT_EQ(check(k_solar_layout.card, id + " question"), 4);
      tap_row(p, p.one<mission_card>().answer_row(ms[i].right == 0 ? 1 : 0));
      EXPECT_GE(check(k_solar_layout.card, id + " answered"), 3);
      tap_row(p, p.one<mission_card>().bottom_row());
      if (certificate* c = p.w().find<certificate>()) {
        certificate_saved(p.w(), "Picture downloaded: solar-cockpit-20270102-153108.png");
        p.frames(1);
        // The certificate is a picture to keep, laid out as one: easy reading leaves it be.
        EXPECT_EQ(check_texts(p, k_solar_layout.card, id + " certificate", k_least_px), 9);
        p.w().destroy(*c);
        p.frames(1);
      }
    }
  }
}

}  // namespace
}  // namespace sc
