#include "app/pacing/rehearsal.hpp"

#include <chrono>

#include "app/automation/input_script.hpp"
#include "render/gl/gl_renderer.hpp"
#include "session/game_session.hpp"
#include "session/throwaway_visit.hpp"

namespace sc {

namespace {

// UFOs on, explore, fire an info shot into the Sun (its fact panel opens), turn fast all the way
// round with shots into the swarm, look at the Moon and the Earth, jump to the comet, then hold
// the Saturn autopilot out to the rings.
constexpr const char* k_script = R"(
2 pointer_down 0 640 630
3 pointer_up 0
6 pointer_down 0 640 250
7 pointer_up 0
12 key_down Left
20 key_up Left
22 key_down Z
23 key_up Z
60 key_down Left Shift
60 key_down Left
70 key_down Z
71 key_up Z
90 key_down Z
91 key_up Z
110 key_down M
111 key_up M
130 key_down E
131 key_up E
185 key_up Left
185 key_up Left Shift
186 key_down H
187 key_up H
200 pointer_down 0 815 752
)";
constexpr long k_frames = 260;

// The Sun as a point light, then two directional ones.
constexpr gl::light_signature k_solar_lights{3, 0b001};

constexpr gl::shader_key lit_textured_cutout() {
  gl::shader_key k;
  k.lit = true;
  k.discard_clear = true;
  return k;
}

constexpr gl::early_variant k_early_variants[] = {{lit_textured_cutout(), k_solar_lights}};

}  // namespace

// The throwaway game and its script.
struct rehearsal::visit {
  throwaway_visit game;
  input_script script;
  std::size_t next = 0;
  bool started = false;
  // The visit's own render state, in place only during its frames.
  render_state state;
  render_pass pass = render_pass::world;

  visit(gl_renderer& gl, const std::string& content_dir) : game(gl, content_dir) {
    std::string error;
    if (auto s = input_script::parse(k_script, error)) script = std::move(*s);
  }
  void frame(long f) {
    game.session().input.begin_frame();
    while (next < script.events.size() && script.events[next].frame <= f)
      apply_script_event(game.session(), script.events[next++], &game.os());
    game.run_frame();
  }
};

rehearsal::rehearsal(gl_renderer& gl, std::string content_dir)
    : gl_(gl), content_dir_(std::move(content_dir)) {
  // Its glyph atlas is one piece of work too large for a slice: it is made at start-up, before
  // the first frame.
  gl_.prepare(throwaway_visit::font());
  gl_.build_now(early_variants());
}

std::span<const gl::early_variant> rehearsal::early_variants() {
  return k_early_variants;
}

rehearsal::~rehearsal() = default;

bool rehearsal::step(bool may_wait) {
  const auto sprites = throwaway_visit::images();
  if (next_sprite_ < sprites.size()) {
    // A frame at a time: some sprites have sixteen.
    if (gl_.prepare(*sprites[next_sprite_], 1)) ++next_sprite_;
    return true;
  }
  // What the visit's last frame met and left out, each a piece of work of its own.
  switch (gl_.build_pending_program(may_wait)) {
    case gl::build_step::built:
      return true;
    case gl::build_step::started:
    case gl::build_step::waiting:
      slice_over_ = may_wait;
      return true;
    case gl::build_step::none:
      break;
  }
  if (gl_.play_kept_draw()) return true;
  if (frame_ >= k_frames) {
    visit_.reset();
    return false;
  }
  // A world's render state persists across its frames: the game and the throwaway visit each
  // keep their own (and their own tweens, which the visit swaps in itself).
  const render_state game_state = gl_.state();
  const render_pass game_pass = gl_.pass();
  const bool rasterising = gl_.rasterising();
  gl_.set_rasterising(true);
  gl_.set_rehearsing(true);
  if (!visit_) {
    gl_.mutable_state() = render_state{};
    gl_.begin_pass(render_pass::world);
    visit_ = std::make_unique<visit>(gl_, content_dir_);
  } else {
    gl_.mutable_state() = visit_->state;
    gl_.begin_pass(visit_->pass);
    if (!visit_->started) {
      visit_->game.start();
      visit_->started = true;
    } else {
      visit_->frame(frame_++);
    }
  }
  visit_->state = gl_.state();
  visit_->pass = gl_.pass();
  gl_.set_rehearsing(false);
  gl_.set_rasterising(rasterising);
  gl_.mutable_state() = game_state;
  gl_.begin_pass(game_pass);
  return true;
}

void rehearsal::run(double budget, bool may_wait) {
  if (done_) return;
  using clock = std::chrono::steady_clock;
  const auto start = clock::now();
  const auto end =
      start + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(budget));
  // Another piece starts only when one as long as the last would still fit. A piece that drew
  // something new leaves the driver work this clock does not see (its own code for the draw,
  // built in the browser's graphics process): the slice ends there.
  clock::duration last{};
  slice_over_ = false;
  for (auto t = start; !slice_over_ && (t == start || t + last < end);) {
    const long drawn = gl_.new_draw_states();
    if (!step(may_wait)) {
      done_ = true;
      gl_.mark_prepared();
      return;
    }
    slice_over_ = slice_over_ || (may_wait && gl_.new_draw_states() != drawn);
    const auto now = clock::now();
    last = now - t;
    t = now;
  }
}

}  // namespace sc
