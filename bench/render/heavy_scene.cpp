#include "heavy_scene.hpp"

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <unordered_map>

#include "bodies/bodies.hpp"
#include "game/assets.hpp"
#include "game/moves.hpp"
#include "platform/headless_platform.hpp"
#include "session/game_session.hpp"
#include "ship/player.hpp"
#include "ufo/ufo.hpp"

namespace sc::bench {

namespace {

constexpr double k_two_pi = 2 * std::numbers::pi;
constexpr int k_ufos = k_ufo_max_alive;
// A trail keeps 100 points and is cut into segments of 5 units: at 5.1 units a frame its
// ribbon has its full 100 segments.
constexpr double k_ufo_step = 5.1;
constexpr int k_trail_frames = 110;
constexpr double k_eye_height = 8;  // high enough to see the Sun's label, which stands 49 up

// The Sun stays at the origin, where the game's light is. The comet's orbit comes closest to
// it at (-40, 65.4) (sine of its phase -0.9, cosine negative), so the ship stands on the
// bisector of the two, 95 from each: both labels are within reach and both lie inside the
// 67-degree horizontal view, about 24 degrees either side of its middle.
constexpr double k_comet_sin = -0.9;
const double k_comet_cos = -std::sqrt(1 - k_comet_sin * k_comet_sin);
const glm::dvec2 k_comet{500 + 600 * k_comet_sin, -150 * k_comet_cos};
constexpr double k_reach = 95;

struct view {
  glm::dvec2 eye, forward, right;
  double direction;  // degrees, the game's convention
};

view heavy_view() {
  const glm::dvec2 mid = k_comet / 2.0;
  const glm::dvec2 perp = glm::normalize(glm::dvec2(-k_comet.y, k_comet.x));
  const double back = std::sqrt(k_reach * k_reach - glm::dot(mid, mid));
  view v;
  v.eye = mid + perp * back;
  v.forward = glm::normalize(mid - v.eye);
  // Direction 90 is -y, so the viewer's right is +y when looking along +x.
  v.right = {-v.forward.y, v.forward.x};
  v.direction = std::atan2(-v.forward.y, v.forward.x) * 180 / std::numbers::pi;
  return v;
}

// Where each body sits, as (ahead, to the right) of the eye: spread over the view from 42 to
// 95 units out, near enough for every label.
struct spot {
  const kind_info& kind;
  double ahead, right;
};

void place_body(planet_parent& b, glm::dvec2 at) {
  b.dist = glm::length(at);
  double rev = std::atan2(at.y, at.x) / k_two_pi;
  if (rev < 0) rev += 1;
  b.rev = rev;
}

class scene_builder {
 public:
  scene_builder(const std::string& content_dir, bool heavy, std::string& error)
      : error_(error), heavy_(heavy) {
    dir_ = std::filesystem::temp_directory_path() /
           ("sc_render_bench_" + std::to_string(static_cast<long>(::getpid())));
    std::filesystem::create_directories(dir_);
    os_.set_settings_dir(dir_.string() + "/");
    os_.set_content_dir(content_dir.back() == '/' ? content_dir : content_dir + "/");
    os_.console = [](std::string_view) {};
    rec_.set_per_frame(true);
  }
  ~scene_builder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  bool enter() {
    s_.start();
    for (int i = 0; i < 10 && s_.w.screen().name != k_rm_start; ++i) frame();
    if (s_.w.screen().name != k_rm_start) return fail("the start screen never came");
    s_.gs.enable_ufos = 1;
    s_.gs.starfield = 1;
    s_.gs.cockpit = 0;
    move_to_solar_system(s_.w);
    frame();
    if (s_.w.screen().name != k_rm_solar_system) return fail("the solar system never came");
    frame();  // the ship's first step lets the first UFOs in
    if (!heavy_) return true;
    while (s_.w.count<ufo>() < k_ufos) s_.w.create<ufo>(0, 0);
    arrange_bodies();
    return true;
  }

  std::vector<captured_frame> capture(int count) {
    for (int i = 0; i < k_trail_frames; ++i) frame();
    std::vector<captured_frame> out;
    for (int i = 0; i < count; ++i) {
      frame();
      captured_frame f;
      f.reserve(rec_.calls().size());
      for (const draw_call& c : rec_.calls()) f.push_back({c, sprite_named(c.texture)});
      out.push_back(std::move(f));
    }
    if (heavy_ && s_.w.count<ufo>() != k_ufos) {
      fail("a UFO was lost while the scene ran");
      out.clear();
    }
    return out;
  }

 private:
  bool fail(const char* why) {
    error_ = why;
    return false;
  }

  void arrange_bodies() {
    const view v = heavy_view();
    world& w = s_.w;
    const spot spots[] = {
        {mercury::static_kind(), 50, 0},  {venus::static_kind(), 55, -15},
        {earth::static_kind(), 60, 12},   {mars::static_kind(), 52, 28},
        {jupiter::static_kind(), 90, 10}, {saturn::static_kind(), 85, 45},
        {uranus::static_kind(), 70, 25},  {neptune::static_kind(), 75, -5},
        {pluto::static_kind(), 45, -8},   {ceres::static_kind(), 42, 6},
        {haumea::static_kind(), 48, 16},  {makemake::static_kind(), 46, -20},
        {eris::static_kind(), 58, 36},
    };
    for (const spot& s : spots) {
      auto* b = static_cast<planet_parent*>(w.find_kind(s.kind));
      if (b != nullptr) place_body(*b, v.eye + v.forward * s.ahead + v.right * s.right);
    }
    if (auto* c = w.find<halleys_comet>())
      c->rev = std::atan2(k_comet_sin, k_comet_cos) / k_two_pi + 1;
    // The Moon to the right of the Earth, slightly nearer.
    if (auto* m = w.find<moon>()) {
      const glm::dvec2 d = glm::normalize(v.right * 1.0 - v.forward * 0.3);
      m->rev = std::atan2(d.y, d.x) / k_two_pi;
    }
    s_.gs.time_scale = 0;
  }

  // Before every frame: the ship at the eye, both HUD panels up, and the UFOs on circles of
  // their own in front of the ship, each one a step further along.
  void pose() {
    const view v = heavy_view();
    world& w = s_.w;
    if (player* p = w.find<player>()) {
      p->x = v.eye.x;
      p->y = v.eye.y;
      p->direction = v.direction;
      p->pz = k_eye_height;
      p->speed = 0;
      p->alarm[0] = 100000;
      p->alarm[1] = 100000;
      p->text =
          "The Sun holds 99.86% of the mass of the solar system; its surface is about "
          "5,500 °C and its light reaches the Earth in 8 minutes 20 seconds.";
    }
    int i = 0;
    w.each<ufo>([&](ufo& u) {
      const double radius = 80;
      const glm::dvec2 centre =
          v.eye + v.forward * (140.0 + 30.0 * (i % 4)) + v.right * (-120.0 + 60.0 * (i % 5));
      const double a = (i * 0.7 + tick_ * k_ufo_step / radius) * (i % 2 == 0 ? 1 : -1);
      u.x = centre.x + radius * std::cos(a);
      u.y = centre.y + radius * std::sin(a);
      // Along the circle, in the game's convention (direction 90 is -y).
      const double tx = -std::sin(a) * (i % 2 == 0 ? 1 : -1),
                   ty = std::cos(a) * (i % 2 == 0 ? 1 : -1);
      u.direction = std::atan2(-ty, tx) * 180 / std::numbers::pi;
      u.speed = 0;
      ++i;
    });
  }

  void frame() {
    if (heavy_ && s_.w.screen().name == k_rm_solar_system) pose();
    s_.input.begin_frame();
    s_.run_frame();
    ++tick_;
  }

  const sprite_info* sprite_named(const std::string& name) {
    if (name.empty()) return nullptr;
    if (sprites_.empty())
      for (const sprite_info* s : assets::image_sprites()) sprites_.emplace(s->name, s);
    auto it = sprites_.find(name);
    return it != sprites_.end() ? it->second : nullptr;
  }

  std::string& error_;
  bool heavy_;
  std::filesystem::path dir_;
  headless_platform os_;
  record_renderer rec_;
  game_session s_{os_, rec_, 7};
  long tick_ = 0;
  std::unordered_map<std::string, const sprite_info*> sprites_;
};

}  // namespace

std::vector<captured_frame> capture_frames(int count, bool heavy, const std::string& content_dir,
                                           std::string& error) {
  scene_builder b(content_dir, heavy, error);
  if (!b.enter()) return {};
  return b.capture(count);
}

void replay(renderer& r, const captured_frame& frame) {
  r.begin_frame();
  for (const captured_call& cc : frame) {
    const draw_call& c = cc.call;
    if (r.pass() != c.pass) r.begin_pass(c.pass);
    r.mutable_state() = c.state;
    const texture_ref tex{cc.sprite, c.frame};
    switch (c.op) {
      case draw_op::ellipsoid:
        r.ellipsoid(c.a, c.b, tex, c.hrepeat, c.vrepeat, c.steps);
        break;
      case draw_op::cylinder:
        r.cylinder(c.a, c.b, tex, c.hrepeat, c.vrepeat, c.steps);
        break;
      case draw_op::wall:
        r.wall(c.a, c.b, tex, c.hrepeat, c.vrepeat);
        break;
      case draw_op::floor:
        r.floor(c.a, c.b, tex, c.hrepeat, c.vrepeat);
        break;
      case draw_op::strip:
        r.strip_begin(tex);
        for (const draw_call::vertex& v : c.vertices) {
          r.set_colour(v.colour);
          r.set_alpha(v.alpha);
          r.strip_vertex(v.p, v.u, v.v);
        }
        r.strip_end();
        break;
      case draw_op::image:
        if (cc.sprite != nullptr)
          r.image(*cc.sprite, c.frame, c.a.x, c.a.y, c.xscale, c.yscale, c.angle, c.blend, c.alpha);
        break;
      case draw_op::background:
        if (cc.sprite != nullptr)
          r.background(*cc.sprite, c.a.x, c.a.y, c.xscale, c.yscale, c.blend, c.alpha);
        break;
      case draw_op::text:
        r.text(c.a.x, c.a.y, c.text, c.xscale, c.yscale, c.angle, c.separation, c.wrap_width);
        break;
      case draw_op::healthbar:
        r.healthbar(c.a.x, c.a.y, c.b.x, c.b.y, c.xscale, colours::black, c.blend, c.blend, true,
                    true);
        break;
      case draw_op::plate:
        r.text_plate(c.a.x, c.a.y, c.text, c.xscale, c.yscale, c.separation, c.wrap_width, c.b.x);
        break;
    }
  }
  if (r.pass() != render_pass::world) r.begin_pass(render_pass::world);
  r.end_frame();
}

frame_summary summarise(const captured_frame& frame) {
  frame_summary s;
  for (const captured_call& cc : frame) {
    switch (cc.call.op) {
      case draw_op::ellipsoid:
        ++s.ellipsoids;
        break;
      case draw_op::cylinder:
        ++s.cylinders;
        break;
      case draw_op::wall:
      case draw_op::floor:
        ++s.quads;
        if (cc.sprite == &assets::spr_labels) ++s.labels;
        break;
      case draw_op::strip:
        ++s.strips;
        break;
      case draw_op::image:
      case draw_op::background:
        ++s.images;
        break;
      case draw_op::text:
        ++s.texts;
        break;
      case draw_op::healthbar:
      case draw_op::plate:
        break;
    }
  }
  return s;
}

}  // namespace sc::bench
