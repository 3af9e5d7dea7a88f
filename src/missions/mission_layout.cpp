#include "missions/mission_layout.hpp"

#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "render/renderer.hpp"

namespace sc {

const mission_layout& mission_layout_for(const world& w) {
  return w.screen().name == k_rm_solar_system ? k_solar_layout : k_start_layout;
}

area card_row(const area& card, double top, double height) {
  return {card.left + k_card_margin, top, card.right - k_card_margin, top + height};
}

void draw_card(renderer& r, const world& w, const area& a, double alpha) {
  const gui_space g = gui_space_of(r, w);
  guide_panel(r, g.x(a.left), g.y(a.top), g.x(a.right), g.y(a.bottom), alpha);
}

void draw_row(renderer& r, const world& w, const area& a, std::string_view text, double scale,
              bool lit) {
  const gui_space g = gui_space_of(r, w);
  guide_panel(r, g.x(a.left), g.y(a.top), g.x(a.right), g.y(a.bottom), lit ? 1 : 0.7);
  guide_text(r, g.x((a.left + a.right) / 2), g.y((a.top + a.bottom) / 2), text, scale,
             halign::center, valign::middle, lit ? k_guide_accent : k_guide_text);
}

void mask_over(entity& e, const area& a) {
  e.mask_index = &assets::spr_block;
  e.x = (a.left + a.right) / 2;
  e.y = (a.top + a.bottom) / 2;
  e.image_xscale = (a.right - a.left) / assets::spr_block.width;
  e.image_yscale = (a.bottom - a.top) / assets::spr_block.height;
}

}  // namespace sc
