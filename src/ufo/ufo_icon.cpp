#include "ufo/ufo_icon.hpp"

#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "game/ufo_hunt.hpp"
#include "platform/file_io.hpp"
#include "platform/platform.hpp"
#include "render/overlay_space.hpp"
#include "render/renderer.hpp"
#include "text/catalogue.hpp"
#include "ufo/message_box.hpp"

namespace sc {

namespace {

constexpr const char* k_briefing_file = "text/briefing.txt";
constexpr const char* k_fallback_briefing =
    "URGENT MESSAGE FROM MISSION CONTROL TO THE CAPTAIN: OPERATION H.E.A.L. BEGINS.\n\n"
    "HIDE OR CAPTURE ALL UFOS UNTIL FURTHER NOTICE.";

}  // namespace

std::string load_briefing(world& w) {
  const std::string path = w.os().content_dir() + k_briefing_file;
  // A briefing is a few lines for a message box.
  constexpr std::size_t k_briefing_limit = 64 * 1024;
  std::string s, why = "empty";
  read_regular_file(path, k_briefing_limit, s, why);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  if (s.empty()) {
    w.os().debug_line("mission briefing: cannot read " + path + " (" + why + ")");
    return k_fallback_briefing;
  }
  return s;
}

ufo_score_label ufo_score_text(double ufo_count) {
  // Six Courier characters at the game's one font size fill the 96-pixel icon.
  constexpr std::size_t k_fits = 6;
  constexpr double k_largest_shown = 999999;
  ufo_score_label l;
  l.text = ufo_count > k_largest_shown ? std::string("999999+") : real_to_text(ufo_count);
  if (l.text.size() > k_fits) l.scale = static_cast<double>(k_fits) / l.text.size();
  return l;
}

ufo_icon::ufo_icon() {
  sprite_index = &assets::spr_ufo_icon;
}

void ufo_icon::on_pointer_pressed() {
  // Unlocked or not, the press shows the briefing; only a hunt the player hid has none.
  if (ufo_hunt_hidden(state(*this).guide)) return;
  show_message_box(world(), load_briefing(world()));
}

void ufo_icon::gui(renderer& r) {
  const game_state& gs = state(*this);
  r.set_lighting(false);
  r.set_halign(halign::center);
  r.set_valign(valign::middle);
  if (ufos_enabled(gs)) {
    // The GUI layer is stretched over the screen; the hit area is in the screen's own units.
    const screen_def& scr = world().screen();
    const render_state& s = r.state();
    const space_map m =
        map_to_space(s.gui_width > 0 ? s.gui_width : scr.width,
                     s.gui_height > 0 ? s.gui_height : scr.height, scr.width, scr.height);
    r.image(*sprite_index, 0, m.x(x), m.y(y), image_xscale * m.sx, image_yscale * m.sy, 0,
            colours::white, 1);
    if (gs.ufo_count > 0) {
      r.set_colour(colours::black);
      r.set_alpha(1);
      const ufo_score_label label = ufo_score_text(gs.ufo_count);
      r.text(m.x(x), m.y(y), label.text, label.scale, label.scale, 0, -1, -1);
    }
  }
  r.set_lighting(true);
}

void ufo_icon::controls(control_sink& out) const {
  if (!ufo_hunt_hidden(state(*this).guide))
    out.own_area(*this, tr("settings.ufo_hunt", "UFO hunt"));
}

}  // namespace sc
