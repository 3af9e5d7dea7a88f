#include "guide/fact_about.hpp"

#include "engine/world.hpp"
#include "guide/guide_draw.hpp"
#include "render/renderer.hpp"
#include "ship/player.hpp"

namespace sc {

namespace {

constexpr const char* k_fact_title = "Fun Facts:";
// On the GUI layer, right of the fact text (which wraps at x 610) and under the time panel and
// its second line; no control is there.
constexpr double k_left = 640, k_top = 262, k_right = 960, k_bottom = 306;
constexpr double k_fade_frames = 30;  // the fact panel's own fade

}  // namespace

void fact_about::end_step() {
  const player* p = world().find<player>();
  const bool shown = p != nullptr && p->alarm[0] >= 1 && p->fun_facts_title == k_fact_title;
  // Assigned only when the fact changes, so a shown fact costs a comparison a frame.
  if (!shown)
    body.clear();
  else if (body != p->fun_facts_key)
    body = p->fun_facts_key;
}

void fact_about::gui(renderer& r) {
  const player* p = world().find<player>();
  if (body.empty() || p == nullptr) return;
  const double a = p->alarm[0] < k_fade_frames ? p->alarm[0] / k_fade_frames : 1;
  guide_panel(r, k_left, k_top, k_right, k_bottom, 0.8 * a);
  guide_text(r, k_left + 14, (k_top + k_bottom) / 2, "This fact is about", 0.7, halign::left,
             valign::middle, k_guide_text, a);
  // "the Sun", "the Moon", as a child reads them; the other bodies' names stand alone.
  static const std::string k_the_sun = "the Sun", k_the_moon = "the Moon";
  const std::string& shown = body == "Sun" ? k_the_sun : body == "Moon" ? k_the_moon : body;
  guide_text(r, k_right - 14, (k_top + k_bottom) / 2, shown, 1, halign::right, valign::middle,
             k_guide_accent, a);
}

void fact_about::describe(field_sink& out) const {
  entity::describe(out);
  out.text("body", body);
}

}  // namespace sc
