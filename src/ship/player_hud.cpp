// The ship's two timed GUI panels: the fun fact with its outlined text, and the time scale.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "render/renderer.hpp"
#include "ship/player.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {
constexpr double k_fact_fade_frames = 30, k_time_fade_frames = 100;
constexpr double k_title_scale = 1.5;
constexpr double k_line_spacing = 30, k_wrap_width = 600;
constexpr double k_time_x = 928, k_time_y = 144;
constexpr double k_dated_scale = 0.85;
// Yellow or white text over a white cockpit or the bright Milky Way is unreadable without a
// dark backing; the plate fades with its panel.
constexpr double k_plate_alpha = 0.75, k_plate_margin = 6;
constexpr double k_title_plate_alpha = 0.85;

struct offset {
  double x, y;
};
// The black copies around the yellow face give it a two-pixel outline on the diagonals.
constexpr offset k_outline[] = {{8, 198}, {8, 202}, {12, 202}, {12, 198}, {10, 200}};
constexpr offset k_face{10, 200};

constexpr text_ref k_fact_title = tx("fact.title", "Fun Facts:");
constexpr text_ref k_halt_time = tx("time.halt", "HALT TIME");
}  // namespace

void player::gui(renderer& r) {
  r.set_lighting(false);
  if (alarm[0] >= 1) draw_fact_panel(r);
  if (alarm[1] >= 1 || !date_line.empty()) draw_time_panel(r);
}

void player::draw_fact_panel(renderer& r) {
  const double a = alarm[0] < k_fact_fade_frames ? alarm[0] / k_fact_fade_frames : 1;
  // Easy reading: larger letters, wrapped to the same width on screen; the body moves down by
  // what the title grew. At 1 every draw is as without it.
  const double f = reading_scale(state(*this).guide);
  const double title = k_title_scale * f, dy = (f - 1) * (k_face.y - 150);
  const double wrap = k_wrap_width / f;
  r.set_font(&assets::fnt_courier_24);
  r.set_halign(halign::left);
  r.set_valign(valign::top);
  const bool helpers = state(*this).guide.on;
  // The field keeps the English title the game's checks read; only the drawing is translated.
  const std::string_view heading =
      fun_facts_title == k_fact_title.english ? tr(k_fact_title) : fun_facts_title;
  r.set_alpha(a * (helpers ? k_title_plate_alpha : k_plate_alpha));
  r.set_colour(colours::black);
  r.text_plate(10, 150, heading, title, title, -1, -1, k_plate_margin);
  r.set_alpha(a);

  r.set_colour(colours::white);
  r.text(9, 149, heading, title, title, 0, -1, -1);
  r.set_colour(colours::black);
  r.text(11, 151, heading, title, title, 0, -1, -1);
  r.set_colour(helpers ? k_fact_title_light : colours::blue);
  r.text(10, 150, heading, title, title, 0, -1, -1);

  r.set_alpha(a * k_plate_alpha);
  r.set_colour(colours::black);
  r.text_plate(k_face.x, k_face.y + dy, text, f, f, k_line_spacing, wrap, k_plate_margin);
  r.set_alpha(a);
  for (const offset& o : k_outline) r.text(o.x, o.y + dy, text, f, f, 0, k_line_spacing, wrap);
  r.set_colour(colours::yellow);
  r.text(k_face.x, k_face.y + dy, text, f, f, 0, k_line_spacing, wrap);

  r.set_colour(colours::white);
  r.set_alpha(1);
}

void player::draw_time_panel(renderer& r) {
  // With a date the panel is the clock of the sky shown, so it never fades.
  const double a =
      alarm[1] < k_time_fade_frames && date_line.empty() ? alarm[1] / k_time_fade_frames : 1;
  r.set_font(&assets::fnt_courier_24);
  r.set_halign(halign::center);
  // (928, 144) is the top of the text: the alignment other GUI drawers leave behind varies,
  // so the panel fixes it rather than drifting between frames.
  r.set_valign(valign::top);

  const double ts = state(*this).time_scale;
  time_text_.clear();
  if (!date_line.empty()) {
    time_text_ += date_line;
    time_text_ += "\r\n";
  }
  if (real_equal(ts, 0)) {
    time_text_ += tr(k_halt_time);
  } else {
    const long hours = std::lround(ts * world().fps() * 24);
    char digits[24];
    const auto res = std::to_chars(digits, digits + sizeof digits, hours);
    time_text_ += date_line.empty() ? "TIME SCALE:\r\n1 S = " : "1 S = ";
    time_text_.append(digits, res.ptr);
    time_text_ += " HR";
  }
  // A date is wider than "TIME SCALE:": a little smaller, it keeps clear of the halt button.
  const double scale = date_line.empty() ? 1 : k_dated_scale;
  r.set_alpha(a * k_plate_alpha);
  r.set_colour(colours::black);
  r.text_plate(k_time_x, k_time_y, time_text_, scale, scale, -1, -1, k_plate_margin);
  r.set_alpha(a);
  r.set_colour(colours::white);
  r.text(k_time_x, k_time_y, time_text_, scale, scale, 0, -1, -1);

  r.set_lighting(true);
  r.set_alpha(1);
}

}  // namespace sc
