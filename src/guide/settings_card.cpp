/*
 * Runs the start screen's gear button and the settings card it opens. add_settings_controls()
 * places the button, whose press calls open_settings_card(); the card then takes each press, finds
 * the row under it through layout_, and closes, turns a page or hands the change to
 * press_settings_row(). Drawing and controls() read that same layout_, so what is seen, tapped and
 * announced stays in step. Values are read afresh through choice_value() at each draw; the card
 * itself keeps only the page layout and the names it offers.
 */
#include "guide/settings_card.hpp"

#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "game/sounds.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "guide/help_card.hpp"
#include "guide/settings_rows.hpp"
#include "guide/ufo_hunt_choice.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {

constexpr double k_depth = -2e7;  // over the help card, under the UFO message box
constexpr double k_card_alpha = 0.94;
constexpr double k_title_scale = 1.1, k_row_scale = 0.9, k_volume_label_scale = 0.8;
constexpr double k_text_inset = 14;
constexpr rgb k_off{150, 160, 180};
constexpr rgb k_step_dim{50, 70, 110};

// The card's words are the game's own (a choice's English label, "ON", "SHOWN"); only their
// drawing is translated, so nothing the card decides by reads a translation.
std::string_view shown(std::string_view english) {
  // Matched by the exact English words, so a word added to a row needs an entry here to be
  // translated.
  static constexpr text_ref k_words[] = {tx("settings.helpers", "Helpers"),
                                         tx("settings.first_steps", "First steps"),
                                         tx("settings.names", "Names"),
                                         tx("settings.easy_reading", "Easy reading"),
                                         tx("settings.ufo_hunt", "UFO hunt"),
                                         tx("settings.captions", "Captions"),
                                         tx("settings.less_motion", "Less motion"),
                                         tx("settings.sound", "Sound"),
                                         tx("settings.volume", "Volume"),
                                         tx("settings.effects", "Effects"),
                                         tx("settings.music", "Music"),
                                         tx("settings.read_aloud", "Read-aloud"),
                                         tx("settings.close", "Close"),
                                         tx("settings.more", "More"),
                                         tx("settings.title", "SETTINGS"),
                                         tx("settings.sound_title", "SOUND"),
                                         tx("settings.value_on", "ON"),
                                         tx("settings.value_off", "OFF"),
                                         tx("settings.value_shown", "SHOWN"),
                                         tx("settings.value_hidden", "HIDDEN"),
                                         tx("settings.value_done", "DONE"),
                                         tx("settings.language", "Language"),
                                         tx("settings.real_motions", "Real motions"),
                                         tx("settings.value_no_voice", "NO VOICE")};
  for (const text_ref& t : k_words)
    if (t.english == english) return tr(t);
  // Text with no entry passes through unchanged, such as the More row's page words, which were
  // translated when the layout was made.
  return english;
}

bool inside(const entity::box& b, double x, double y) {
  return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
}

// Five bars rising left to right, lit up to the chosen volume; each is the tap zone above it.
void draw_volume(renderer& r, const gui_space& g, const settings_row_place& at, double master,
                 float ts) {
  const entity::box& b = at.box;
  guide_text(r, g.x(b.left + k_text_inset), g.y(b.top + 22), shown(settings_row_label(at)),
             k_volume_label_scale * ts, halign::left, valign::middle, k_guide_text);
  // A master volume of 0 lights no bar; 0.5 is 2.5 steps, rounded up to 3 lit bars.
  const int lit = volume_step_of(master);
  // A row 318 wide gives zones of 63.6, split just as volume_step_at() splits them, so bar i
  // stands in the middle of the zone that picks step i.
  const double zone = (b.right - b.left) / k_volume_steps, bottom = b.bottom - 12;
  for (int i = 1; i <= k_volume_steps; ++i) {
    const double cx = b.left + zone * (i - 0.5), half = zone * 0.3;
    const double h = 14 + 8.0 * i;
    const rgb c = i <= lit ? k_guide_accent : k_step_dim;
    // set_alpha() changes state the renderer keeps, so the state is saved here and put back after
    // the bar; otherwise later drawing would inherit the change.
    const render_state saved = r.state();
    r.set_alpha(1);
    r.healthbar(g.x(cx - half), g.y(bottom - h), g.x(cx + half), g.y(bottom), 100, c, c, c, true,
                false);
    r.mutable_state() = saved;
  }
}

// Close and More rows have a null setting, so both must be handled before anything reads
// at.setting. Close shows one centred label, the volume row draws its own bars, and the others put
// the label at the left and the value at the right.
void draw_row(renderer& r, world& w, const gui_space& g, const settings_layout& layout,
              const settings_row_place& at, float ts) {
  const entity::box& b = at.box;
  guide_panel(r, g.x(b.left), g.y(b.top), g.x(b.right), g.y(b.bottom), 1);
  const double my = g.y((b.top + b.bottom) / 2);
  const std::string_view label = shown(settings_row_label(at));
  if (at.kind == row_kind::close) {
    guide_text(r, g.x((b.left + b.right) / 2), my, label, k_row_scale * ts, halign::center,
               valign::middle, k_guide_accent);
    return;
  }
  std::string_view value;
  bool on = true;
  if (at.kind == row_kind::more) {
    value = layout.page_words(at.panel);
  } else {
    const double v = choice_value(w, *at.setting);
    if (at.setting->look == choice_look::volume_bars) {
      draw_volume(r, g, at, v, ts);
      return;
    }
    value = settings_row_value(w, at.key);
    // settings_row_value() may put "NO VOICE" in place of the choice's word. The second test then
    // fails and the value is drawn in the off colour even with the switch on. Both sides are still
    // English here; shown() translates only when drawing.
    on = shown_on(*at.setting, v) && value == choice_word(*at.setting, v);
  }
  guide_text(r, g.x(b.left + k_text_inset), my, label, k_row_scale * ts, halign::left,
             valign::middle, k_guide_text);
  guide_text(r, g.x(b.right - k_text_inset), my, shown(value), k_row_scale * ts, halign::right,
             valign::middle, on ? k_guide_accent : k_off);
}

}  // namespace

void button_settings::on_create() {
  sprite_index = &assets::spr_round_button;
  depth = -100;
}

void button_settings::on_pointer_pressed() {
  world().os().play_sound(sounds::button_press);
  open_settings_card(world());
}

void button_settings::gui(renderer& r) {
  const gui_space g = gui_space_of(r, world());
  const double gx = g.x(x), gy = g.y(y);
  r.image(assets::spr_round_button, 0, gx, gy, image_xscale, image_yscale * g.sy, 0, k_guide_rim,
          1);
  r.image(assets::spr_gear, 0, gx, gy, image_xscale, image_yscale * g.sy, 0, k_guide_accent, 1);
}

void settings_card::on_create() {
  // Room for 64 characters up front, so controls() can rebuild names up to that length without
  // allocating.
  for (std::string& n : names_) n.reserve(64);
  // Modal, it sees every press: a box mask over the whole screen, never drawn.
  const screen_def& s = world().screen();
  mask_index = &assets::spr_block;
  x = s.width / 2.0;
  y = s.height / 2.0;
  // Dividing by the mask's own size makes it span the screen whatever size the block sprite has.
  image_xscale = s.width / double(mask_index->width);
  image_yscale = s.height / double(mask_index->height);
  depth = k_depth;
}

// A press is tested against the rows first and the panels second, and closes the card only when it
// hits neither or lands on Close. The rows must come first because they lie inside the panels.
void settings_card::on_pointer_pressed() {
  const pointer_device& p = world().input().device(0);
  if (const settings_row_place* at = layout_.at(p.x, p.y)) {
    switch (at->kind) {
      case row_kind::close:
        world().os().play_sound(sounds::button_press);
        world().destroy(*this);
        return;
      case row_kind::more:
        // at points into layout_'s own rows. The next layout is built in full before it replaces
        // this one, and at is not read afterwards, since its slot may then hold another row.
        layout_ = layout_.turned(at->panel);
        world().os().play_sound(sounds::button_press);
        return;
      case row_kind::choice:
        // No sound is played here because press_settings_row() plays it after the change. p.x
        // matters to the volume row, where it picks the step.
        press_settings_row(world(), *at, p.x);
        // The More rows' words are made with the layout: a new language makes them again.
        if (at->setting->file == choice_file::language)
          layout_ = settings_layout(choices(), {layout_.page(0), layout_.page(1)});
        return;
    }
  }
  for (const settings_panel& panel : settings_panels())
    if (inside(panel.box, p.x, p.y)) return;  // between rows: a near miss keeps the card
  world().os().play_sound(sounds::button_press);
  world().destroy(*this);
}

void settings_card::gui(renderer& r) {
  const gui_space g = gui_space_of(r, world());
  // ts enlarges the words only; the boxes keep their size, so drawing and taps still agree.
  const float ts = guide_text_scale(world());
  for (const settings_panel& panel : settings_panels()) {
    const entity::box& b = panel.box;
    guide_panel(r, g.x(b.left), g.y(b.top), g.x(b.right), g.y(b.bottom), k_card_alpha);
    guide_text(r, g.x((b.left + b.right) / 2), g.y(b.top + 42), shown(panel.title),
               k_title_scale * ts, halign::center, valign::middle, k_guide_accent);
  }
  // Drawn after the panels, which would otherwise cover the rows.
  for (const settings_row_place& at : layout_.places()) draw_row(r, world(), g, layout_, at, ts);
}

void open_settings_card(world& w) {
  // A second call while a card is open leaves that card as it is, on the pages it shows.
  if (w.find<settings_card>() != nullptr) return;
  // The help card sits where the card's sound panel does; one card at a time.
  if (help_card* help = w.find<help_card>()) w.destroy(*help);
  w.create<settings_card>(0, 0);
}

void add_settings_controls(world& w) {
  // On any other screen nothing is added, neither the gear nor the UFO-hunt choice.
  if (w.screen().name != k_rm_start) return;
  w.create<button_settings>(k_gear_x, k_gear_y, placement{1, 1, -100});
  show_ufo_hunt_choice(w);
}

void button_settings::controls(control_sink& out) const {
  out.own_area(*this, shown("SETTINGS"));
}

// A row says its label and its value; the volume offers each of its steps, as a finger picks
// one by where it taps.
void settings_card::controls(control_sink& out) const {
  // n counts the slots used in this pass. The views given to out point into names_, so each name
  // needs a slot of its own, and its text lasts until the next call rewrites it.
  std::size_t n = 0;
  const auto name = [&](std::string_view a, std::string_view b) -> std::string_view {
    // With the slots used up, the plain label is offered rather than overwriting a name already
    // given out. Ten rows with one volume row among them need at most 14 of the 15 slots.
    if (n >= names_.size()) return a;
    std::string& s = names_[n++];
    s.assign(a);
    if (!b.empty()) s.append(": ").append(b);
    return s;
  };
  for (const settings_row_place& at : layout_.places()) {
    const std::string_view label = shown(settings_row_label(at));
    // Close has no value to add, so its label goes straight through and takes no slot.
    if (at.kind == row_kind::close) {
      out.control(at.box, label);
      continue;
    }
    if (at.kind == row_kind::more) {
      out.control(at.box, name(label, layout_.page_words(at.panel)));
      continue;
    }
    const double v = choice_value(world(), *at.setting);
    if (at.setting->look != choice_look::volume_bars) {
      out.control(at.box, name(label, shown(choice_word(*at.setting, v))));
      continue;
    }
    // With a row 318 wide, the third zone spans 127.2 to 190.8 from its left; a press at its
    // middle, 159, gives floor(2.5) + 1 = 3 in volume_step_at(), the number announced.
    const double zone = (at.box.right - at.box.left) / k_volume_steps;
    // One word for each step: raising k_volume_steps without adding words here would read past the
    // end.
    static constexpr std::string_view k_steps[] = {"1", "2", "3", "4", "5"};
    for (int i = 0; i < k_volume_steps; ++i)
      out.control({at.box.left + zone * i, at.box.top, at.box.left + zone * (i + 1), at.box.bottom},
                  name(label, k_steps[i]));
  }
}

}  // namespace sc
