#include "guide/settings_rows.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/world.hpp"
#include "game/sounds.hpp"
#include "platform/platform.hpp"
#include "text/catalogue.hpp"
#include "text/languages.hpp"

namespace sc {

namespace {

// The start screen's buttons reach from x 376 to 904 while grown: the panels keep clear of
// them. Rows are 100 high, about 60 pixels on an 854x480 phone, big enough for a finger.
constexpr double k_top = 110, k_bottom = 770;
constexpr settings_panel k_panels[] = {
    {"SETTINGS", {20, k_top, 370, k_bottom}},
    {"SOUND", {910, k_top, 1260, k_bottom}},
};
static_assert(std::size(k_panels) == k_panel_count);
constexpr double k_inset = 16, k_first_row = k_top + 80, k_row_h = 100, k_gap = 14;

constexpr entity::box row_box(int panel, int i) {
  const entity::box p = k_panels[panel].box;
  const double top = k_first_row + i * (k_row_h + k_gap);
  return {p.left + k_inset, top, p.right - k_inset, top + k_row_h};
}
static_assert(row_box(0, k_rows_per_panel - 1).bottom <= k_bottom - k_inset,
              "the rows fit their panel");

// Close stays at the foot of the left panel on every page.
constexpr int closing_rows(int panel) {
  return panel == 0 ? 1 : 0;
}

}  // namespace

settings_layout::settings_layout(std::span<const choice> table, std::array<int, k_panel_count> page)
    : table_(table) {
  for (int p = 0; p < k_panel_count; ++p) {
    // The panel's choices by their order; the table is small, so a plain selection does.
    std::array<const choice*, k_panel_count * k_rows_per_panel * 4> mine{};
    std::size_t n = 0;
    for (const choice& c : table)
      if (c.row.panel == p && n < mine.size()) mine[n++] = &c;
    std::stable_sort(mine.begin(), mine.begin() + n,
                     [](const choice* a, const choice* b) { return a->row.order < b->row.order; });
    const std::size_t room = k_rows_per_panel - closing_rows(p);
    // A More row takes the last place of every page once the choices do not fit.
    const std::size_t per_page = n <= room ? room : room - 1;
    pages_[p] = n <= room ? 1 : int((n + per_page - 1) / per_page);
    page_[p] = std::clamp(page[p], 0, pages_[p] - 1);
    const std::string words = fill(tr("settings.page", "%s of %s"),
                                   {std::to_string(page_[p] + 1), std::to_string(pages_[p])});
    std::snprintf(page_words_[p].data(), page_words_[p].size(), "%s", words.c_str());
    int slot = 0;
    for (std::size_t i = page_[p] * per_page; i < n && i < (page_[p] + 1) * per_page; ++i)
      rows_[count_++] = {mine[i]->key, row_kind::choice, mine[i], p, row_box(p, slot++)};
    if (pages_[p] > 1) rows_[count_++] = {"more", row_kind::more, nullptr, p, row_box(p, slot)};
    if (closing_rows(p) > 0)
      rows_[count_++] = {"close", row_kind::close, nullptr, p, row_box(p, k_rows_per_panel - 1)};
  }
}

const settings_row_place* settings_layout::at(double x, double y) const {
  for (const settings_row_place& r : places())
    if (x >= r.box.left && x <= r.box.right && y >= r.box.top && y <= r.box.bottom) return &r;
  return nullptr;
}

settings_layout settings_layout::turned(int panel) const {
  std::array<int, k_panel_count> next = page_;
  next[panel] = (next[panel] + 1) % pages_[panel];
  return settings_layout(table_, next);
}

std::span<const settings_panel> settings_panels() {
  return k_panels;
}

std::span<const settings_row_place> settings_row_places() {
  static const settings_layout first;
  return first.places();
}

const settings_row_place* settings_row_at(double x, double y) {
  static const settings_layout first;
  return first.at(x, y);
}

int volume_step_at(const entity::box& row, double x) {
  const double step_w = (row.right - row.left) / k_volume_steps;
  return std::clamp(static_cast<int>(std::floor((x - row.left) / step_w)), 0, k_volume_steps - 1) +
         1;
}

int volume_step_of(double master) {
  if (master <= 0) return 0;
  // F5 and F6 step by tenths: a volume between two steps lights the one above it.
  return std::clamp(static_cast<int>(std::ceil(master * k_volume_steps - 1e-9)), 1, k_volume_steps);
}

std::string_view settings_row_label(const settings_row_place& at) {
  switch (at.kind) {
    case row_kind::choice:
      return at.setting->label;
    case row_kind::close:
      return "Close";
    case row_kind::more:
      return "More";
  }
  return "";
}

std::string_view settings_row_value(world& w, std::string_view key) {
  const choice* c = find_choice(key);
  if (c == nullptr) return {};
  // A language without a voice reads nothing aloud, whatever the switch says.
  if (key == "reading" && !w.os().has_voice()) return "NO VOICE";
  return choice_word(*c, choice_value(w, *c));
}

void press_settings_row(world& w, const settings_row_place& at, double x) {
  if (at.kind != row_kind::choice) return;
  const choice& c = *at.setting;
  if (c.look == choice_look::volume_bars)
    change_choice(w, c, double(volume_step_at(at.box, x)) / k_volume_steps);
  else if (c.look == choice_look::language_name)
    change_choice(w, c, std::fmod(choice_value(w, c) + 1, double(languages().size())));
  else
    change_choice(w, c, choice_value(w, c) > 0.5 ? 0 : 1);
  // Heard at the volume just chosen, and not at all with the effects off.
  w.os().play_sound(sounds::button_press);
}

}  // namespace sc
