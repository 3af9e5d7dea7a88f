#include "ship/player.hpp"

#include "engine/math.hpp"
#include "engine/world.hpp"
#include "game/assets.hpp"
#include "game/game_state.hpp"
#include "game/sounds.hpp"
#include "platform/platform.hpp"
#include "render/renderer.hpp"
#include "ship/joystick.hpp"
#include "text/catalogue.hpp"

namespace sc {

namespace {
constexpr double k_start_x = -290, k_start_y = 41;
constexpr double k_look_reach = 2500;
constexpr double k_sky_half_width = 5000, k_sky_half_height = 2000;
constexpr rgb k_fill_light{20, 20, 20};
}  // namespace

void player::on_create() {
  game_state& gs = state(*this);
  renderer& g = world().gfx();

  std::string error;
  if (!fun_facts.load(world().os().content_dir() + "text/facts.txt", error))
    world().os().debug_line("fun facts: " + error);
  fun_facts.translate(current_catalogue());
  fun_facts_increment = 0;
  fun_facts_title = "Fun Facts:";
  text = "";
  alarm[1] = 150;
  world().os().play_score(sounds::score_solar_system);
  time_text_.reserve(32);

  x = k_start_x;
  y = k_start_y;
  direction = 0;
  publish_camera();

  g.set_gui_size(1280, 752);
  friction = 0.2;

  g.set_3d(true);
  g.set_depth_test(false);
  g.set_lighting(true);
  g.set_culling(false);
  g.set_fog(true, colours::black, 10, 2000);
  g.set_filtering(true);
  g.set_point_light(1, {0, 0, 0}, 20000, colours::white);
  g.enable_light(1, true);
  g.set_directional_light(2, {0, 0, 1}, k_fill_light);
  g.enable_light(2, true);
  g.set_directional_light(3, {0, 0, -1}, k_fill_light);
  g.enable_light(3, true);
  g.set_colour(colours::white);

  gs.health = 100;
  pz = 5;
  gs.time_scale = 1.0 / (24.0 * world().fps());
  gs.moon_look = 0;
  gs.earth_look = 0;

  speed = 0;
  speed_delta = speed_smooth = 0;
  direction_delta = direction_smooth = 0;
  dist_sun = 0;
  control_type = 0;
  analog_width = analog_height = 150;
  analog_x = analog_xstart = 100;
  analog_y = analog_ystart = world().screen().height - 250;
  analog_direction = analog_direction_ship = analog_distance = 0;
  point_x = analog_x + analog_width / 2;
  point_y = analog_y + analog_height / 2;
  device_used = -1;

  mask_index = &assets::spr_player_mask;
  image_xscale = image_yscale = 1;
  depth = k_player_depth;

  g.set_blending(true);
  world().create<joystick>(0, 0);
}

// The fact panel has faded out: its reading, once begun, is read to its end (a child who cannot
// read would lose its last sentence); one that has not begun never will.
void player::on_alarm(int n) {
  if (n == 0) world().os().reading_unseen();
}

void player::on_destroy() {
  world().os().stop_reading();
}

// Home and Backspace end the screen without destroying the ship: a fact being read must not
// go on over the start screen.
void player::on_screen_end() {
  world().os().stop_reading();
}

void player::publish_camera() {
  game_state& gs = state(*this);
  gs.camx = x;
  gs.camy = y;
  gs.camsin = dsin(direction);
  gs.camcos = dcos(direction);
}

void player::end_step() {
  publish_camera();
}

void player::draw(renderer& r) {
  r.set_projection({x, y, pz},
                   {x + k_look_reach * dcos(direction), y - k_look_reach * dsin(direction), 0},
                   {0, 0, 1});
  r.set_alpha(1);
  r.set_colour(colours::white);
  if (truthy(state(*this).starfield)) {
    r.set_lighting(false);
    r.set_colour(merge(colours::black, colours::white, 1));
    r.cylinder({x - k_sky_half_width, y - k_sky_half_width, -k_sky_half_height},
               {x + k_sky_half_width, y + k_sky_half_width, k_sky_half_height},
               texture_ref{&assets::tex_sky, 0}, 5, 1, 20);
  }
  r.set_lighting(true);
  r.set_colour(colours::white);
}

void player::describe(field_sink& out) const {
  entity::describe(out);
  out.real("friction", friction);
  out.real("pz", pz);
  out.real("speed_delta", speed_delta);
  out.real("speed_smooth", speed_smooth);
  out.real("direction_delta", direction_delta);
  out.real("direction_smooth", direction_smooth);
  out.real("dist_sun", dist_sun);
  out.real("control_type", control_type);
  out.real("analog_width", analog_width);
  out.real("analog_height", analog_height);
  out.real("analog_x", analog_x);
  out.real("analog_y", analog_y);
  out.real("analog_xstart", analog_xstart);
  out.real("analog_ystart", analog_ystart);
  out.real("analog_direction", analog_direction);
  out.real("analog_direction_ship", analog_direction_ship);
  out.real("analog_distance", analog_distance);
  out.real("device_used", device_used);
  out.real("point_x", point_x);
  out.real("point_y", point_y);
  out.real("fun_facts_increment", static_cast<double>(fun_facts_increment));
  out.text("fun_facts_title", fun_facts_title);
  out.text("text", text);
}

}  // namespace sc
