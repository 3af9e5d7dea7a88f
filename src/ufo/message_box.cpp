#include "ufo/message_box.hpp"

#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/sounds.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {

// The panel in GUI-layer units, centred on the layer.
constexpr double k_panel_w = 960, k_panel_h = 480;
constexpr double k_margin = 32;
constexpr double k_line_spacing = 30;
constexpr double k_close_inset = 40, k_close_scale = 0.9;
constexpr double k_depth = -1e8;  // GUI handlers run by decreasing depth: this one last
constexpr rgb k_panel_colour{12, 24, 56};
constexpr rgb k_border_colour{140, 235, 255};
constexpr double k_panel_alpha = 0.92;

struct layer_size {
  double w, h;
};
layer_size gui_layer(const render_state& s, const screen_def& screen) {
  return {s.gui_width > 0 ? s.gui_width : screen.width,
          s.gui_height > 0 ? s.gui_height : screen.height};
}

}  // namespace

message_box::message_box() {
  // A box mask scaled to the panel; the image itself is never drawn.
  mask_index = &assets::spr_block;
  depth = k_depth;
}

void message_box::fit_to_screen(const renderer& r) {
  const layer_size g = gui_layer(r.state(), world().screen());
  const double sx = world().screen().width / g.w, sy = world().screen().height / g.h;
  x = g.w / 2 * sx;
  y = g.h / 2 * sy;
  image_xscale = k_panel_w * sx / mask_index->width;
  image_yscale = k_panel_h * sy / mask_index->height;
}

void message_box::on_pointer_pressed() {
  world().destroy(*this);
}

void message_box::gui(renderer& r) {
  fit_to_screen(r);
  const layer_size g = gui_layer(r.state(), world().screen());
  const double left = (g.w - k_panel_w) / 2, top = (g.h - k_panel_h) / 2;
  const double right = left + k_panel_w, bottom = top + k_panel_h;

  const render_state saved = r.state();
  r.set_lighting(false);
  r.set_alpha(k_panel_alpha);
  r.set_colour(colours::white);
  // The renderer's one filled rectangle: a full bar of a single colour, with its border.
  r.healthbar(left, top, right, bottom, 100, k_panel_colour, k_panel_colour, k_panel_colour, true,
              true);
  r.set_alpha(1);
  r.set_font(&assets::fnt_courier_24);
  r.set_halign(halign::left);
  r.set_valign(valign::top);
  r.text(left + k_margin, top + k_margin + k_close_inset, text, 1, 1, 0, k_line_spacing,
         k_panel_w - 2 * k_margin);

  const double cx = right - k_close_inset, cy = top + k_close_inset;
  r.image(assets::spr_round_button, 0, cx, cy, k_close_scale, k_close_scale, 0, k_border_colour, 1);
  r.set_halign(halign::center);
  r.set_valign(valign::middle);
  r.text(cx, cy, "X", 1.2, 1.2, 0, -1, -1);
  // The box is an addition of its own; the game's handlers keep the state they rely on.
  r.mutable_state() = saved;
}

void message_box::describe(field_sink& out) const {
  entity::describe(out);
  out.text("text", text);
}

message_box& show_message_box(world& w, std::string_view text) {
  w.os().async_message(text);
  w.os().play_sound(sounds::briefing);
  // A second box with the same text would only need a second tap to close.
  message_box* open = nullptr;
  w.each<message_box>([&](message_box& b) {
    if (b.text == text) open = &b;
  });
  if (open != nullptr) return *open;
  message_box& box = w.create<message_box>(0, 0);
  box.text = text;
  box.fit_to_screen(w.gfx());
  return box;
}

void message_box::controls(control_sink& out) const {
  out.own_area(*this, tr("settings.close", "Close"));
}

}  // namespace sc
