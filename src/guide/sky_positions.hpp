// Where the bodies really are on a given day, from the elements of their orbits in
// content/text/orbits.txt (the file's header gives the format and the sources): heliocentric
// ecliptic longitudes for the Sun's bodies, the geocentric one for the Moon.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sc {

class world;

inline constexpr const char* k_orbits_file = "text/orbits.txt";

struct orbit_elements {
  std::string name;
  double epoch = 0;                            // days from J2000
  double e = 0, incl = 0, node = 0, peri = 0;  // degrees but e
  double mean_anomaly = 0;                     // degrees at the epoch
  double rate = 0;  // degrees a Julian century; 0: one turn a year of the body's figures
};

class orbit_table {
 public:
  // As the figures table: each line at fault adds one problem naming `file` and the line.
  void parse(std::string_view text, std::string_view file, std::vector<std::string>& problems);
  const orbit_elements* find(std::string_view name) const;
  std::size_t size() const { return rows_.size(); }

 private:
  std::vector<orbit_elements> rows_;
};

// The heliocentric ecliptic longitude (J2000), degrees in [0, 360), on `day` (days from J2000);
// `year_days` drives a row whose rate is 0.
double ecliptic_longitude(const orbit_elements& o, double day, double year_days);
// The Moon's geocentric ecliptic longitude, degrees in [0, 360), within about 2 degrees.
double moon_longitude(double day);

// The table the real motions read, loaded from the content folder on first use (each problem
// one console line).
const orbit_table& orbit_table_for(world& w);

}  // namespace sc
