#include "guide/fact_about.hpp"

#include "bodies/planet_parent.hpp"
#include "engine/world.hpp"
#include "game/body_words.hpp"
#include "guide/arrival_view.hpp"
#include "guide/body_figures.hpp"
#include "guide/guide_draw.hpp"
#include "guide/scale_card.hpp"
#include "render/renderer.hpp"
#include "ship/player.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {

// On the GUI layer, right of the fact text (which wraps at x 610) and under the time panel and
// its second line; no control is there. Sizes grow with the text scale.
constexpr double k_left = 625, k_top = 244;
// Six lines (the figures and the line to "How big, how far") in the height five had.
constexpr double k_width = 340, k_header = 36, k_line = 20, k_pad = 6;
constexpr double k_fade_frames = 30;  // the fact panel's own fade
// The clear view's lower and right edges on the GUI layer: the dashboard and the shoot buttons.
constexpr double k_clear_bottom = 530, k_clear_right = 1130;
constexpr double k_gap = 10;

}  // namespace

// A card over the body the fact is about hides what the fact describes: below it, or right of
// it, whichever stays in the clear view; else where it always stands.
void fact_about::keep_off_the_body() {
  left = k_left;
  top = k_top;
  const player* p = world().find<player>();
  const planet_parent* b = nullptr;
  world().each<planet_parent>([&](const planet_parent& e) {
    if (e.planet_name == body) b = &e;
  });
  if (p == nullptr || b == nullptr) return;
  const ship_view eye{p->x, p->y, p->pz, p->direction};
  const view_point c = project(eye, b->x, b->y, 0);
  const view_point rim = project(eye, b->x, b->y, framed_radius(*b));
  if (!c.in_front || !rim.in_front) return;
  // Pointer space to the GUI layer: the same x, y in 752 over 800.
  const double sy = 752.0 / 800.0, r = c.y - rim.y;
  const double bl = c.x - r, br = c.x + r, bt = (c.y - r) * sy, bb = (c.y + r) * sy;
  const double w = right_edge() - left, h = bottom_edge() - top;
  const auto clear = [&](double x, double y) {
    return x + w <= bl || x >= br || y + h <= bt || y >= bb;
  };
  if (clear(left, top)) return;
  if (bb + k_gap + h <= k_clear_bottom) {
    top = bb + k_gap;
  } else if (br + k_gap + w <= k_clear_right) {
    left = br + k_gap;
  }
}

void fact_about::on_create() {
  left = k_left;
  top = k_top;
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

void fact_about::step() {
  if (!has_figures) return;
  const pointer_device& p = world().input().device(0);
  // The card is drawn on the GUI layer, 752 high; the pointer counts 800.
  const double gy = p.y * 752.0 / 800.0;
  if (p.pressed && p.x >= left && p.x <= right_edge() && gy >= top && gy <= bottom_edge())
    open_scale_card(world());
}

void fact_about::end_step() {
  const player* p = world().find<player>();
  const bool shown = p != nullptr && p->body_fact_shown();
  // Rebuilt only when the fact changes, so a shown fact costs a comparison a frame.
  if (!shown) {
    body.clear();
    has_figures = false;
  } else if (body != p->fun_facts_key) {
    set_body(p->fun_facts_key);
  }
  if (!body.empty()) keep_off_the_body();
}

double fact_about::right_edge() const {
  return left + k_width * guide_text_scale(world());
}

double fact_about::bottom_edge() const {
  if (body.empty()) return 0;
  // The figures, then the line that opens "How big, how far".
  const double lines = has_figures ? (k_figure_lines + 1) * k_line + k_pad : 0;
  return top + (k_header + lines) * guide_text_scale(world());
}

void fact_about::gui(renderer& r) {
  const player* p = world().find<player>();
  if (body.empty() || p == nullptr) return;
  const double a = p->alarm[0] < k_fade_frames ? p->alarm[0] / k_fade_frames : 1;
  const double s = guide_text_scale(world());
  const double right = right_edge();
  const double header_mid = top + k_header * s / 2;
  const double bottom = bottom_edge();
  guide_panel(r, left, top, right, bottom, 0.8 * a);
  guide_text(r, left + 14, header_mid, tr("fact.about", "This fact is about"), 0.7 * s,
             halign::left, valign::middle, k_guide_text, a);
  // "the Sun", "the Moon", as a child reads them; the other bodies' names stand alone.
  const std::string_view shown = body == "Sun"    ? tr("fact.about_sun", "the Sun")
                                 : body == "Moon" ? tr("fact.about_moon", "the Moon")
                                                  : shown_body_name(body);
  guide_text(r, right - 14, header_mid, shown, s, halign::right, valign::middle, k_guide_accent, a);
  if (!has_figures) return;
  for (int i = 0; i < k_figure_lines; ++i)
    guide_text(r, left + 14, top + (k_header + i * k_line) * s,
               figures[static_cast<std::size_t>(i)].data(), 0.75 * s, halign::left, valign::top,
               k_guide_text, a);
  guide_text(r, left + 14, top + (k_header + k_figure_lines * k_line) * s,
             scale_card_text(world(), "open"), 0.75 * s, halign::left, valign::top, k_guide_accent,
             a);
}

void fact_about::describe(field_sink& out) const {
  entity::describe(out);
  out.text("body", body);
  static constexpr const char* k_names[k_figure_lines] = {"size", "size_more", "day", "year",
                                                          "moons"};
  for (int i = 0; i < k_figure_lines; ++i)
    out.text(k_names[i], has_figures ? figures[static_cast<std::size_t>(i)].data() : "");
}

// The card is drawn on the GUI layer, 752 high; the pointer counts 800.
void fact_about::controls(control_sink& out) const {
  if (!has_figures || body.empty()) return;
  const double k = 800.0 / 752.0;
  out.control({left, top * k, right_edge(), bottom_edge() * k},
              tr("controls.how_big", "How big, how far"));
}

}  // namespace sc
