#include "guide/help_card.hpp"

#include <algorithm>
#include <string_view>

#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "game/sounds.hpp"
#include "guide/first_steps.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "guide/guide_settings.hpp"
#include "guide/scale_card.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "render/shaping/shaper.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {

constexpr double k_depth = -1e7;  // after every other GUI drawer but the UFO message box
constexpr double k_margin = 20;
constexpr double k_row_height = 44;
constexpr double k_gap = 10;
constexpr double k_text_scale = 0.8;

// Solar system: between the joystick corner (x < 400), the time buttons grown (x > 979), the
// home button (y < 110) and the row of more bodies (y > 534). Start screen: right of its
// buttons, which reach x 904 while grown.
constexpr help_layout k_solar{540, 50, 420, 112, 975, 532};
constexpr help_layout k_start{1220, 60, 910, 110, 1265, 760};

// One card per input, so a child on a phone reads only what a finger does. Each card says the
// controls of the screen it is on.
constexpr text_ref k_solar_touch = tx("help.solar_touch",
                                      "TOUCH / MOUSE\n"
                                      " drag lower left: fly\n"
                                      " tap a planet: fly there\n"
                                      " +: more bodies   i: fun fact\n"
                                      " green +: bigger\n"
                                      " red -: smaller\n"
                                      " hold >> or <<: time\n"
                                      " ||: stop time");

constexpr text_ref k_solar_keys = tx("help.solar_keys",
                                     "KEYBOARD\n"
                                     " arrows: fly   Z: fun fact\n"
                                     " L / J: time  0: halt  1: quick\n"
                                     " Backspace: home\n"
                                     "MOUSE\n"
                                     " click a planet: fly there\n"
                                     " green +: bigger  red -: smaller");

constexpr text_ref k_solar_pad = tx("help.solar_pad",
                                    "GAMEPAD\n"
                                    " left stick: fly   A: fun fact\n"
                                    " D-pad, hold Y: autopilot\n"
                                    " shoulders: time   Start: home");

constexpr text_ref k_start_touch = tx("help.start_touch",
                                      "EXPLORE flies you into\n"
                                      "the solar system.\n"
                                      "\n"
                                      "TOUCH / MOUSE\n"
                                      " drag lower left: fly\n"
                                      " tap a planet: fly there\n"
                                      " i: a fun fact");

constexpr text_ref k_start_keys = tx("help.start_keys",
                                     "EXPLORE flies you into\n"
                                     "the solar system.\n"
                                     "\n"
                                     "KEYBOARD\n"
                                     " arrows: fly  Z: fact\n"
                                     " L / J: time  0: halt\n"
                                     " 1: quick  Backspace: home");

constexpr text_ref k_start_pad = tx("help.start_pad",
                                    "EXPLORE flies you into\n"
                                    "the solar system.\n"
                                    "\n"
                                    "GAMEPAD\n"
                                    " left stick: fly\n"
                                    " D-pad, hold Y: autopilot\n"
                                    " A: fact  shoulders: time\n"
                                    " Start: home");

constexpr key k_any_keys[] = {key::up, key::down, key::left, key::right, key::z,
                              key::l,  key::j,    key::num0, key::num1,  key::backspace,
                              key::h,  key::q,    key::e};

bool on_solar(const world& w) {
  return w.screen().name == k_rm_solar_system;
}

}  // namespace

help_layout help_layout_for(const world& w) {
  return on_solar(w) ? k_solar : k_start;
}

void toggle_help_card(world& w) {
  if (help_card* open = w.find<help_card>()) {
    w.destroy(*open);
    return;
  }
  w.create<help_card>(0, 0);
}

void button_help::on_create() {
  sprite_index = &assets::spr_round_button;
  depth = -100;
}

// The input last used, kept by the button, which lives as long as the screen: the card it
// opens is worded for it. A gamepad plays through the pointer devices, so it is asked first.
void button_help::step() {
  const input_state& in = world().input();
  if (in.gamepad_used()) {
    device = k_help_pad;
    return;
  }
  for (int d = 0; d < k_pointer_devices; ++d)
    if (in.device(d).pressed) device = k_help_touch;
  for (key k : k_any_keys)
    if (in.pressed(k)) device = k_help_keys;
}

void button_help::on_pointer_pressed() {
  world().os().play_sound(sounds::button_press);
  toggle_help_card(world());
}

void button_help::gui(renderer& r) {
  const gui_space g = gui_space_of(r, world());
  const double gx = g.x(x), gy = g.y(y);
  r.image(assets::spr_round_button, 0, gx, gy, image_xscale, image_yscale * g.sy, 0, k_guide_rim,
          1);
  guide_text(r, gx, gy, "?", 1.7, halign::center, valign::middle, k_guide_accent);
}

void help_card::on_create() {
  const help_layout l = help_layout_for(world());
  if (const button_help* b = world().find<button_help>()) device = b->device;
  // A box mask scaled to the card; the block image itself is never drawn.
  mask_index = &assets::spr_block;
  x = (l.left + l.right) / 2;
  y = (l.top + l.bottom) / 2;
  image_xscale = (l.right - l.left) / mask_index->width;
  image_yscale = (l.bottom - l.top) / mask_index->height;
  depth = k_depth;
}

entity::box help_card::again_row() const {
  const help_layout l = help_layout_for(world());
  return {l.left + k_margin, l.bottom - k_margin - k_row_height, l.right - k_margin,
          l.bottom - k_margin};
}

entity::box help_card::scale_row() const {
  if (on_solar(world())) return {0, 0, 0, 0};
  const box again = again_row();
  return {again.left, again.top - k_gap - k_row_height, again.right, again.top - k_gap};
}

void help_card::on_pointer_pressed() {
  world().os().play_sound(sounds::button_press);
  const pointer_device& p = world().input().device(0);
  const box scale = scale_row();
  if (scale.right > scale.left && p.x >= scale.left && p.x <= scale.right && p.y >= scale.top &&
      p.y <= scale.bottom) {
    world().destroy(*this);
    open_scale_card(world());
    return;
  }
  const box row = again_row();
  if (p.x >= row.left && p.x <= row.right && p.y >= row.top && p.y <= row.bottom) {
    again = 1;
    state(world()).guide.hints_seen = false;
    save_guide_settings(world());
    world().destroy(*this);
    if (on_solar(world())) restart_first_steps(world());
    return;
  }
  world().destroy(*this);
}

void help_card::gui(renderer& r) {
  const gui_space g = gui_space_of(r, world());
  const help_layout l = help_layout_for(world());
  guide_panel(r, g.x(l.left), g.y(l.top), g.x(l.right), g.y(l.bottom), 0.92);
  const double tx = g.x(l.left + k_margin), ty = g.y(l.top + k_margin);
  const double scale = k_text_scale * guide_text_scale(world());
  // Larger text wraps inside the card rather than running off its edge.
  const double wrap = scale > k_text_scale ? (l.right - l.left - 2 * k_margin) * g.sx / scale : -1;
  const bool solar = on_solar(world());
  const text_ref text = device == k_help_pad    ? (solar ? k_solar_pad : k_start_pad)
                        : device == k_help_keys ? (solar ? k_solar_keys : k_start_keys)
                                                : (solar ? k_solar_touch : k_start_touch);
  guide_text(r, tx, ty, tr(text), scale, halign::left, valign::top, k_guide_text, 1, wrap);
  const box row = again_row();
  r.mutable_state().alpha = 1;
  guide_panel(r, g.x(row.left), g.y(row.top), g.x(row.right), g.y(row.bottom), 1);
  const std::string_view k_again = tr("help.again", "Show the first steps again");
  // Courier's advance is 0.6 of its 24-pixel size, shaped text is measured; the row keeps its
  // one line.
  shaper& sh = text_shaper();
  const double fits =
      (row.right - row.left - 8) / (sh.loaded() ? sh.width(k_again) : 14.4 * k_again.size());
  guide_text(r, g.x((row.left + row.right) / 2), g.y((row.top + row.bottom) / 2), k_again,
             std::min(scale, fits), halign::center, valign::middle, k_guide_accent);
  const box more = scale_row();
  if (more.right <= more.left) return;
  guide_panel(r, g.x(more.left), g.y(more.top), g.x(more.right), g.y(more.bottom), 1);
  const std::string& title = scale_card_text(world(), "title");
  const double fits_title =
      (more.right - more.left - 8) / (14.4 * std::max<std::size_t>(1, title.size()));
  guide_text(r, g.x((more.left + more.right) / 2), g.y((more.top + more.bottom) / 2), title,
             std::min(scale, fits_title), halign::center, valign::middle, k_guide_accent);
}

void help_card::describe(field_sink& out) const {
  entity::describe(out);
  out.real("again", again);
  out.real("device", device);
}

void button_help::controls(control_sink& out) const {
  out.own_area(*this, tr("controls.help", "Help"));
}

// Its two rows, and a strip along its top that only closes it.
void help_card::controls(control_sink& out) const {
  const box scale = scale_row();
  if (scale.right > scale.left) out.control(scale, tr("controls.how_big", "How big, how far"));
  out.control(again_row(), tr("help.again", "Show the first steps again"));
  const help_layout l = help_layout_for(world());
  out.control({l.left, l.top, l.right, l.top + 40}, tr("settings.close", "Close"));
}

}  // namespace sc
