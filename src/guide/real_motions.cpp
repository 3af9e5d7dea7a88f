#include "guide/real_motions.hpp"

#include <cmath>

#include "bodies/bodies.hpp"
#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "guide/body_figures.hpp"
#include "guide/calendar.hpp"
#include "guide/sky_positions.hpp"
#include "platform/platform.hpp"
#include "ship/player.hpp"

namespace sc {

namespace {

constexpr double k_pi = 3.14159265358979323846;

// A body at Overview direction a (degrees, the orbits' own sense) sits at orbital phase -a/360:
// the game's orbits run the way the ecliptic longitude grows, from the same zero.
double phase_of(double longitude) {
  const double p = std::fmod(-longitude / 360, 1.0);
  return p < 0 ? p + 1 : p;
}

// The comet's orbit is an ellipse round a point beside the Sun: the phase whose direction from
// the Sun is the longitude, found along the ellipse (the direction turns one way round it).
double comet_phase(double longitude) {
  const auto direction = [](double rev) {
    const double x = 500 + 600 * std::sin(2 * k_pi * rev), y = -150 * std::cos(2 * k_pi * rev);
    const double a = std::atan2(-y, x) * 180 / k_pi;
    return a < 0 ? a + 360 : a;
  };
  const auto gap = [&](double rev) {
    double d = std::fmod(direction(rev) - longitude, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return std::abs(d);
  };
  double best = 0;
  for (int i = 0; i < 3600; ++i)
    if (gap(i / 3600.0) < gap(best)) best = i / 3600.0;
  // Refine within a step either side.
  double lo = best - 1 / 3600.0, hi = best + 1 / 3600.0;
  for (int i = 0; i < 40; ++i) {
    const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
    (gap(a) < gap(b) ? hi : lo) = gap(a) < gap(b) ? b : a;
  }
  const double r = std::fmod((lo + hi) / 2, 1.0);
  return r < 0 ? r + 1 : r;
}

}  // namespace

bool set_real_motion(world& w, planet_parent& b, double day) {
  const body_figures* f = body_figure_table_for(w).find(b.planet_name);
  if (f == nullptr) return false;
  const bool comet = b.is<halleys_comet>();
  // One sidereal turn a spin: the Moon's phases run negative, as its drawing expects, so that it
  // keeps one face to the Earth.
  b.drot = (b.is<moon>() ? -1 : 1) / f->spin_days;
  // A backwards spinner shows it by its tilt above 90 alone; a negative rate as well would turn
  // it forwards again.
  // A tilt no one has measured is drawn upright, so it claims no way round.
  if (!b.is<sun>()) b.y_axis_rot = f->tilt_deg >= 0 ? f->tilt_deg : 0;
  if (b.is<sun>() || f->year_days <= 0) return true;
  // The comet goes round the other way from the planets.
  b.drev = (comet ? 1 : -1) / f->year_days;
  if (b.is<moon>()) {
    b.rev = phase_of(moon_longitude(day));
    return true;
  }
  if (const orbit_elements* o = orbit_table_for(w).find(b.planet_name)) {
    const double l = ecliptic_longitude(*o, day, f->year_days);
    b.rev = comet ? comet_phase(l) : phase_of(l);
  }
  return true;
}

void real_motions::on_create() {
  depth = -100;
  body_figure_table_for(world());
  orbit_table_for(world());
  if (real_motions_wanted(state(world()).guide)) switch_on();
}

void real_motions::switch_on() {
  // The clock is read once a visit, and only for the real motions: a run without them, or one
  // with a fixed date, replays to the last digit.
  if (!dated_) start_day = world().os().today_j2000();
  dated_ = true;
  on = true;
  // Room for the longest date ("30 September 2027"), so the frames that follow allocate nothing.
  if (player* p = world().find<player>()) p->date_line.reserve(date_.size());
  kept_count_ = 0;
  world().each<planet_parent>([&](planet_parent& b) {
    if (kept_count_ < kept_.size()) kept_[kept_count_++] = {b.id(), b.drot, b.drev, b.y_axis_rot};
    set_real_motion(world(), b, day());
  });
}

void real_motions::switch_off() {
  on = false;
  // Back to the game's own rates and tilts; the bodies go on from where they stand.
  for (std::size_t i = 0; i < kept_count_; ++i) {
    planet_parent* b = world().get_as<planet_parent>(kept_[i].body);
    if (b == nullptr) continue;
    b->drot = kept_[i].drot;
    b->drev = kept_[i].drev;
    b->y_axis_rot = kept_[i].y_axis_rot;
  }
  kept_count_ = 0;
  if (player* p = world().find<player>()) p->date_line.clear();
}

void real_motions::back_to_today() {
  days_run = 0;
  if (!on) return;
  world().each<planet_parent>([&](planet_parent& b) {
    set_real_motion(world(), b, day());
    b.rot = 0;
  });
}

void real_motions::step() {
  const bool wanted = real_motions_wanted(state(world()).guide);
  if (wanted && !on) switch_on();
  if (!wanted && on) switch_off();
  if (on) days_run += state(world()).time_scale;
}

void real_motions::end_step() {
  if (!on) return;
  player* p = world().find<player>();
  if (p == nullptr) return;
  date_words(date_of_j2000_day(day()), date_);
  // Assigned in place: the line's room is kept from one day to the next.
  p->date_line.assign(date_.data());
}

void real_motions::describe(field_sink& out) const {
  entity::describe(out);
  out.real("on", on ? 1 : 0);
  out.real("start_day", start_day);
  out.real("days_run", days_run);
}

}  // namespace sc
