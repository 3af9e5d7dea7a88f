#include "guide/fact_about.hpp"

#include "engine/world.hpp"
#include "guide/body_figures.hpp"
#include "guide/guide_draw.hpp"
#include "render/renderer.hpp"
#include "ship/player.hpp"

namespace sc {

namespace {

constexpr const char* k_fact_title = "Fun Facts:";
// On the GUI layer, right of the fact text (which wraps at x 610) and under the time panel and
// its second line; no control is there. Sizes grow with the text scale.
constexpr double k_left = 625, k_top = 244;
constexpr double k_width = 340, k_header = 42, k_line = 22, k_pad = 10;
constexpr double k_fade_frames = 30;  // the fact panel's own fade

}  // namespace

void fact_about::on_create() {
  // Read here too, for helpers switched on after start-up.
  body_figure_table_for(world());
}

void fact_about::set_body(const std::string& name) {
  body = name;
  const body_figure_table& table = body_figure_table_for(world());
  const body_figures* b = table.find(name);
  const body_figures* earth = table.find("Earth");
  has_figures = b != nullptr && earth != nullptr;
  if (has_figures) figure_words(*b, earth->diameter_km, figures);
}

void fact_about::end_step() {
  const player* p = world().find<player>();
  const bool shown = p != nullptr && p->alarm[0] >= 1 && p->fun_facts_title == k_fact_title;
  // Rebuilt only when the fact changes, so a shown fact costs a comparison a frame.
  if (!shown) {
    body.clear();
    has_figures = false;
  } else if (body != p->fun_facts_key) {
    set_body(p->fun_facts_key);
  }
}

double fact_about::right_edge() const {
  return k_left + k_width * guide_text_scale(world());
}

double fact_about::bottom_edge() const {
  if (body.empty()) return 0;
  const double lines = has_figures ? k_figure_lines * k_line + k_pad : 0;
  return k_top + (k_header + lines) * guide_text_scale(world());
}

void fact_about::gui(renderer& r) {
  const player* p = world().find<player>();
  if (body.empty() || p == nullptr) return;
  const double a = p->alarm[0] < k_fade_frames ? p->alarm[0] / k_fade_frames : 1;
  const double s = guide_text_scale(world());
  const double right = right_edge();
  const double header_mid = k_top + k_header * s / 2;
  const double bottom = bottom_edge();
  guide_panel(r, k_left, k_top, right, bottom, 0.8 * a);
  guide_text(r, k_left + 14, header_mid, "This fact is about", 0.7 * s, halign::left,
             valign::middle, k_guide_text, a);
  // "the Sun", "the Moon", as a child reads them; the other bodies' names stand alone.
  static const std::string k_the_sun = "the Sun", k_the_moon = "the Moon";
  const std::string& shown = body == "Sun" ? k_the_sun : body == "Moon" ? k_the_moon : body;
  guide_text(r, right - 14, header_mid, shown, s, halign::right, valign::middle, k_guide_accent, a);
  if (!has_figures) return;
  for (int i = 0; i < k_figure_lines; ++i)
    guide_text(r, k_left + 14, k_top + (k_header + i * k_line) * s,
               figures[static_cast<std::size_t>(i)].data(), 0.75 * s, halign::left, valign::top,
               k_guide_text, a);
}

void fact_about::describe(field_sink& out) const {
  entity::describe(out);
  out.text("body", body);
  static constexpr const char* k_names[k_figure_lines] = {"size", "size_more", "day", "year",
                                                          "moons"};
  for (int i = 0; i < k_figure_lines; ++i)
    out.text(k_names[i], has_figures ? figures[static_cast<std::size_t>(i)].data() : "");
}

}  // namespace sc
