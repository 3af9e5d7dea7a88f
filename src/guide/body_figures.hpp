// The figures of every body (diameter, day, year, moons, spin, tilt): the one source for the
// card beside a fun fact and for the real motions, read once from content/text/body_figures.txt;
// the file's header documents its format and names the source of each figure.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

class world;

inline constexpr const char* k_body_figures_file = "text/body_figures.txt";

enum class orbit_centre { none, sun, earth, galaxy };

struct body_figures {
  std::string name;
  double diameter_km = 0;
  double day_hours = 0;
  double year_days = 0;  // sidereal; 0 when the body orbits nothing
  orbit_centre orbits = orbit_centre::sun;
  int moons = 0;
  double spin_days = 0;  // sidereal rotation period, always positive
  double tilt_deg = -1;  // against the body's orbit, above 90 for a backwards spin; -1: unknown
};

class body_figure_table {
 public:
  // Reads the table from text; each line at fault adds one problem naming `file` and the line,
  // and the other lines still load. Bodies left without a line add one problem at the end.
  void parse(std::string_view text, std::string_view file, std::vector<std::string>& problems);
  const body_figures* find(std::string_view name) const;
  std::size_t size() const { return rows_.size(); }
  bool loaded() const { return loaded_; }
  void mark_loaded() { loaded_ = true; }

 private:
  std::vector<body_figures> rows_;
  bool loaded_ = false;
};

// A line of a table of bodies, split at "|" into its eight trimmed fields, the first a body's
// name; the reason when it is not such a line.
const char* body_row_fields(std::string_view line, std::span<std::string_view> f);

// The game's sixteen bodies, by the names the table and the fun facts use.
extern const std::array<const char*, 16> k_body_names;

// The table every card reads; loads it from the content folder the first time, reporting each
// problem as one console line.
const body_figure_table& body_figure_table_for(world& w);
// Reads the table again (at start-up, so a bad file is reported before any card is shown).
void load_body_figures(world& w);

}  // namespace sc
