/*
 * Draws a card that sets the planets' true widths and distances beside the ones the game uses,
 * each as a row of real figures above a row of game values. The words come from a text file parsed
 * once into a shared map, and scale_card_text() looks them up by key. open_scale_card() creates
 * the entity, on_create() stretches its mask and loads the words, and gui() works out the layout
 * again at each draw. Real figures and game values come from two separate tables, matched by
 * planet name. A press destroys the card.
 */
#include "guide/scale_card.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "bodies/body_catalogue.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/sounds.hpp"
#include "guide/body_figures.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "platform/file_io.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "text/catalogue.hpp"
#include "text/string_helpers.hpp"

namespace sc {

namespace {

constexpr double k_depth = -1e7 - 1;  // over every other card
constexpr std::size_t k_size_limit = 16 * 1024;

// Pointer space: the card, and the columns and rows inside it.
constexpr double k_left = 110, k_top = 96, k_right = 1170, k_bottom = 724;
// Slots are 108 apart from x 280, so the eighth planet is centred at 280 + 7 * 108 = 1036, inside
// the right edge at 1170.
constexpr double k_label_x = k_left + 24, k_first_x = k_left + 170, k_slot = 108;
constexpr double k_widest = 88;  // Jupiter's disc, in both rows
constexpr double k_real_y = k_top + 134, k_game_y = k_top + 230;
constexpr double k_far_real_y = k_top + 378, k_far_game_y = k_top + 436;
constexpr double k_axis_end = k_right - 40;

// name is the key into both the real figures and the game's catalogue as well as a caption, so
// rewording it for display would break both lookups.
struct planet {
  const char* name;
  const char* short_name;
  const sprite_info* picture;
};
const std::array<planet, 8> k_planets = {{
    {"Mercury", "Me", &assets::spr_button_mercury},
    {"Venus", "Ve", &assets::spr_button_venus},
    {"Earth", "Ea", &assets::spr_button_earth},
    {"Mars", "Ma", &assets::spr_button_mars},
    {"Jupiter", "Ju", &assets::spr_button_jupiter},
    {"Saturn", "Sa", &assets::spr_button_saturn},
    {"Uranus", "Ur", &assets::spr_button_uranus},
    {"Neptune", "Ne", &assets::spr_button_neptune},
}};

// The mean distance from the Sun in units of the Earth's, from the year by Kepler's third law.
double real_distance(const body_figures& b, const body_figures& earth) {
  // The power is written 2.0 / 3 because 2 / 3 in integers is 0, which would put every planet at
  // distance 1. A year 8 times the Earth's gives 4.
  return std::pow(b.year_days / earth.year_days, 2.0 / 3);
}

// std::less<> lets find() take a string_view without building a string. Map nodes stay put when
// keys are added, so the references scale_card_text() hands out remain valid.
std::map<std::string, std::string, std::less<>>& texts() {
  static std::map<std::string, std::string, std::less<>> t;
  return t;
}

void load_texts(world& w) {
  static bool loaded = false;
  if (loaded) return;
  // Set before the read, so a failed read is not tried again at each lookup; the map then stays
  // empty and lookups take the missing-key path.
  loaded = true;
  const std::string path = w.os().content_dir() + k_scale_card_file;
  std::string text, why;
  if (!read_regular_file(path, k_size_limit, text, why)) {
    w.os().debug_line("guide: cannot read " + path + " (" + why + ")");
    return;
  }
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto nl = rest.find('\n');
    const std::string_view line = trimmed(rest.substr(0, nl));
    // The last line may lack a newline: nl is then npos and all of the rest is removed, which ends
    // the loop.
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    if (line.empty() || line.front() == '#') continue;
    // The first space ends the key: "title How big" stores "How big" under "title". A line with no
    // space is skipped, and a repeated key keeps its last text.
    const auto space = line.find(' ');
    if (space == std::string_view::npos) continue;
    texts()[std::string(line.substr(0, space))] = std::string(trimmed(line.substr(space + 1)));
  }
}

// px is the wanted width in pointer units, and the height follows from the same scale: a picture
// 200 wide at px 50 is drawn at 0.25, before g.sx and g.sy.
void disc(renderer& r, const gui_space& g, const sprite_info& s, double x, double y, double px) {
  const double scale = px / s.width;
  r.image(s, 0, g.x(x), g.y(y), scale * g.sx, scale * g.sy, 0, colours::white, 1);
}

}  // namespace

const std::string& scale_card_text(world& w, std::string_view key) {
  load_texts(w);
  static const std::string k_none;
  const auto it = texts().find(key);
  if (it != texts().end()) return it->second;
  w.os().debug_line("guide: " + std::string(k_scale_card_file) + " has no text \"" +
                    std::string(key) + "\"");
  // Storing an empty text makes the next lookup succeed, so the console line is not repeated at
  // every frame.
  texts()[std::string(key)] = std::string();
  return k_none;
}

void open_scale_card(world& w) {
  if (w.find<scale_card>() == nullptr) w.create<scale_card>(0, 0);
}

void scale_card::on_create() {
  // The whole screen: a tap anywhere closes the card and does nothing else.
  mask_index = &assets::spr_block;
  x = 640;
  y = 400;
  image_xscale = 1280.0 / mask_index->width;
  image_yscale = 800.0 / mask_index->height;
  depth = k_depth;
  load_texts(world());
}

void scale_card::on_pointer_pressed() {
  world().os().play_sound(sounds::button_press);
  world().destroy(*this);
}

void scale_card::gui(renderer& r) {
  class world& w = world();
  const gui_space g = gui_space_of(r, w);
  const body_figure_table& table = body_figure_table_for(w);
  const body_figures* earth = table.find("Earth");
  const body_figures* jupiter = table.find("Jupiter");
  const body_figures* sun = table.find("Sun");
  const body_entry* game_jupiter = catalogue_entry("Jupiter");
  const body_entry* game_neptune = catalogue_entry("Neptune");
  guide_panel(r, g.x(k_left), g.y(k_top), g.x(k_right), g.y(k_bottom), 0.96);
  const double cx = g.x((k_left + k_right) / 2);
  const auto text = [&](double tx, double ty, std::string_view s, double scale, halign h,
                        rgb colour, double wrap = -1) {
    guide_text(r, g.x(tx), g.y(ty), s, scale, h, valign::middle, colour, 1, wrap);
  };
  guide_text(r, cx, g.y(k_top + 34), scale_card_text(w, "title"), 1.2, halign::center,
             valign::middle, k_guide_accent);
  // The ratios below need these figures; without them the card stops at its panel and title, and a
  // press still closes it.
  if (earth == nullptr || jupiter == nullptr || sun == nullptr || game_jupiter == nullptr ||
      game_neptune == nullptr)
    return;
  const std::string& real = scale_card_text(w, "real");
  const std::string& game = scale_card_text(w, "game");

  // How big: true widths, then the widths drawn in the game, Jupiter as wide in both.
  text(k_label_x, k_top + 74, scale_card_text(w, "sizes"), 0.8, halign::left, k_guide_text);
  text(k_label_x, k_real_y, real, 0.8, halign::left, k_guide_accent);
  text(k_label_x, k_game_y, game, 0.8, halign::left, k_guide_accent);
  for (std::size_t i = 0; i < k_planets.size(); ++i) {
    const body_figures* f = table.find(k_planets[i].name);
    const body_entry* e = catalogue_entry(k_planets[i].name);
    // A planet missing from either table is skipped; the others keep their places, since px comes
    // from the index.
    if (f == nullptr || e == nullptr) continue;
    const double px = k_first_x + k_slot * static_cast<double>(i);
    // At least two pixels, so Mercury's speck still shows.
    disc(r, g, *k_planets[i].picture, px, k_real_y,
         std::max(2.0, k_widest * f->diameter_km / jupiter->diameter_km));
    // Dividing by the game's own Jupiter makes its disc 88 wide here as in the row above; a planet
    // of half its game size is 44.
    disc(r, g, *k_planets[i].picture, px, k_game_y, k_widest * e->size / game_jupiter->size);
    text(px, k_game_y + 60, k_planets[i].name, 0.6, halign::center, k_guide_text);
  }

  // How far: the Sun at the left, Neptune at the right end of each line.
  const double far_neptune = real_distance(*table.find("Neptune"), *earth);
  text(k_label_x, k_top + 330, scale_card_text(w, "far"), 0.8, halign::left, k_guide_text);
  for (const auto& [row_y, label, is_real] :
       {std::tuple{k_far_real_y, &real, true}, std::tuple{k_far_game_y, &game, false}}) {
    text(k_label_x, row_y, *label, 0.8, halign::left, k_guide_accent);
    guide_panel(r, g.x(k_first_x - 40), g.y(row_y - 1), g.x(k_axis_end), g.y(row_y + 1), 1);
    text(k_first_x - 48, row_y, "Sun", 0.6, halign::right, k_guide_accent);
    for (std::size_t i = 0; i < k_planets.size(); ++i) {
      const body_figures* f = table.find(k_planets[i].name);
      const body_entry* e = catalogue_entry(k_planets[i].name);
      if (f == nullptr || e == nullptr) continue;
      // share runs from 0 at the Sun to 1 at Neptune. Each row divides by its own Neptune, so both
      // end at the same x although their units differ.
      const double share =
          is_real ? real_distance(*f, *earth) / far_neptune : e->dist / game_neptune->dist;
      // The line runs from 240 to 1130, which is 890 units: a share of 0.5 lands at 240 + 445 =
      // 685.
      const double px = k_first_x - 40 + (k_axis_end - k_first_x + 40) * share;
      disc(r, g, *k_planets[i].picture, px, row_y, 14);
      // Names above and below in turn, so the crowded inner planets can still be told apart.
      text(px, row_y + (i % 2 == 0 ? -20 : 20), k_planets[i].short_name, 0.5, halign::center,
           k_guide_text);
    }
  }

  // What the game squeezes, and why.
  if (sun_line_.empty()) {
    // The marker, 5 characters long, gives way to the Sun's width in Jupiters, rounded: 9.7
    // becomes 10. A text without the marker is used as it stands.
    sun_line_ = scale_card_text(w, "sun");
    const auto at = sun_line_.find("{sun}");
    if (at != std::string::npos)
      sun_line_.replace(at, 5,
                        std::to_string(std::lround(sun->diameter_km / jupiter->diameter_km)));
  }
  // The width inside the card's margins is 1012 units. It is divided by 0.8, the scale both
  // paragraphs are drawn at, so the two must change together.
  const double wrap = (k_right - k_left - 48) * g.sx / 0.8;
  text(k_label_x, k_top + 480, sun_line_, 0.8, halign::left, k_guide_text, wrap);
  // Anchored by its top, unlike the lines drawn through text(), so a wrapped paragraph grows
  // downward.
  guide_text(r, g.x(k_label_x), g.y(k_top + 502), scale_card_text(w, "why"), 0.8, halign::left,
             valign::top, k_guide_text, 1, wrap);
  guide_text(r, cx, g.y(k_bottom - 22), scale_card_text(w, "close"), 0.7, halign::center,
             valign::middle, k_guide_accent);
}

void scale_card::controls(control_sink& out) const {
  out.own_area(*this, tr("settings.close", "Close"));
}

}  // namespace sc
