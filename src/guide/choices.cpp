/*
 * Holds the table of the player's choices and the functions that read, change, word and check
 * them. Each entry's getter and setter work on a plain choice_values, not on the world, so the
 * same entry serves defaults and live settings. A change takes a snapshot of the live values, lets
 * the setter alter it, then writes back the group the entry's file names and runs the entry's
 * after-effect. Values travel as doubles, whether they stand for a switch, a level or a place in
 * the list of languages.
 */
#include "guide/choices.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "game/language_choice.hpp"
#include "guide/guide_settings.hpp"
#include "guide/ufo_hunt_choice.hpp"
#include "platform/platform.hpp"
#include "text/languages.hpp"

namespace sc {

namespace {

constexpr double flag(bool b) {
  return b ? 1 : 0;
}

// The file order of guide.txt is the order of its entries here.
constexpr choice k_choices[] = {
    {"helpers",
     choice_file::guide,
     {},
     "Helpers",
     choice_look::on_off,
     true,
     [](const choice_values& v) { return flag(v.guide.on); },
     [](choice_values& v, double x) { v.guide.on = x > 0.5; },
     nullptr},
    {"hints_seen",
     choice_file::guide,
     {0, 3},
     "First steps",
     choice_look::on_until_done,
     true,
     [](const choice_values& v) { return flag(v.guide.hints_seen); },
     [](choice_values& v, double x) { v.guide.hints_seen = x > 0.5; },
     nullptr},
    {"names",
     choice_file::guide,
     {0, 0},
     "Names",
     choice_look::on_off,
     true,
     [](const choice_values& v) { return flag(v.guide.names); },
     [](choice_values& v, double x) { v.guide.names = x > 0.5; },
     nullptr},
    {"easy_reading",
     choice_file::guide,
     {0, 1},
     "Easy reading",
     choice_look::on_off,
     true,
     [](const choice_values& v) { return flag(v.guide.easy_reading); },
     [](choice_values& v, double x) { v.guide.easy_reading = x > 0.5; },
     nullptr},
    {"ufo_hunt",
     choice_file::guide,
     {0, 2},
     "UFO hunt",
     choice_look::shown_hidden,
     true,
     [](const choice_values& v) { return flag(v.guide.ufo_hunt); },
     [](choice_values& v, double x) { v.guide.ufo_hunt = x > 0.5; },
     show_ufo_hunt_choice},
    {"captions",
     choice_file::guide,
     {0, 5},
     "Captions",
     choice_look::on_off,
     true,
     [](const choice_values& v) { return flag(v.guide.captions); },
     [](choice_values& v, double x) { v.guide.captions = x > 0.5; },
     nullptr},
    {"real_motions",
     choice_file::guide,
     {0, 4},
     "Real motions",
     choice_look::on_off,
     true,
     [](const choice_values& v) { return flag(v.guide.real_motions); },
     [](choice_values& v, double x) { v.guide.real_motions = x > 0.5; },
     nullptr},
    {"reduced_motion",
     choice_file::guide,
     {0, 6},
     "Less motion",
     choice_look::on_off,
     true,
     [](const choice_values& v) { return flag(v.guide.reduced_motion); },
     [](choice_values& v, double x) { v.guide.reduced_motion = x > 0.5; },
     nullptr},
    // On the left panel's last page: a child who reads none of the first page's words has
    // been given the system's language already.
    {"language",
     choice_file::language,
     {0, 7},
     "Language",
     choice_look::language_name,
     false,
     [](const choice_values& v) { return v.language; },
     [](choice_values& v, double x) { v.language = x; },
     nullptr},
    {"sound",
     choice_file::none,
     {1, 0},
     "Sound",
     choice_look::on_off,
     true,
     [](const choice_values& v) { return flag(v.sound.master > 0); },
     [](choice_values& v, double x) { v.sound.master = x > 0.5 ? v.audible_volume : 0; },
     nullptr},
    {"master",
     choice_file::sound,
     {1, 1},
     "Volume",
     choice_look::volume_bars,
     false,
     [](const choice_values& v) { return v.sound.master; },
     [](choice_values& v, double x) { v.sound.master = x; },
     nullptr},
    {"effects",
     choice_file::sound,
     {1, 2},
     "Effects",
     choice_look::on_off,
     true,
     [](const choice_values& v) { return flag(v.sound.effects); },
     [](choice_values& v, double x) { v.sound.effects = x > 0.5; },
     nullptr},
    {"score",
     choice_file::sound,
     {1, 3},
     "Music",
     choice_look::on_off,
     true,
     [](const choice_values& v) { return flag(v.sound.score); },
     [](choice_values& v, double x) { v.sound.score = x > 0.5; },
     nullptr},
    {"reading",
     choice_file::sound,
     {1, 4},
     "Read-aloud",
     choice_look::on_off,
     true,
     [](const choice_values& v) { return flag(v.sound.reading); },
     [](choice_values& v, double x) { v.sound.reading = x > 0.5; },
     nullptr},
};

// Gathers a copy of the live settings, so altering the result changes nothing until change_choice
// writes it back. The language is found by address, not by name: current_language() has to refer
// to an element of languages(), or the value stays 0, the first language.
choice_values values_of(world& w) {
  choice_values v;
  v.guide = state(w).guide;
  v.sound = w.os().sound_switches();
  v.audible_volume = w.os().audible_volume();
  const auto all = languages();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (&all[i] == &current_language()) v.language = double(i);
  return v;
}

}  // namespace

std::span<const choice> choices() {
  return k_choices;
}

// The pointer leads into the constant table, so it stays valid for the whole run; an unknown key
// gives null.
const choice* find_choice(std::string_view key) {
  for (const choice& c : k_choices)
    if (c.key == key) return &c;
  return nullptr;
}

// Runs the getter on freshly built values, so a default is set in the structs' own initialisers
// and not in the table.
double default_value(const choice& c) {
  return c.get(choice_values{});
}

// Not a number needs its own test for levels and languages, because clamp would pass it through;
// for a switch the comparison is already false and gives 0. A language is rounded to a place in
// the list, so 1.4 becomes 1 and -3 becomes 0.
double normalised(const choice& c, double v) {
  if (c.whole) return v > 0.5 ? 1 : 0;
  if (c.look == choice_look::language_name)
    return std::isnan(v) ? 0 : std::clamp(std::round(v), 0.0, double(languages().size() - 1));
  return std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0);
}

// The first steps run the other way round from the switches: their value says the hints have been
// seen, so 0 is lit and 1 is not.
bool shown_on(const choice& c, double v) {
  if (c.look == choice_look::language_name) return true;  // a language is never off
  return c.look == choice_look::on_until_done ? v <= 0.5 : v > 0.5;
}

std::string_view choice_word(const choice& c, double v) {
  switch (c.look) {
    case choice_look::on_off:
      return shown_on(c, v) ? "ON" : "OFF";
    case choice_look::on_until_done:
      // Hints that have run were done by the child, not turned off.
      return shown_on(c, v) ? "ON" : "DONE";
    case choice_look::shown_hidden:
      return shown_on(c, v) ? "SHOWN" : "HIDDEN";
    case choice_look::language_name:
      // Normalised first, so a value beyond the list picks the nearest language instead of
      // indexing outside it.
      return languages()[std::size_t(normalised(c, v))].own_name;
    case choice_look::volume_bars:
      break;
  }
  return "";
}

double choice_value(world& w, const choice& c) {
  return c.get(values_of(w));
}

// The value is normalised before the setter sees it, so callers may pass one out of range. With
// the volume at 0.6, turning "sound" off sets master to 0; turning it on again sets master to the
// platform's audible_volume.
void change_choice(world& w, const choice& c, double v) {
  choice_values now = values_of(w);
  c.set(now, normalised(c, v));
  if (c.file == choice_file::guide) {
    // Stored before saving, since the save is handed only the world and not the new options.
    state(w).guide = now.guide;
    save_guide_settings(w);
  } else if (c.file == choice_file::language) {
    switch_language(w, languages()[std::size_t(now.language)]);
  } else {
    // Also takes "sound", whose file is none: its setter alters the master volume, so it goes back
    // with the other sound levels.
    w.os().set_sound_switches(now.sound);
  }
  // Comes last, so the after-effect runs when the new value is already in place.
  if (c.after != nullptr) c.after(w);
}

// Stricter than normalised, which bends a value to fit: 0.7 for a switch is refused here but would
// become 1 there. `why` is written only on failure. The language is in the table and would be
// found, so it is turned away by its file, with a message naming the option that does set it.
bool check_given_choice(std::string_view key, double v, std::string& why) {
  const choice* c = find_choice(key);
  if (c != nullptr && c->file == choice_file::language) {
    why = "--set does not choose the language: --lang CODE does (" + std::string(key) + ")";
    return false;
  }
  if (c == nullptr) {
    why = "--set knows no setting '" + std::string(key) + "' (it knows " + choice_keys() + ")";
    return false;
  }
  // Not a number fails these comparisons too, so it is refused.
  const bool fits = c->whole ? (v == 0 || v == 1) : (v >= 0 && v <= 1);
  if (!fits) {
    why = "--set " + std::string(key) +
          (c->whole ? " takes 0 (off) or 1 (on)" : " takes a value from 0 to 1");
    return false;
  }
  return true;
}

// Leaves out the language so that the list in the error message matches the keys
// check_given_choice accepts. It begins "helpers, hints_seen, names".
std::string choice_keys() {
  std::string keys;
  for (const choice& c : k_choices) {
    if (c.file == choice_file::language) continue;
    if (!keys.empty()) keys += ", ";
    keys += c.key;
  }
  return keys;
}

}  // namespace sc
