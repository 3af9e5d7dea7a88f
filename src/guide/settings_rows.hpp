// The settings card's rows, made from the table of choices: where each lies on the start screen,
// what it says and what a tap on it changes. The card sits in two panels, one each side of the
// start screen's buttons, so nothing of it covers a control of the screen's own. A panel with
// more rows than fit shows them a page at a time, a More row turning the pages.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/entity.hpp"
#include "guide/choices.hpp"

namespace sc {

class world;

enum class row_kind {
  choice,  // one of the table's choices
  close,   // the card's own Close, last in the left panel
  more,    // the next page of its panel
};

struct settings_row_place {
  std::string_view key;  // the choice's key; "close" or "more" for the card's own rows
  row_kind kind = row_kind::choice;
  const choice* setting = nullptr;  // null for the card's own rows
  int panel = 0;
  entity::box box{};  // pointer space
};

struct settings_panel {
  const char* title;
  entity::box box;
};

inline constexpr int k_volume_steps = 5;
inline constexpr int k_panel_count = 2;
// Rows of 100 fill a panel with five; more would shrink them below a finger's size on a phone.
inline constexpr int k_rows_per_panel = 5;

// The rows shown while each panel is on a given page.
class settings_layout {
 public:
  explicit settings_layout(std::span<const choice> table = choices(),
                           std::array<int, k_panel_count> page = {0, 0});

  std::span<const settings_row_place> places() const { return {rows_.data(), count_}; }
  const settings_row_place* at(double x, double y) const;
  int page(int panel) const { return page_[panel]; }
  int pages(int panel) const { return pages_[panel]; }
  // The More row's words: "1 of 2" on the first of two pages, in the language of the moment
  // the layout was made.
  std::string_view page_words(int panel) const { return page_words_[panel].data(); }
  // The same rows with the panel on its next page, after the last its first.
  settings_layout turned(int panel) const;

 private:
  std::span<const choice> table_;
  std::array<settings_row_place, k_panel_count * k_rows_per_panel> rows_{};
  std::size_t count_ = 0;
  std::array<int, k_panel_count> page_{}, pages_{};
  std::array<std::array<char, 64>, k_panel_count> page_words_{};
};

std::span<const settings_panel> settings_panels();
// The rows as the card first shows them (every panel on its first page).
std::span<const settings_row_place> settings_row_places();
const settings_row_place* settings_row_at(double x, double y);
// The volume step under x on the volume row, 1 (quietest) to k_volume_steps.
int volume_step_at(const entity::box& row, double x);
// The volume step the master volume lights: 0 when silent.
int volume_step_of(double master);

std::string_view settings_row_label(const settings_row_place& at);
// The choice's word now ("ON", "OFF", "SHOWN", "Español" ...), "NO VOICE" on the read-aloud
// row in a language that has none; empty for a key without words.
std::string_view settings_row_value(world& w, std::string_view key);

// Changes what a choice's row stands for and saves it at once; x says where on the row it was
// tapped. The card's own rows do nothing here: closing and turning pages are the card's.
void press_settings_row(world& w, const settings_row_place& at, double x);

}  // namespace sc
