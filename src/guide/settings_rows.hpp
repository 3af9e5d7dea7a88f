// The settings card's rows: where each lies on the start screen, what it says and what a tap
// on it changes. The card sits in two panels, one each side of the start screen's buttons, so
// nothing of it covers a control of the screen's own.
#pragma once

#include <span>
#include <string_view>

#include "engine/entity.hpp"

namespace sc {

class world;

enum class settings_row {
  names,
  easy_reading,
  ufo_hunt,
  first_steps,
  close,
  sound,
  volume,
  effects,
  music,
  read_aloud,
};

struct settings_row_place {
  settings_row row;
  entity::box box;  // pointer space
};

struct settings_panel {
  const char* title;
  entity::box box;
};

inline constexpr int k_volume_steps = 5;

std::span<const settings_panel> settings_panels();
std::span<const settings_row_place> settings_row_places();
const settings_row_place* settings_row_at(double x, double y);
// The volume step under x on the volume row, 1 (quietest) to k_volume_steps.
int volume_step_at(const entity::box& row, double x);
// The volume step the master volume lights: 0 when silent.
int volume_step_of(double master);

std::string_view settings_row_label(settings_row r);
// The row's current choice ("ON", "OFF", "SHOWN" ...); empty for rows that only act.
std::string_view settings_row_value(world& w, settings_row r);

// Changes what the row stands for and saves it at once; x says where on the row it was tapped.
// The close row does nothing here: closing is the card's.
void press_settings_row(world& w, const settings_row_place& at, double x);

}  // namespace sc
