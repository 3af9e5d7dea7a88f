/*
 * Turns rows of orbital elements into ecliptic longitudes for a given day. The first call of
 * orbit_table_for reads the orbit file and has parse fill one table shared by the whole process;
 * later calls return it as it stands. ecliptic_longitude takes one row of it, solves Kepler's
 * equation for the place in the orbit and turns that into the ecliptic plane. moon_longitude needs
 * only the day.
 */
#include "guide/sky_positions.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/world.hpp"
#include "guide/body_figures.hpp"
#include "platform/file_io.hpp"
#include "platform/platform.hpp"
#include "text/string_helpers.hpp"

namespace sc {

namespace {

constexpr double k_deg = 3.14159265358979323846 / 180;
constexpr std::size_t k_size_limit = 64 * 1024;

bool number(std::string_view s, double& out) {
  if (s.empty() || s.size() > 32) return false;
  // strtod needs a terminated string and a string_view promises none; the 32 character limit
  // leaves room here for the NUL.
  char buf[33];
  s.copy(buf, s.size());
  buf[s.size()] = '\0';
  char* end = nullptr;
  out = std::strtod(buf, &end);
  // Text left after the number, as in 1.5x, is refused, and so are inf and nan, which strtod
  // accepts.
  return end == buf + s.size() && std::isfinite(out);
}

const char* read_row(std::string_view line, orbit_elements& row) {
  std::array<std::string_view, 8> f{};
  if (const char* why = body_row_fields(line, f)) return why;
  row.name = std::string(f[0]);
  double* const fields[] = {&row.epoch,        &row.e,   &row.incl, &row.node, &row.peri,
                            &row.mean_anomaly, &row.rate};
  for (std::size_t i = 1; i < f.size(); ++i)
    if (!number(f[i], *fields[i - 1])) return "a field is not a number";
  // Below 1 the divisor in eccentric_anomaly stays above zero and the root in ecliptic_longitude
  // stays real.
  if (!(row.e >= 0 && row.e < 1)) return "the eccentricity is not from 0 to below 1";
  return nullptr;
}

// The eccentric anomaly E of Kepler's equation M = E - e sin E, in radians.
double eccentric_anomaly(double m, double e) {
  double big_e = e < 0.8 ? m + e * std::sin(m) : 3.14159265358979323846;
  for (int i = 0; i < 50; ++i) {
    const double step = (big_e - e * std::sin(big_e) - m) / (1 - e * std::cos(big_e));
    big_e -= step;
    if (std::abs(step) < 1e-13) break;
  }
  return big_e;
}

// fmod keeps the sign, so -30 stays -30 and needs the added turn to become 330.
double turn_degrees(double d) {
  d = std::fmod(d, 360);
  return d < 0 ? d + 360 : d;
}

orbit_table& shared_table() {
  static orbit_table table;
  return table;
}

}  // namespace

void orbit_table::parse(std::string_view text, std::string_view file,
                        std::vector<std::string>& problems) {
  rows_.clear();
  std::size_t number = 0;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, nl));
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    ++number;
    if (line.empty() || line.front() == '#') continue;
    orbit_elements row;
    const char* why =
        line.find('\0') != std::string_view::npos ? "holds a NUL byte" : read_row(line, row);
    // The first row of a name wins; a later one is reported and dropped.
    if (why == nullptr && find(row.name) != nullptr) why = "the body already has a line";
    if (why != nullptr) {
      problems.push_back(std::string(file) + ":" + std::to_string(number) + ": " + why +
                         ", line skipped");
      continue;
    }
    rows_.push_back(std::move(row));
  }
}

// The pointer goes into rows_, so the next parse leaves it dangling.
const orbit_elements* orbit_table::find(std::string_view name) const {
  for (const orbit_elements& r : rows_)
    if (r.name == name) return &r;
  return nullptr;
}

double ecliptic_longitude(const orbit_elements& o, double day, double year_days) {
  // With rate 0, a year of 365.25 days gives about 0.9856 degrees a day; a year of 0 or less as
  // well leaves the body at its epoch's place.
  const double per_day = o.rate != 0 ? o.rate / 36525 : year_days > 0 ? 360 / year_days : 0;
  const double m = turn_degrees(o.mean_anomaly + per_day * (day - o.epoch)) * k_deg;
  const double big_e = eccentric_anomaly(m, o.e);
  // In the orbit's plane, x toward the perihelion; the semi-major axis cancels in the angle.
  const double px = std::cos(big_e) - o.e, py = std::sqrt(1 - o.e * o.e) * std::sin(big_e);
  // peri is a longitude, counted by way of the node, so taking node off leaves the angle from node
  // to perihelion.
  const double w = (o.peri - o.node) * k_deg, n = o.node * k_deg, i = o.incl * k_deg;
  const double x = (std::cos(w) * std::cos(n) - std::sin(w) * std::sin(n) * std::cos(i)) * px +
                   (-std::sin(w) * std::cos(n) - std::cos(w) * std::sin(n) * std::cos(i)) * py;
  const double y = (std::cos(w) * std::sin(n) + std::sin(w) * std::cos(n) * std::cos(i)) * px +
                   (-std::sin(w) * std::sin(n) + std::cos(w) * std::cos(n) * std::cos(i)) * py;
  return turn_degrees(std::atan2(y, x) / k_deg);
}

double moon_longitude(double day) {
  const double mean = 218.316 + 13.176396 * day;
  const double anomaly = (134.963 + 13.064993 * day) * k_deg;
  return turn_degrees(mean + 6.289 * std::sin(anomaly));
}

const orbit_table& orbit_table_for(world& w) {
  static bool loaded = false;
  if (!loaded) {
    // Set before the read, so a file that fails is reported once and not tried again on each call.
    loaded = true;
    const std::string path = w.os().content_dir() + k_orbits_file;
    std::string text, why;
    std::vector<std::string> problems;
    if (!read_regular_file(path, k_size_limit, text, why))
      w.os().debug_line("guide: cannot read " + path + " (" + why + "), the real motions start " +
                        "where the bodies stand");
    shared_table().parse(text, path, problems);
    for (const std::string& p : problems) w.os().debug_line("guide: " + p);
  }
  return shared_table();
}

}  // namespace sc
