#include "guide/settings_rows.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "game/sounds.hpp"
#include "guide/guide_settings.hpp"
#include "guide/ufo_hunt_choice.hpp"
#include "platform/platform.hpp"

namespace sc {

namespace {

// The start screen's buttons reach from x 376 to 904 while grown: the panels keep clear of
// them. Rows are 100 high, about 60 pixels on an 854x480 phone, big enough for a finger.
constexpr double k_top = 110, k_bottom = 770;
constexpr settings_panel k_panels[] = {
    {"SETTINGS", {20, k_top, 370, k_bottom}},
    {"SOUND", {910, k_top, 1260, k_bottom}},
};
constexpr double k_inset = 16, k_first_row = k_top + 80, k_row_h = 100, k_gap = 14;

constexpr entity::box row_box(int panel, int i) {
  const entity::box p = k_panels[panel].box;
  const double top = k_first_row + i * (k_row_h + k_gap);
  return {p.left + k_inset, top, p.right - k_inset, top + k_row_h};
}

constexpr settings_row_place k_rows[] = {
    {settings_row::names, row_box(0, 0)},    {settings_row::easy_reading, row_box(0, 1)},
    {settings_row::ufo_hunt, row_box(0, 2)}, {settings_row::first_steps, row_box(0, 3)},
    {settings_row::close, row_box(0, 4)},    {settings_row::sound, row_box(1, 0)},
    {settings_row::volume, row_box(1, 1)},   {settings_row::effects, row_box(1, 2)},
    {settings_row::music, row_box(1, 3)},    {settings_row::read_aloud, row_box(1, 4)},
};
static_assert(row_box(0, 4).bottom <= k_bottom - k_inset, "the rows fit their panel");

std::string_view on_off(bool on) {
  return on ? "ON" : "OFF";
}

void change_guide(world& w, bool guide_options::*choice) {
  guide_options& g = state(w).guide;
  g.*choice = !(g.*choice);
  save_guide_settings(w);
}

void change_sound(world& w, bool sound_levels::*choice) {
  sound_levels l = w.os().sound_switches();
  l.*choice = !(l.*choice);
  w.os().set_sound_switches(l);
}

void set_volume(world& w, double master) {
  sound_levels l = w.os().sound_switches();
  l.master = master;
  w.os().set_sound_switches(l);
}

}  // namespace

std::span<const settings_panel> settings_panels() {
  return k_panels;
}

std::span<const settings_row_place> settings_row_places() {
  return k_rows;
}

const settings_row_place* settings_row_at(double x, double y) {
  for (const settings_row_place& r : k_rows)
    if (x >= r.box.left && x <= r.box.right && y >= r.box.top && y <= r.box.bottom) return &r;
  return nullptr;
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

std::string_view settings_row_label(settings_row r) {
  switch (r) {
    case settings_row::names:
      return "Names";
    case settings_row::easy_reading:
      return "Easy reading";
    case settings_row::ufo_hunt:
      return "UFO hunt";
    case settings_row::first_steps:
      return "First steps";
    case settings_row::close:
      return "Close";
    case settings_row::sound:
      return "Sound";
    case settings_row::volume:
      return "Volume";
    case settings_row::effects:
      return "Effects";
    case settings_row::music:
      return "Music";
    case settings_row::read_aloud:
      return "Read-aloud";
  }
  return "";
}

std::string_view settings_row_value(world& w, settings_row r) {
  const guide_options& g = state(w).guide;
  switch (r) {
    case settings_row::names:
      return on_off(g.names);
    case settings_row::easy_reading:
      return on_off(g.easy_reading);
    case settings_row::ufo_hunt:
      return g.ufo_hunt ? "SHOWN" : "HIDDEN";
    case settings_row::first_steps:
      // On: the hints come on the next visit to the solar system. Once they have run they are
      // done, which the child did, not turned off, which the child did not.
      return g.hints_seen ? "DONE" : "ON";
    case settings_row::sound:
      return on_off(w.os().sound_switches().master > 0);
    case settings_row::effects:
      return on_off(w.os().sound_switches().effects);
    case settings_row::music:
      return on_off(w.os().sound_switches().score);
    case settings_row::read_aloud:
      return on_off(w.os().sound_switches().reading);
    case settings_row::close:
    case settings_row::volume:
      break;
  }
  return "";
}

void press_settings_row(world& w, const settings_row_place& at, double x) {
  switch (at.row) {
    case settings_row::names:
      change_guide(w, &guide_options::names);
      break;
    case settings_row::easy_reading:
      change_guide(w, &guide_options::easy_reading);
      break;
    case settings_row::ufo_hunt:
      change_guide(w, &guide_options::ufo_hunt);
      show_ufo_hunt_choice(w);
      break;
    case settings_row::first_steps:
      change_guide(w, &guide_options::hints_seen);
      break;
    case settings_row::sound: {
      const double now = w.os().sound_switches().master;
      set_volume(w, now > 0 ? 0 : w.os().audible_volume());
      break;
    }
    case settings_row::volume: {
      set_volume(w, double(volume_step_at(at.box, x)) / k_volume_steps);
      break;
    }
    case settings_row::effects:
      change_sound(w, &sound_levels::effects);
      break;
    case settings_row::music:
      change_sound(w, &sound_levels::score);
      break;
    case settings_row::read_aloud:
      change_sound(w, &sound_levels::reading);
      break;
    case settings_row::close:
      return;
  }
  // Heard at the volume just chosen, and not at all with the effects off.
  w.os().play_sound(sounds::button_press);
}

}  // namespace sc
