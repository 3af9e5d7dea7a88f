// Where the missions' controls sit on each screen, in the 1280x800 pointer space: every one in
// a place no control of the game or of the other helpers uses.
#pragma once

#include <string_view>

#include "engine/entity.hpp"
#include "render/colour.hpp"
#include "render/render_state.hpp"

namespace sc {

class renderer;
class world;

struct area {
  double left, top, right, bottom;
  bool holds(double x, double y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

struct mission_layout {
  double button_x, button_y;  // the board's button
  area card;                  // the board, the question card and the certificate
  area goal;                  // the running goal's plate
};

// Start screen: the top left of the cockpit frame and, below it, the strip left of the
// buttons (which reach x 376 grown). Solar system: right of home in the top band, and the
// window's middle between the joystick corner (x < 400), the time buttons grown, the home
// button and the row of more bodies (y > 534).
inline constexpr mission_layout k_start_layout{90, 60, {20, 100, 368, 560}, {0, 0, 0, 0}};
inline constexpr mission_layout k_solar_layout{775, 48, {400, 152, 975, 532}, {400, 112, 975, 146}};
// A goal that needs two lines: its plate leaves the band's right end, where the time scale's
// panel (as wide as its number, up to seven digits) lies below it, and reaches left toward
// the cockpit frame instead.
inline constexpr area k_goal_two_lines{255, 112, 775, 146};
inline constexpr double k_button_w = 140, k_button_h = 44;

const mission_layout& mission_layout_for(const world& w);

// The texts of the cards and the goal plate: the game's 24 px Courier at this scale is about
// 14 px high in an 854x480 window, which shows the 1280x800 screen at 0.6 (a small phone).
inline constexpr double k_read_scale = 0.97;
// A text's scale (k_read_scale for most) grown for easy reading. The missions' sizes already
// read on a phone, so a window too small for the helpers' own text (where guide_text_scale
// grows that for the phone) leaves them as they are.
double mission_text_scale(const world& w, double scale = k_read_scale);
// The font's advance and line height in its own pixels. It is monospaced, so a text's width
// and its wrapped lines are known here, as the renderer will lay them out.
inline constexpr double k_char_w = 14.390625, k_line_h = 31.23;
// Lines `s` takes at `scale` when wrapped at spaces within `width` GUI units.
int wrapped_lines(std::string_view s, double scale, double width);
// One line in the game's font at `scale`, narrowed where it would run past `width` GUI units,
// so a long name keeps its height and stays inside its row.
void fit_text(renderer& r, double x, double y, std::string_view s, double scale, double width,
              halign h, valign v, rgb colour);

// Rows of a card, from its top: each `height` tall with a gap, inside the card's margin.
inline constexpr double k_card_margin = 14, k_row_gap = 6;
area card_row(const area& card, double top, double height);

// The shared look: a panel, and a row with its text centred.
void draw_card(renderer& r, const world& w, const area& a, double alpha = 0.94);
// The row's text is narrowed to fit it.
void draw_row(renderer& r, const world& w, const area& a, std::string_view text, double scale,
              bool lit = false);
// A box mask over the area, so the entity is hit where it is drawn.
void mask_over(entity& e, const area& a);

}  // namespace sc
