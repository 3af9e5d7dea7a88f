/*
 * Turns pointer-space areas into what is drawn and hit. Drawing converts each area to GUI units
 * through gui_space_of, while mask_over keeps pointer units. Text is measured by the shaper when
 * one is loaded and by counting characters otherwise, and both wrapped_lines and fit_text follow
 * that choice.
 */
#include "missions/mission_layout.hpp"

#include <algorithm>

#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "render/renderer.hpp"
#include "render/shaping/shaper.hpp"

namespace sc {

const mission_layout& mission_layout_for(const world& w) {
  return w.screen().name == k_rm_solar_system ? k_solar_layout : k_start_layout;
}

double mission_text_scale(const world& w, double scale) {
  const double shown = w.gfx().shown_height();
  const bool phone = shown > 0 && shown < k_small_screen_height;
  return scale * (phone ? 1 : guide_text_scale(w));
}

// The top given is a pointer-space position, not an offset from card.top; a card from 20 to 368
// across gives rows from 34 to 354.
area card_row(const area& card, double top, double height) {
  return {card.left + k_card_margin, top, card.right - k_card_margin, top + height};
}

void draw_card(renderer& r, const world& w, const area& a, double alpha) {
  const gui_space g = gui_space_of(r, w);
  guide_panel(r, g.x(a.left), g.y(a.top), g.x(a.right), g.y(a.bottom), alpha);
}

namespace {

// Shaped text is measured: its width in Courier's advances.
double characters(std::string_view s) {
  if (shaper& sh = text_shaper(); sh.loaded()) return sh.width(s) / k_char_w;
  double n = 0;
  // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte é counts once.
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

}  // namespace

int wrapped_lines(std::string_view s, double scale, double width) {
  // Shaped text breaks where the renderer breaks it, between characters in Japanese too.
  if (shaper& sh = text_shaper(); sh.loaded())
    return static_cast<int>(sh.layout(s, width / scale).lines.size());
  // Room in characters: 555 units at scale 0.97 hold 39.76, so 39 fit on a line.
  const double room = width / (scale * k_char_w);
  int lines = 0;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = std::min(s.find('\n', begin), s.size());
    // Words go on a line while they fit; the first always does, as the renderer has it.
    std::size_t start = begin;
    while (true) {
      ++lines;
      // Starting at -1 cancels the space added before the first word: 5 letters give 5, then 3
      // more give 9.
      double used = -1;
      std::size_t i = start;
      bool first = true;
      while (true) {
        const std::size_t j = std::min(s.find(' ', i), end);
        const double candidate = used + 1 + characters(s.substr(i, j - i));
        if (!first && candidate > room) break;
        first = false;
        used = candidate;
        i = j + 1;
        if (j >= end) break;
      }
      // Past the end means the last word is placed; otherwise i is the word that did not fit, and
      // it opens the next line.
      if (i > end) break;
      start = i;
    }
    if (end >= s.size()) return lines;
    begin = end + 1;
  }
}

void fit_text(renderer& r, double x, double y, std::string_view s, double scale, double width,
              halign h, valign v, rgb colour) {
  const double natural = characters(s) * k_char_w * scale;
  // Only the width shrinks: 400 units of text in 300 at scale 1 give 0.75 across, still 1 high.
  const double xscale = natural > width && natural > 0 ? scale * width / natural : scale;
  guide_text(r, x, y, s, xscale, scale, h, v, colour, 1, -1);
}

void draw_row(renderer& r, const world& w, const area& a, std::string_view text, double scale,
              bool lit) {
  const gui_space g = gui_space_of(r, w);
  guide_panel(r, g.x(a.left), g.y(a.top), g.x(a.right), g.y(a.bottom), lit ? 1 : 0.7);
  fit_text(r, g.x((a.left + a.right) / 2), g.y((a.top + a.bottom) / 2), text, scale,
           g.x(a.right - a.left - 12), halign::center, valign::middle,
           lit ? k_guide_accent : k_guide_text);
}

// Overwrites the entity's position and scale, so a moved area needs another call.
void mask_over(entity& e, const area& a) {
  e.mask_index = &assets::spr_block;
  e.x = (a.left + a.right) / 2;
  e.y = (a.top + a.bottom) / 2;
  e.image_xscale = (a.right - a.left) / assets::spr_block.width;
  e.image_yscale = (a.bottom - a.top) / assets::spr_block.height;
}

}  // namespace sc
