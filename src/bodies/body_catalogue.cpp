#include "bodies/body_catalogue.hpp"

#include "bodies/bodies.hpp"
#include "engine/world.hpp"

namespace sc {

namespace {

// Rates in turns per simulated day: the reciprocal of each is a period in days. Makemake's and
// the comet's orbital rates are written out because the plain quotients (-6/112897, -15/6871)
// round one unit away from the values the game uses.
constexpr body_entry k_sun{"Sun", false, 1.0 / 25.38, 0, 0, 40, 0};
constexpr body_entry k_mercury{"Mercury", true, 1.0 / 58.646, -1.0 / 87.969, 57.9, 2.6, 0.2};
constexpr body_entry k_venus{"Venus", true, 1.0 / 243, -1.0 / 224.7, 108.2, 6.05, 0.2};
constexpr body_entry k_earth{"Earth", true, 1, -1.0 / 365, 149.6, 6.371, 7.155};
constexpr body_entry k_mars{"Mars", true, 1.0 / 1.025, -1.0 / 687, 228, 3.39, 25.19};
constexpr body_entry k_jupiter{"Jupiter", true, 2.42, -0.001, 389.25, 14.2984, 15};
constexpr body_entry k_saturn{"Saturn",           true, 24.0 / 10.57, -6.0 / 10759, 1433.0 / 3,
                              12.059999999999999, 26.73};
constexpr body_entry k_uranus{"Uranus", true, 24.0 / 17.25, -6.0 / 30799, 719, 4.994, 97.77};
constexpr body_entry k_neptune{"Neptune", true, 24.0 / 16.7, -6.0 / 60190, 900.6, 4.994, 24.76};
// Spin and orbit share one period, so the same face stays toward the Earth.
constexpr body_entry k_moon{"Moon", false, -1.0 / 27.3, -1.0 / 27.3, 15.2, 1.74, 1.54};
constexpr body_entry k_pluto{"Pluto", true, 1.0 / 366.73, -6.0 / 89865, 1174.8, 4.612, 119.6};
constexpr body_entry k_eris{"Eris", true, 1.0 / 1.05, -6.0 / 203830, 2033.2, 4.652, 44};
constexpr body_entry k_makemake{"Makemake", true, 1.0 / 0.335, -0.00005314578775343897,
                                1400,       2.86, 29};
constexpr body_entry k_haumea{"Haumea", true, 6.25, -6.0 / 103774, 1293, 2.48, 28.9};
constexpr body_entry k_ceres{"Ceres", true, 1.0 / 466, -1.0 / 1681, 414, 1.904, 3};
// The comet's orbit is an ellipse of its own; dist is unused.
constexpr body_entry k_halleys_comet{
    "Halley's Comet", true, 1.0 / 366.73, -0.0021830883423082518, 0, 0.2, 119.6};

// The dwarfs that do without the base creation start with twice the hit scale, until the first
// begin step (which runs before any collision test) brings it to size/32.
void create_without_base(planet_parent& b) {
  b.tween_size = tween_handle::none(0);
  b.original_size = b.size;
  b.image_xscale = b.image_yscale = b.size / 16;
}

}  // namespace

const body_entry* catalogue_entry(std::string_view planet_name) {
  static constexpr const body_entry* k_all[] = {
      &k_sun,      &k_mercury, &k_venus,   &k_earth,        &k_mars,  &k_jupiter,
      &k_saturn,   &k_uranus,  &k_neptune, &k_moon,         &k_pluto, &k_eris,
      &k_makemake, &k_haumea,  &k_ceres,   &k_halleys_comet};
  for (const body_entry* e : k_all)
    if (planet_name == e->planet_name) return e;
  return nullptr;
}

void apply_catalogue(planet_parent& b, const body_entry& e) {
  b.planet_name = e.planet_name;
  b.x = 0;
  b.y = 0;
  b.rot = 0;
  b.rev = e.random_rev ? b.world().random(360) : 0;
  b.drot = e.drot;
  b.drev = e.drev;
  b.dist = e.dist;
  b.size = e.size;
  b.y_axis_rot = e.y_axis_rot;
}

void sun::on_create() {
  apply_catalogue(*this, k_sun);
  planet_parent::on_create();
}
void mercury::on_create() {
  apply_catalogue(*this, k_mercury);
  planet_parent::on_create();
}
void venus::on_create() {
  apply_catalogue(*this, k_venus);
  planet_parent::on_create();
}
void earth::on_create() {
  apply_catalogue(*this, k_earth);
  planet_parent::on_create();
}
void mars::on_create() {
  apply_catalogue(*this, k_mars);
  planet_parent::on_create();
}
void jupiter::on_create() {
  apply_catalogue(*this, k_jupiter);
  planet_parent::on_create();
}
void saturn::on_create() {
  apply_catalogue(*this, k_saturn);
  planet_parent::on_create();
}
void uranus::on_create() {
  apply_catalogue(*this, k_uranus);
  planet_parent::on_create();
}
void neptune::on_create() {
  apply_catalogue(*this, k_neptune);
  planet_parent::on_create();
}
void moon::on_create() {
  apply_catalogue(*this, k_moon);
  xx = 0;
  yy = 0;
  planet_parent::on_create();
}
void pluto::on_create() {
  apply_catalogue(*this, k_pluto);
  planet_parent::on_create();
}
void eris::on_create() {
  apply_catalogue(*this, k_eris);
  create_without_base(*this);
}
void makemake::on_create() {
  apply_catalogue(*this, k_makemake);
  create_without_base(*this);
}
void haumea::on_create() {
  apply_catalogue(*this, k_haumea);
  create_without_base(*this);
}
void ceres::on_create() {
  apply_catalogue(*this, k_ceres);
  create_without_base(*this);
}
void halleys_comet::on_create() {
  apply_catalogue(*this, k_halleys_comet);
  planet_parent::on_create();
}

}  // namespace sc
