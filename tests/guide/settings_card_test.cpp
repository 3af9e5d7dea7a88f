// The settings card: the gear opens it, it owns the pointer while open (the tap that closes it
// does nothing else), and every row changes its choice at once and keeps it in its file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "guide/first_steps.hpp"
#include "guide/help_card.hpp"
#include "guide/settings_card.hpp"
#include "guide/settings_rows.hpp"
#include "guide_session.hpp"
#include "platform/sound_settings.hpp"
#include "render/shaping/shaper.hpp"
#include "text/catalogue.hpp"
#include "text/languages.hpp"

namespace sc {
namespace {

using testing::guide_session;

const settings_row_place& place_of(std::string_view r) {
  for (const settings_row_place& p : settings_row_places())
    if (p.key == r) return p;
  throw std::runtime_error("no such row");
}

// Taps the row as a child finds it: on a panel with pages, More is tapped until its page shows
// (from whichever page the card shows now).
void tap_row(guide_session& g, std::string_view r) {
  const choice* c = find_choice(r);
  const int panel = c != nullptr ? c->row.panel : 0;
  const settings_card* card = g.w().find<settings_card>();
  if (card == nullptr) throw std::runtime_error("no card");
  for (int turn = 0; turn <= card->layout().pages(panel); ++turn) {
    const settings_layout& l = card->layout();
    for (const settings_row_place& p : l.places()) {
      if (p.key != r) continue;
      g.tap((p.box.left + p.box.right) / 2, (p.box.top + p.box.bottom) / 2);
      return;
    }
    for (const settings_row_place& p : l.places())
      if (p.kind == row_kind::more && p.panel == panel) {
        g.tap((p.box.left + p.box.right) / 2, (p.box.top + p.box.bottom) / 2);
        break;
      }
  }
  throw std::runtime_error("no such row");
}

void open_card(guide_session& g) {
  g.tap(k_gear_x, k_gear_y);
  ASSERT_EQ(g.count<settings_card>(), 1);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(settings_card, opens_from_the_gear_and_the_tap_that_closes_it_does_nothing_else) {
  guide_session g;
  g.start();
  g.frames(2);
  ASSERT_EQ(g.count<button_settings>(), 1);

  // One card at a time: the help card, where the sound panel goes, closes.
  g.tap(1220, 60);
  ASSERT_EQ(g.count<help_card>(), 1);
  open_card(g);
  EXPECT_EQ(g.count<help_card>(), 0);

  // A tap on the starfield button beside the card closes the card and leaves the sky alone.
  const double starfield = g.gs().starfield;
  g.tap(640, 410);
  EXPECT_EQ(g.count<settings_card>(), 0);
  EXPECT_EQ(g.gs().starfield, starfield);

  // A press held on EXPLORE and let go there later is the card's too: no flight.
  open_card(g);
  g.s->input.pointer_down(0, 640, 250);
  g.frames(4);
  g.s->input.pointer_up(0);
  g.frames(3);
  EXPECT_EQ(g.count<settings_card>(), 0);
  EXPECT_EQ(g.w().screen().name, k_rm_start);

  // A near miss between two rows keeps the card; Close closes it, and then EXPLORE works.
  open_card(g);
  const entity::box names = place_of("names").box;
  g.tap((names.left + names.right) / 2, names.bottom + 5);
  EXPECT_EQ(g.count<settings_card>(), 1);
  tap_row(g, "close");
  EXPECT_EQ(g.count<settings_card>(), 0);
  g.tap(640, 250);
  g.frames(2);
  EXPECT_EQ(g.w().screen().name, k_rm_solar_system);
  EXPECT_EQ(g.count<button_settings>(), 0) << "the gear is the start screen's";
}

TEST(settings_card, no_gear_with_the_helpers_off) {
  guide_session g("{\"helpers\":0}");
  g.start();
  g.frames(2);
  EXPECT_EQ(g.count<button_settings>(), 0);
  g.tap(k_gear_x, k_gear_y);
  EXPECT_EQ(g.count<settings_card>(), 0);
}

TEST(settings_card, each_helper_row_flips_its_choice_and_guide_txt_keeps_it) {
  struct row_case {
    std::string_view row;
    bool guide_options::*choice;
  };
  const row_case rows[] = {
      {"names", &guide_options::names},       {"easy_reading", &guide_options::easy_reading},
      {"ufo_hunt", &guide_options::ufo_hunt}, {"hints_seen", &guide_options::hints_seen},
      {"captions", &guide_options::captions}, {"reduced_motion", &guide_options::reduced_motion},
  };
  for (const row_case& c : rows) {
    guide_session first;
    first.start();
    first.frames(2);
    open_card(first);
    const guide_options before = first.gs().guide;
    tap_row(first, c.row);
    guide_options want = before;
    want.*c.choice = !(before.*c.choice);
    const std::string file = first.read_guide();
    // Only the row's own choice changed, at once, and the file holds exactly that.
    guide_session second(file);
    second.start();
    for (const guide_session* s : {&first, &second}) {
      const guide_options& got = s->s->gs.guide;
      EXPECT_EQ(got.on, want.on) << file;
      EXPECT_EQ(got.names, want.names) << file;
      EXPECT_EQ(got.easy_reading, want.easy_reading) << file;
      EXPECT_EQ(got.ufo_hunt, want.ufo_hunt) << file;
      EXPECT_EQ(got.hints_seen, want.hints_seen) << file;
      EXPECT_EQ(got.captions, want.captions) << file;
      EXPECT_EQ(got.reduced_motion, want.reduced_motion) << file;
    }
    // And a second tap gives the first choice back (on a card opened again, at its first page).
    const entity::box close = place_of("close").box;
    first.tap((close.left + close.right) / 2, (close.top + close.bottom) / 2);
    open_card(first);
    tap_row(first, c.row);
    guide_session third(first.read_guide());
    third.start();
    EXPECT_EQ(third.gs().guide.*c.choice, before.*c.choice) << first.read_guide();
    EXPECT_EQ(first.count<settings_card>(), 1) << "a row keeps the card open";
  }
}

// Each tap on the Language row speaks the next language at once, its name in its own script,
// and keeps it in language.txt; a language without readings says so and reads nothing aloud.
TEST(settings_card, the_language_row_steps_through_every_language_and_keeps_the_choice) {
  struct english_after {
    ~english_after() {
      set_current_catalogue(catalogue{});
      set_current_language(english());
      text_shaper().clear();
    }
  } reset;
  guide_session g;
  g.start();
  g.frames(2);
  open_card(g);
  EXPECT_EQ(settings_row_value(g.w(), "language"), "English");
  EXPECT_EQ(settings_row_value(g.w(), "reading"), "ON");
  const auto all = languages();
  for (std::size_t i = 1; i <= all.size(); ++i) {
    const language& want = all[i % all.size()];
    tap_row(g, "language");
    EXPECT_EQ(&current_language(), &want);
    EXPECT_EQ(settings_row_value(g.w(), "language"), want.own_name);
    EXPECT_EQ(read_file(g.os.join(g.data.path, "language.txt")), std::string(want.code) + "\n");
    EXPECT_EQ(g.count<settings_card>(), 1) << "the row keeps the card open";
    g.os.sounds.clear();
    g.os.read_aloud("Jupiter is the biggest planet.");
    const bool heard = std::find_if(g.os.sounds.begin(), g.os.sounds.end(), [](auto& s) {
                         return s.rfind("read ", 0) == 0;
                       }) != g.os.sounds.end();
    EXPECT_EQ(heard, want.readings) << want.code;
    EXPECT_EQ(settings_row_value(g.w(), "reading"), want.readings ? "ON" : "NO VOICE") << want.code;
  }
  EXPECT_EQ(g.read_guide().find("language"), std::string::npos) << "guide.txt is the helpers'";
}

TEST(settings_card, first_steps_asked_for_again_come_on_the_next_visit) {
  guide_session g("{\"helpers\":1,\"hints_seen\":1}");
  g.start();
  g.frames(2);
  open_card(g);
  EXPECT_EQ(settings_row_value(g.w(), "hints_seen"), "DONE");
  tap_row(g, "hints_seen");
  EXPECT_EQ(settings_row_value(g.w(), "hints_seen"), "ON");
  tap_row(g, "close");
  g.tap(640, 250);
  g.frames(2);
  ASSERT_EQ(g.w().screen().name, k_rm_solar_system);
  EXPECT_EQ(g.count<first_steps>(), 1);
}

// The sound switches as the platform keeps them, and as a later run reads them from sound.json.
sound_levels saved_sound(guide_session& g) {
  const std::string text = read_file(g.os.join(g.data.path, std::string(k_sound_settings_file)));
  std::string why;
  const sound_levels l = parse_sound_settings(text, why);
  EXPECT_EQ(why, "") << text;
  headless_platform later;
  later.set_settings_dir(g.data.path);
  const sound_levels again = later.sound_switches();
  EXPECT_EQ(again.master, l.master);
  EXPECT_EQ(again.effects, l.effects);
  EXPECT_EQ(again.score, l.score);
  EXPECT_EQ(again.reading, l.reading);
  return l;
}

TEST(settings_card, each_sound_switch_flips_alone_and_sound_json_keeps_it) {
  struct row_case {
    std::string_view row;
    bool sound_levels::*choice;
  };
  const row_case rows[] = {
      {"effects", &sound_levels::effects},
      {"score", &sound_levels::score},
      {"reading", &sound_levels::reading},
  };
  for (const row_case& c : rows) {
    guide_session g;
    g.start();
    g.frames(2);
    open_card(g);
    tap_row(g, c.row);
    sound_levels want;
    want.*c.choice = false;
    const sound_levels got = saved_sound(g);
    EXPECT_EQ(got.master, want.master);
    EXPECT_EQ(got.effects, want.effects);
    EXPECT_EQ(got.score, want.score);
    EXPECT_EQ(got.reading, want.reading);
    EXPECT_EQ(g.os.sound_switches().*c.choice, false);
    EXPECT_EQ(settings_row_value(g.w(), c.row), "OFF");
  }
}

TEST(settings_card, the_volume_row_sets_five_steps_and_sound_off_comes_back_to_the_last) {
  guide_session g;
  g.start();
  g.frames(2);
  open_card(g);
  const entity::box v = place_of("master").box;
  const double step_w = (v.right - v.left) / k_volume_steps;
  for (int step = 1; step <= k_volume_steps; ++step) {
    g.tap(v.left + step_w * (step - 0.5), (v.top + v.bottom) / 2);
    EXPECT_DOUBLE_EQ(saved_sound(g).master, step / 5.0) << step;
    EXPECT_EQ(volume_step_of(g.os.sound_switches().master), step);
  }
  g.tap(v.left + step_w * 1.5, v.bottom - 2);  // the second bar
  ASSERT_DOUBLE_EQ(g.os.sound_switches().master, 0.4);

  tap_row(g, "sound");
  EXPECT_EQ(saved_sound(g).master, 0);
  EXPECT_EQ(settings_row_value(g.w(), "sound"), "OFF");
  tap_row(g, "sound");
  EXPECT_DOUBLE_EQ(saved_sound(g).master, 0.4);
  EXPECT_EQ(settings_row_value(g.w(), "sound"), "ON");
}

TEST(settings_card, a_damaged_sound_json_shows_the_defaults_says_so_once_and_is_replaced) {
  guide_session g;
  const std::string path = g.os.join(g.data.path, std::string(k_sound_settings_file));
  std::ofstream(path, std::ios::binary) << "{\"master\":0.3,\"effects\":fal";
  g.start();
  g.frames(2);
  open_card(g);
  g.frames(3);  // the card asks for the switches every frame it draws
  EXPECT_EQ(settings_row_value(g.w(), "effects"), "ON");
  EXPECT_EQ(volume_step_of(g.os.sound_switches().master), 4);
  int said = 0;
  for (const std::string& line : g.console) said += line.rfind("sound:", 0) == 0 ? 1 : 0;
  EXPECT_EQ(said, 1);
  tap_row(g, "score");
  sound_levels want;
  want.score = false;
  const sound_levels got = saved_sound(g);
  EXPECT_EQ(got.master, want.master);
  EXPECT_EQ(got.effects, want.effects);
  EXPECT_EQ(got.score, want.score);
  EXPECT_EQ(got.reading, want.reading);
}

TEST(settings_card, a_row_tap_and_close_each_ask_for_the_press_sound_once) {
  guide_session g;
  g.start();
  g.frames(2);
  open_card(g);
  g.os.sounds.clear();
  tap_row(g, "names");
  EXPECT_EQ(g.os.sounds, std::vector<std::string>{"snd_button_press"});
  g.os.sounds.clear();
  tap_row(g, "close");
  EXPECT_EQ(g.os.sounds, std::vector<std::string>{"snd_button_press"});
}

}  // namespace
}  // namespace sc
