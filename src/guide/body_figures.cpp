#include "guide/body_figures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/world.hpp"
#include "platform/file_io.hpp"
#include "platform/platform.hpp"
#include "text/string_helpers.hpp"

namespace sc {

const std::array<const char*, 16> k_body_names = {
    "Sun",    "Mercury", "Venus", "Earth", "Moon",     "Mars",   "Jupiter", "Saturn",
    "Uranus", "Neptune", "Pluto", "Ceres", "Makemake", "Haumea", "Eris",    "Halley's Comet"};

namespace {

// Sixteen short lines and their comments; anything far larger is not the table.
constexpr std::size_t k_size_limit = 64 * 1024;
constexpr double k_hours_per_day = 24, k_days_per_year = 365.25;

// A positive finite number filling the whole field.
bool positive(std::string_view s, double& out) {
  if (s.empty() || s.size() > 32) return false;
  char buf[33];
  std::copy(s.begin(), s.end(), buf);
  buf[s.size()] = '\0';
  char* end = nullptr;
  const double v = std::strtod(buf, &end);
  if (end != buf + s.size() || !std::isfinite(v) || !(v > 0)) return false;
  out = v;
  return true;
}

// "NUMBER UNIT" with the unit one of `units`; `scale` gives the factor for each unit.
bool amount(std::string_view field, std::string_view units, const double* scale, double& out) {
  const auto space = field.find_last_of(" \t");
  if (space == std::string_view::npos) return false;
  const std::string_view unit = trimmed(field.substr(space + 1));
  double v = 0;
  if (unit.size() != 1 || !positive(trimmed(field.substr(0, space)), v)) return false;
  const auto u = units.find(unit[0]);
  if (u == std::string_view::npos) return false;
  out = v * scale[u];
  return true;
}

bool whole(std::string_view s, int& out) {
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// The fields of one line, or the reason it is not a line of the table.
const char* read_row(std::string_view line, body_figures& row) {
  std::array<std::string_view, 8> f{};
  if (const char* why = body_row_fields(line, f)) return why;
  row.name = std::string(f[0]);
  if (!positive(f[1], row.diameter_km)) return "the diameter is not a positive number";
  static constexpr double k_day_units[] = {1, k_hours_per_day};
  if (!amount(f[2], "hd", k_day_units, row.day_hours))
    return "the day is not a positive number with h or d";
  if (f[4] == "-")
    row.orbits = orbit_centre::none;
  else if (f[4] == "Sun")
    row.orbits = orbit_centre::sun;
  else if (f[4] == "Earth")
    row.orbits = orbit_centre::earth;
  else if (f[4] == "Milky Way")
    row.orbits = orbit_centre::galaxy;
  else
    return "orbits is not Sun, Earth, Milky Way or -";
  static constexpr double k_year_units[] = {1, k_days_per_year};
  row.year_days = 0;
  if (row.orbits == orbit_centre::none) {
    if (f[3] != "-") return "a body that orbits nothing has the year -";
  } else if (!amount(f[3], "dy", k_year_units, row.year_days)) {
    return "the year is not a positive number with d or y";
  }
  if (!whole(f[5], row.moons)) return "the moons are not a whole number";
  static constexpr double k_spin_units[] = {1 / k_hours_per_day, 1};
  if (!amount(f[6], "hd", k_spin_units, row.spin_days))
    return "the spin is not a positive number with h or d";
  row.tilt_deg = -1;
  if (f[7] != "-" && (!positive(f[7], row.tilt_deg) || row.tilt_deg > 180))
    return "the tilt is not - or a number of degrees up to 180";
  return nullptr;
}

body_figure_table& shared_table() {
  static body_figure_table table;
  return table;
}

}  // namespace

const char* body_row_fields(std::string_view line, std::span<std::string_view> f) {
  std::size_t n = 0;
  while (true) {
    const auto bar = line.find('|');
    if (n == f.size()) return "more than eight fields";
    f[n++] = trimmed(line.substr(0, bar));
    if (bar == std::string_view::npos) break;
    line.remove_prefix(bar + 1);
  }
  if (n != f.size()) return "fewer than eight fields";
  if (std::find(k_body_names.begin(), k_body_names.end(), f[0]) == k_body_names.end())
    return "not a body of the game";
  return nullptr;
}

void body_figure_table::parse(std::string_view text, std::string_view file,
                              std::vector<std::string>& problems) {
  rows_.clear();
  std::size_t number = 0;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    const std::string_view raw = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++number;
    const std::string_view line = trimmed(raw);
    if (line.empty() || line.front() == '#') continue;
    body_figures row;
    const char* why =
        line.find('\0') != std::string_view::npos ? "holds a NUL byte" : read_row(line, row);
    if (why == nullptr && find(row.name) != nullptr) why = "the body already has a line";
    if (why != nullptr) {
      problems.push_back(std::string(file) + ":" + std::to_string(number) + ": " + why +
                         ", line skipped");
      continue;
    }
    rows_.push_back(std::move(row));
  }
  std::string missing;
  for (const char* name : k_body_names)
    if (find(name) == nullptr) missing += missing.empty() ? name : std::string(", ") + name;
  if (!missing.empty())
    problems.push_back(std::string(file) + ": no figures for " + missing + ", no card numbers");
}

const body_figures* body_figure_table::find(std::string_view name) const {
  for (const body_figures& r : rows_)
    if (r.name == name) return &r;
  return nullptr;
}

void load_body_figures(world& w) {
  body_figure_table& table = shared_table();
  const std::string path = w.os().content_dir() + k_body_figures_file;
  std::string text, why;
  std::vector<std::string> problems;
  if (!read_regular_file(path, k_size_limit, text, why)) {
    table.parse("", path, problems);
    w.os().debug_line("guide: cannot read " + path + " (" + why +
                      "), the fact card shows no numbers");
  } else {
    table.parse(text, path, problems);
    for (const std::string& p : problems) w.os().debug_line("guide: " + p);
  }
  table.mark_loaded();
}

const body_figure_table& body_figure_table_for(world& w) {
  if (!shared_table().loaded()) load_body_figures(w);
  return shared_table();
}

}  // namespace sc
