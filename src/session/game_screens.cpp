#include "session/game_screens.hpp"

#include "bodies/bodies.hpp"
#include "combat/shoot_parent.hpp"
#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "guide/guide_entities.hpp"
#include "missions/mission_entities.hpp"
#include "session/screen_edges.hpp"
#include "session/startup.hpp"
#include "ship/cockpit_overlay.hpp"
#include "ship/player.hpp"
#include "ship/time/time_parent.hpp"
#include "ufo/ufo_icon.hpp"
#include "ufo/ufo_spawn.hpp"
#include "ui/button_parent.hpp"
#include "ui/home.hpp"
#include "ui/start_buttons.hpp"

namespace sc {

namespace {

template <class T>
screen_entry at(double x, double y, double scale = 1, std::optional<double> depth = {}) {
  return {&make_entity<T>, x, y, placement{scale, scale, depth}};
}

// Everything a player with the helpers on gets on entering a screen.
void add_helpers(world& w) {
  add_guide_entities(w);
  add_mission_entities(w);
  if (state(w).guide.on && w.screen().name == k_rm_solar_system) w.create<screen_edges>(0, 0);
}

screen_def first_screen() {
  return {k_rm_first, k_screen_width, k_screen_height, k_frame_rate, {at<startup>(0, 0)}};
}

// The cockpit preview is drawn by its button's GUI handler, so that button draws first (the
// highest depth) and the other buttons stay on top of the preview.
screen_def start_screen(bool helpers) {
  return {k_rm_start,
          k_screen_width,
          k_screen_height,
          k_frame_rate,
          {
              at<button_cockpit>(640, 520, 1, 10),
              at<button_explore>(640, 250, 1, 0),
              at<button_starfield>(640, 410, 1, 0),
              at<button_enable_ufos>(640, 630, 1, 0),
          },
          helpers ? &add_helpers : nullptr};
}

// Layout for thumbs on a phone: the joystick owns the lower left (every touch with x < 400 and
// y > 200 moves it), time buttons sit top right, shoot buttons down the right edge, the
// autopilot row along the bottom between them, home at the top centre.
screen_def solar_system_screen(bool helpers) {
  screen_def s{k_rm_solar_system, k_screen_width, k_screen_height, k_frame_rate, {}};
  auto& e = s.entries;
  // The ship first: its creation sets the time scale and the 3D state the rest relies on.
  e.push_back(at<player>(0, 0));
  e.push_back(at<sun>(0, 0));
  e.push_back(at<mercury>(0, 0));
  e.push_back(at<venus>(0, 0));
  e.push_back(at<earth>(0, 0));
  e.push_back(at<moon>(0, 0));  // after the Earth, whose position it reads
  e.push_back(at<mars>(0, 0));
  e.push_back(at<jupiter>(0, 0));
  e.push_back(at<saturn>(0, 0));
  e.push_back(at<uranus>(0, 0));
  e.push_back(at<neptune>(0, 0));
  e.push_back(at<pluto>(0, 0));
  e.push_back(at<eris>(0, 0));
  e.push_back(at<makemake>(0, 0));
  e.push_back(at<haumea>(0, 0));
  e.push_back(at<ceres>(0, 0));
  e.push_back(at<halleys_comet>(0, 0));
  e.push_back(at<cockpit_overlay>(k_screen_width / 2.0, k_screen_height / 2.0, 2));
  // Positions are in pointer space; the buttons drawn in the 1280x752 space map themselves.
  e.push_back(at<time_backward>(1075, 58, 1, -100));
  e.push_back(at<time_forward>(1195, 58, 1, -100));
  e.push_back(at<home>(640, 48, 1, -100));
  e.push_back(at<button_shoot_enlarge>(1190, 455, 1, -100));
  e.push_back(at<button_shoot_shrink>(1190, 570, 1, -100));
  e.push_back(at<button_shoot_info>(1190, 695, 1.15, -100));
  // Under the time buttons.
  e.push_back(at<ufo_icon>(1195, 170, 1, -100));
  double x = 455;
  e.push_back(at<button_mercury>(x, 752, 1, -100));
  e.push_back(at<button_venus>(x += 72, 752, 1, -100));
  e.push_back(at<button_earth>(x += 72, 752, 1, -100));
  e.push_back(at<button_mars>(x += 72, 752, 1, -100));
  e.push_back(at<button_jupiter>(x += 72, 752, 1, -100));
  e.push_back(at<button_saturn>(x += 72, 752, 1, -100));
  e.push_back(at<button_uranus>(x += 72, 752, 1, -100));
  e.push_back(at<button_neptune>(x += 72, 752, 1, -100));
  if (helpers) s.on_enter = &add_helpers;
  return s;
}

}  // namespace

void add_game_screens(world& w, bool with_helpers) {
  player::set_spawn_check(&ufo_spawn_check);
  w.add_screen(first_screen());
  w.add_screen(start_screen(with_helpers));
  w.add_screen(solar_system_screen(with_helpers));
}

}  // namespace sc
