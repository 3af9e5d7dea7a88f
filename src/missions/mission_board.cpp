#include "missions/mission_board.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "game/moves.hpp"
#include "game/sounds.hpp"
#include "guide/gui_space.hpp"
#include "guide/guide_draw.hpp"
#include "guide/help_card.hpp"
#include "missions/class_set.hpp"
#include "missions/mission_colours.hpp"
#include "missions/mission_desk.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "text/catalogue.hpp"
#include "text/languages.hpp"

namespace sc {

namespace {

constexpr double k_depth = -1e7 - 1;  // above the help card's place, below message boxes
constexpr double k_title_h = 36, k_tab_h = 40, k_level_h = 30, k_row_h = 38, k_close_h = 38;
constexpr double k_name_x = 40;     // the name's place in its row, right of the two stars
constexpr double k_rows_shown = 4;  // rows of this height fit over "Close" at any text size
constexpr double k_font_em = 24;    // the font's size: its letters stay within this height
constexpr double k_tab_min_w = 44;  // room for two digits and the row's rim at the usual size
constexpr area k_none{0, 0, -1, -1};

const area& card_of(const world& w) {
  return mission_layout_for(w).card;
}

// The board's bands from the top, each as tall as its text needs with easy reading, and never
// less than at the usual size.
struct bands {
  double title, tab, level, row, close, pitch;
  page_strip rows;  // the missions of the level shown, a page at a time when they do not fit
};

// `rows`: the missions of the level shown; a teacher's level may hold more than four, and
// then the rows share the same room.
bands bands_of(const world& w, std::size_t rows = 0) {
  const double text = mission_text_scale(w), title = mission_text_scale(w, 1);
  bands b{};
  b.title = std::max(k_title_h, k_line_h * title + 4);
  b.tab = std::max(k_tab_h, k_line_h * text + 4);
  b.level = std::max(k_level_h, k_line_h * text + 2);
  b.row = std::max(k_row_h, k_line_h * text + 2);
  b.close = std::max(k_close_h, k_line_h * text + 2);
  // The rows share what is left between the level's title and "Close"; their gap gives way
  // first, so a larger text keeps its height.
  const area c = card_of(w);
  const double first = k_card_margin + b.title + b.tab + b.level + k_row_gap;
  const double room = c.bottom - c.top - k_card_margin - b.close - k_row_gap - first;
  // A row never shrinks below its letters' height, in pointer units: on the solar-system
  // screen the text layer is 752 high for the pointer's 800, so its letters are taller there.
  const double ink = k_font_em * text / gui_space_of(w).sy + 2;
  const auto n = static_cast<int>(rows);
  b.pitch = std::min(b.row + k_row_gap, room / std::max(k_rows_shown, double(rows)));
  b.rows = strip_of(n, n, 1);
  if (b.pitch - 1 < ink) {
    // Too many for the room: as many as fit, the last place turning the page.
    const int slots = std::max(2, static_cast<int>(std::floor(room / (ink + 1))));
    b.rows = strip_of(n, slots, 1);
    b.pitch = std::min(b.row + k_row_gap, room / std::max(k_rows_shown, double(slots)));
  }
  b.row = std::min(b.row, b.pitch - 1);
  return b;
}

std::string stars_header(const mission_desk& d) {
  int won = 0, of = 0;
  for (std::size_t l = 0; l < d.book.levels.size(); ++l) {
    won += d.level_stars(static_cast<int>(l));
    of += 2 * static_cast<int>(d.book.levels[l].missions.size());
  }
  return fill(tr("missions.stars_won", "%s of %s *"), {std::to_string(won), std::to_string(of)});
}

// Two stars, each a lit "*" when won and a dim "-" when not: the shape tells them apart as well
// as the colour, for a child who sees yellow and grey-blue alike.
void draw_stars(renderer& r, const world& w, double x, double y, int won, int of) {
  const gui_space g = gui_space_of(r, w);
  const double s = mission_text_scale(w, 1);
  for (int i = 0; i < of; ++i)
    guide_text(r, g.x(x + i * 14 * s), g.y(y), i < won ? "*" : "-", s, halign::left, valign::middle,
               i < won ? k_star_won_colour : k_star_not_won_colour);
}

}  // namespace

void button_missions::on_create() {
  const mission_layout& l = mission_layout_for(world());
  mask_over(*this, {l.button_x - k_button_w / 2, l.button_y - k_button_h / 2,
                    l.button_x + k_button_w / 2, l.button_y + k_button_h / 2});
  depth = -100;
}

void button_missions::on_pointer_pressed() {
  world().os().play_sound(sounds::button_press);
  open_mission_board(world());
}

void button_missions::gui(renderer& r) {
  // Its mask's size, which a phone makes larger for a finger.
  const double half_w = image_xscale * assets::spr_block.width / 2;
  const double half_h = image_yscale * assets::spr_block.height / 2;
  const area a{x - half_w, y - half_h, x + half_w, y + half_h};
  draw_row(r, world(), a, tr("missions.button", "MISSIONS"), mission_text_scale(world()), true);
}

void open_mission_board(world& w) {
  if (w.find<mission_board>() != nullptr) return;
  if (help_card* help = w.find<help_card>()) w.destroy(*help);
  w.create<mission_board>(0, 0);
}

void mission_board::on_create() {
  // A language chosen since the missions were read: read them again, in it.
  if (desk(world()).language != current_language().code) load_missions(world());
  mask_over(*this, card_of(world()));
  depth = k_depth;
  const mission_desk& d = desk(world());
  // The level of the mission under way, else the first with a mission not yet done.
  int shown = 0;
  if (d.active >= 0) {
    shown = d.book.missions[static_cast<std::size_t>(d.active)].level;
  } else {
    for (std::size_t l = 0; l < d.book.levels.size(); ++l) {
      const auto& ms = d.book.levels[l].missions;
      if (std::any_of(ms.begin(), ms.end(), [&](int m) { return d.stars_of(m) == 0; })) {
        shown = static_cast<int>(l);
        break;
      }
    }
  }
  // A set that has just come by link is what the class is here for.
  mission_desk& fresh = desk(world());
  if (fresh.class_new && d.active < 0 && fresh.class_level >= 0) shown = fresh.class_level;
  fresh.class_new = false;
  notice_ = d.notice;
  level = shown;
  for (std::size_t l = 0; l < d.book.levels.size(); ++l) {
    // Short tabs when there are many levels (a teacher's file adds some).
    tab_labels_.push_back(d.book.levels.size() > 3 ? std::to_string(l + 1)
                                                   : fill(tr("missions.tab_level", "Level %s"),
                                                          {std::to_string(l + 1)}));
  }
  header_ = stars_header(d);
  // A level holds at most k_level_missions, so its rows take at most that many pages.
  more_labels_.resize(k_level_missions + 1);
  for (std::size_t pages = 2; pages <= k_level_missions; ++pages)
    for (std::size_t page = 1; page <= pages; ++page)
      more_labels_[pages].push_back(fill(tr("missions.more_page", "More missions: page %s of %s"),
                                         {std::to_string(page), std::to_string(pages)}));
  tab_page_ = tab_strip().page_of(shown);
  if (d.active >= 0 && static_cast<std::size_t>(shown) < d.book.levels.size()) {
    const auto& ms = d.book.levels[static_cast<std::size_t>(shown)].missions;
    const auto at = std::find(ms.begin(), ms.end(), d.active) - ms.begin();
    row_page_ = bands_of(world(), ms.size()).rows.page_of(static_cast<int>(at));
  }
}

page_strip mission_board::tab_strip() const {
  const area c = card_of(world());
  const auto n = static_cast<int>(desk(world()).book.levels.size());
  const double width = c.right - c.left - 2 * k_card_margin;
  const double digits = static_cast<double>(std::to_string(std::max(1, n)).size());
  const double least = std::max(k_tab_min_w, digits * k_char_w * mission_text_scale(world()) + 16);
  const int slots = static_cast<int>(std::floor((width + k_row_gap) / (least + k_row_gap)));
  return strip_of(n, slots, 2);
}

area mission_board::tab_slot(int slot) const {
  const area c = card_of(world());
  const bands b = bands_of(world());
  const page_strip s = tab_strip();
  const double n = s.paged ? s.per_page + 2 : std::max(1, s.count);
  const double top = c.top + k_card_margin + b.title;
  const double w = (c.right - c.left - 2 * k_card_margin - (n - 1) * k_row_gap) / n;
  const double left = c.left + k_card_margin + slot * (w + k_row_gap);
  return {left, top, left + w, top + b.tab};
}

area mission_board::tab(int i) const {
  const page_strip s = tab_strip();
  if (!s.paged) return tab_slot(i);
  if (!s.on_page(i, tab_page_)) return k_none;
  return tab_slot(1 + i - s.first(tab_page_));
}

area mission_board::tabs_back() const {
  return tab_strip().paged ? tab_slot(0) : k_none;
}

area mission_board::tabs_on() const {
  const page_strip s = tab_strip();
  return s.paged ? tab_slot(s.per_page + 1) : k_none;
}

namespace {

std::size_t missions_shown(world& w, double level) {
  const auto& levels = desk(w).book.levels;
  const auto l = static_cast<std::size_t>(level);
  return l < levels.size() ? levels[l].missions.size() : 0;
}

area row_slot(const world& w, const bands& b, int slot) {
  const area c = card_of(w);
  const double top = c.top + k_card_margin + b.title + b.tab + b.level + k_row_gap;
  return card_row(c, top + slot * b.pitch, b.row);
}

}  // namespace

area mission_board::mission_row(int i) const {
  const bands b = bands_of(world(), missions_shown(world(), level));
  if (!b.rows.paged) return row_slot(world(), b, i);
  if (!b.rows.on_page(i, row_page_)) return k_none;
  return row_slot(world(), b, i - b.rows.first(row_page_));
}

area mission_board::more_row() const {
  const bands b = bands_of(world(), missions_shown(world(), level));
  return b.rows.paged ? row_slot(world(), b, b.rows.per_page) : k_none;
}

area mission_board::close_row() const {
  const area c = card_of(world());
  const double h = bands_of(world()).close;
  area row = card_row(c, c.bottom - k_card_margin - h, h);
  // With a mission under way the row is shared with "Stop mission", on the class's level with
  // "New pupil".
  if (desk(world()).active >= 0 || pupil_row().right > pupil_row().left)
    row.left = (row.left + row.right + k_row_gap) / 2;
  return row;
}

area mission_board::pupil_row() const {
  const mission_desk& d = desk(world());
  if (d.active >= 0 || d.class_level < 0 || static_cast<int>(level) != d.class_level)
    return {0, 0, -1, -1};
  const area c = card_of(world());
  const double h = bands_of(world()).close;
  area row = card_row(c, c.bottom - k_card_margin - h, h);
  row.right = (row.left + row.right - k_row_gap) / 2;
  return row;
}

area mission_board::stop_row() const {
  if (desk(world()).active < 0) return {0, 0, -1, -1};
  const area c = card_of(world());
  const double h = bands_of(world()).close;
  area row = card_row(c, c.bottom - k_card_margin - h, h);
  row.right = (row.left + row.right - k_row_gap) / 2;
  return row;
}

void mission_board::on_pointer_pressed() {
  const pointer_device& p = world().input().device(0);
  mission_desk& d = desk(world());
  // Only a row or a tab answers with a click; the card's empty parts are not controls.
  const auto click = [&] { world().os().play_sound(sounds::button_press); };
  if (close_row().holds(p.x, p.y)) {
    click();
    world().destroy(*this);
    return;
  }
  if (stop_row().holds(p.x, p.y)) {
    click();
    begin_mission(world(), -1);
    world().destroy(*this);
    return;
  }
  const page_strip tabs = tab_strip();
  if (tabs_back().holds(p.x, p.y) || tabs_on().holds(p.x, p.y)) {
    click();
    const int step = tabs_on().holds(p.x, p.y) ? 1 : tabs.pages() - 1;
    tab_page_ = (tab_page_ + step) % tabs.pages();
    return;
  }
  if (more_row().holds(p.x, p.y)) {
    click();
    row_page_ = (row_page_ + 1) % bands_of(world(), missions_shown(world(), level)).rows.pages();
    return;
  }
  if (pupil_row().holds(p.x, p.y)) {
    if (clearing_) {
      clear_class_results(world());
      header_ = stars_header(d);
    }
    clearing_ = !clearing_;
    return;
  }
  clearing_ = false;
  for (std::size_t i = 0; i < d.book.levels.size(); ++i) {
    if (tab(static_cast<int>(i)).holds(p.x, p.y)) {
      click();
      level = static_cast<double>(i);
      row_page_ = 0;
      notice_.clear();
      return;
    }
  }
  const auto lv = static_cast<std::size_t>(level);
  if (lv >= d.book.levels.size()) return;
  const auto& ms = d.book.levels[lv].missions;
  for (std::size_t i = 0; i < ms.size(); ++i) {
    if (!mission_row(static_cast<int>(i)).holds(p.x, p.y)) continue;
    click();
    begin_mission(world(), ms[i]);
    class world& w = world();
    w.destroy(*this);
    if (w.screen().name != k_rm_solar_system) move_to_solar_system(w);
    return;
  }
}

void mission_board::gui(renderer& r) {
  const class world& w = world();
  const gui_space g = gui_space_of(r, w);
  const mission_desk& d = desk(world());
  const area c = card_of(w);
  draw_card(r, w, c);
  const double text = mission_text_scale(w);
  const bands b = bands_of(w);
  const double head_y = c.top + k_card_margin + b.title / 2;
  const double title = mission_text_scale(w, 1);
  guide_text(r, g.x(c.left + k_card_margin), g.y(head_y), tr("missions.title", "MISSIONS"), title,
             halign::left, valign::middle, k_guide_accent);
  // The stars' count keeps a letter's room from the title, narrowed where the large letters
  // of easy reading leave too little.
  const double room = c.right - c.left - 2 * k_card_margin - (8 * title + text) * k_char_w;
  if (static_cast<double>(header_.size()) * k_char_w * text <= room) {
    guide_text(r, g.x(c.right - k_card_margin), g.y(head_y), header_, text, halign::right,
               valign::middle, k_guide_text);
  } else {
    fit_text(r, g.x(c.right - k_card_margin), g.y(head_y), header_, text, g.x(room), halign::right,
             valign::middle, k_guide_text);
  }
  if (d.book.levels.empty()) {
    guide_text(r, g.x(c.left + k_card_margin), g.y(head_y + b.title),
               tr("missions.none", "No missions to play."), text, halign::left, valign::top,
               k_guide_text);
  }
  const auto shown = static_cast<std::size_t>(level);
  const page_strip tabs = tab_strip();
  for (std::size_t l = 0; l < tab_labels_.size(); ++l)
    if (tabs.on_page(static_cast<int>(l), tab_page_))
      draw_row(r, w, tab(static_cast<int>(l)), tab_labels_[l], text, l == shown);
  if (tabs.paged) {
    draw_row(r, w, tabs_back(), "<", text);
    draw_row(r, w, tabs_on(), ">", text);
  }
  if (shown < d.book.levels.size()) {
    const mission_level& lv = d.book.levels[shown];
    const area t = tab(0);
    fit_text(r, g.x(c.left + k_card_margin), g.y(t.bottom + b.level / 2 + 2),
             notice_.empty() ? lv.title : notice_, text, g.x(c.right - c.left - 2 * k_card_margin),
             halign::left, valign::middle, notice_.empty() ? k_guide_accent : k_guide_text);
    const page_strip rows = bands_of(w, lv.missions.size()).rows;
    for (std::size_t i = 0; i < lv.missions.size(); ++i) {
      if (!rows.on_page(static_cast<int>(i), row_page_)) continue;
      const int m = lv.missions[i];
      const area row = mission_row(static_cast<int>(i));
      const bool active = m == d.active;
      guide_panel(r, g.x(row.left), g.y(row.top), g.x(row.right), g.y(row.bottom),
                  active ? 1 : 0.7);
      const double cy = (row.top + row.bottom) / 2;
      draw_stars(r, w, row.left + 8, cy, d.stars_of(m), 2);
      const double name_x = k_name_x * mission_text_scale(w, 1);
      fit_text(r, g.x(row.left + name_x), g.y(cy),
               d.book.missions[static_cast<std::size_t>(m)].name, text,
               g.x(row.right - row.left - name_x - 12), halign::left, valign::middle,
               active ? k_guide_accent : k_guide_text);
    }
  }
  if (shown < d.book.levels.size()) {
    const page_strip rows = bands_of(w, d.book.levels[shown].missions.size()).rows;
    const auto pages = static_cast<std::size_t>(rows.pages());
    if (rows.paged && pages < more_labels_.size())
      draw_row(r, w, more_row(), more_labels_[pages][static_cast<std::size_t>(row_page_)], text);
  }
  draw_row(r, w, close_row(), tr("missions.close", "Close"), text);
  if (d.active >= 0) draw_row(r, w, stop_row(), tr("missions.stop", "Stop mission"), text);
  if (pupil_row().right > pupil_row().left)
    draw_row(r, w, pupil_row(), clearing_ ? "Clear the stars?" : "New pupil", text, clearing_);
}

void mission_board::describe(field_sink& out) const {
  entity::describe(out);
  out.real("level", level);
}

void button_missions::controls(control_sink& out) const {
  out.own_area(*this, tr("missions.button", "MISSIONS"));
}

// What the board shows now, each row by the words on it.
void mission_board::controls(control_sink& out) const {
  const auto offer = [&](const area& a, std::string_view name) {
    if (a.right > a.left) out.control({a.left, a.top, a.right, a.bottom}, name);
  };
  mission_desk& d = desk(world());
  const page_strip tabs = tab_strip();
  for (std::size_t l = 0; l < tab_labels_.size(); ++l)
    if (tabs.on_page(static_cast<int>(l), tab_page_))
      offer(tab(static_cast<int>(l)), tab_labels_[l]);
  if (tabs.paged) {
    offer(tabs_back(), "<");
    offer(tabs_on(), ">");
  }
  const auto shown = static_cast<std::size_t>(level);
  if (shown < d.book.levels.size()) {
    const mission_level& lv = d.book.levels[shown];
    const page_strip rows = bands_of(world(), lv.missions.size()).rows;
    for (std::size_t i = 0; i < lv.missions.size(); ++i)
      if (rows.on_page(static_cast<int>(i), row_page_))
        offer(mission_row(static_cast<int>(i)),
              d.book.missions[static_cast<std::size_t>(lv.missions[i])].name);
    const auto pages = static_cast<std::size_t>(rows.pages());
    if (rows.paged && pages < more_labels_.size())
      offer(more_row(), more_labels_[pages][static_cast<std::size_t>(row_page_)]);
  }
  offer(close_row(), tr("missions.close", "Close"));
  if (d.active >= 0) offer(stop_row(), tr("missions.stop", "Stop mission"));
  offer(pupil_row(), clearing_ ? "Clear the stars?" : "New pupil");
}

}  // namespace sc
