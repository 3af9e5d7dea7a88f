// Preparing a visit ahead: after the rehearsal nothing is loaded or built on first use in play,
// and the rehearsal leaves the game's own world, render state and picture alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation/input_script.hpp"
#include "app/desktop/window.hpp"
#include "app/pacing/rehearsal.hpp"
#include "game/assets.hpp"
#include "platform/headless_platform.hpp"
#include "render/gl/gl_warmup.hpp"
#include "session/game_session.hpp"
#include "session/trace_line.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

const std::string k_content = std::string(SC_CONTENT_DIR) + "/";

class rehearsal_test : public ::testing::Test {
 protected:
  void SetUp() override {
    window_options wo;
    wo.headless = true;
    wo.samples = 0;
    // Small: what is loaded does not depend on the size, and fill would only slow the test.
    wo.width = 320;
    wo.height = 200;
    std::string error;
    window = game_window::open(wo, k_content, error);
    if (!window) GTEST_SKIP() << "no offscreen GL context: " << error;
    window->set_debug_sink([](std::string_view) {});
  }

  // Plays a script from the start screen for `frames` frames; `between` runs after each one.
  std::vector<std::string> play(const input_script& script, long frames,
                                const std::function<void()>& between = {}) {
    testing::temp_dir dir;
    headless_platform os;
    os.set_settings_dir(dir.path);
    os.set_content_dir(k_content);
    os.console = [](std::string_view) {};
    os.video().ready = true;
    window->gl().mutable_state() = render_state{};
    game_session s(os, window->gfx(), 3);
    s.start();
    std::vector<std::string> trace;
    std::size_t next = 0;
    for (long f = 0; f < frames; ++f) {
      s.input.begin_frame();
      while (next < script.events.size() && script.events[next].frame <= f)
        apply_script_event(s, script.events[next++], &os);
      s.run_frame();
      trace.push_back(trace_line(s.w, s.gs, f));
      if (between) between();
    }
    return trace;
  }

  static input_script parse(const std::string& text) {
    std::string error;
    auto s = input_script::parse(text, error);
    EXPECT_TRUE(s) << error;
    return s ? *s : input_script{};
  }

  // A button image and a health bar: two shader variants, neither built when the window opens.
  long two_variant_frame() {
    gl_renderer& gl = window->gl();
    gl.begin_frame();
    gl.image(assets::spr_button_explore, 0, 100, 100, 1, 1, 0, colours::white, 1);
    gl.healthbar(300, 300, 500, 320, 50, colours::black, colours::red, colours::yellow, true, true);
    gl.end_frame();
    return gl.stats().draws;
  }

  std::unique_ptr<game_window> window;
};

TEST_F(rehearsal_test, a_visit_without_preparation_loads_on_first_use) {
  window->gl().mark_prepared();
  play(parse("10 pointer_down 0 640 250\n12 pointer_up 0\n"), 40);
  EXPECT_GT(window->gl().lazy_loads(), 0);
}

TEST_F(rehearsal_test, after_it_no_example_visit_loads_or_builds_anything_in_play) {
  rehearsal prep(window->gl(), k_content);
  prep.finish();
  ASSERT_TRUE(prep.done());
  const long before = window->gl().lazy_loads();
  for (const auto& entry : std::filesystem::directory_iterator(SC_EXAMPLES_DIR)) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const input_script script = parse(text.str());
    const long last = script.events.empty() ? 0 : script.events.back().frame;
    play(script, last + 90);
    EXPECT_EQ(window->gl().lazy_loads(), before) << entry.path().filename();
  }
}

// The driver builds code of its own for every variant and fixed state it meets, in the
// browser's graphics process where a slice's clock does not see it: no slice of the rehearsal,
// however long its budget, makes the driver build more than one rehearsed frame may ask of it,
// and the measured visit afterwards builds nothing.
TEST_F(rehearsal_test, no_slice_brings_the_driver_more_than_a_rehearsed_frame_may) {
  gl_renderer& gl = window->gl();
  rehearsal prep(gl, k_content);
  long slices = 0;
  while (!prep.done()) {
    const long before = gl.new_draw_states();
    prep.run(1.0);
    ++slices;
    ASSERT_LE(gl.new_draw_states() - before, gl::k_driver_work_per_rehearsed_frame)
        << "slice " << slices;
  }
  EXPECT_GT(gl.new_draw_states(), 20);
  std::ifstream in(std::string(SC_EXAMPLES_DIR) + "/../bench/frames/visit.txt");
  std::stringstream text;
  text << in.rdbuf();
  const input_script visit = parse(text.str());
  ASSERT_FALSE(visit.events.empty());
  const long lazy = gl.lazy_loads();
  play(visit, visit.events.back().frame + 90);
  EXPECT_EQ(gl.lazy_loads(), lazy);
}

// llvmpipe builds code for each variant with each set of stencil masks and each shape of
// texture (whether its sides are powers of two): preparing tells them apart, or it leaves the
// first visit frame of a machine whose shader cache is empty a fifth of a second of building.
TEST(draw_state_key, tells_apart_what_the_driver_builds_code_for) {
  const gl::draw_command c;
  const gl::stencil_masks plain, occluded{0x1, 0x1}, cut{0x5, 0x4};
  using gl::stencil_use;
  const auto key = [&](stencil_use s, gl::stencil_masks m, std::uint8_t shape) {
    return gl::draw_state_key(c, s, m, shape);
  };
  EXPECT_NE(key(stencil_use::tested, occluded, 3), key(stencil_use::tested, cut, 3));
  EXPECT_NE(key(stencil_use::tested, occluded, 3), key(stencil_use::tested, plain, 3));
  EXPECT_NE(key(stencil_use::stamped, {0x1, 0x1}, 3), key(stencil_use::stamped, {0x4, 0x4}, 3));
  EXPECT_NE(key(stencil_use::off, plain, 3), key(stencil_use::tested, plain, 3));
  for (std::uint8_t a = 0; a < 4; ++a)
    for (std::uint8_t b = a + 1; b < 4; ++b)
      EXPECT_NE(key(stencil_use::off, plain, a), key(stencil_use::off, plain, b)) << +a << +b;
  // Masks left over from stamping mean nothing while the test is off.
  EXPECT_EQ(key(stencil_use::off, plain, 3), key(stencil_use::off, cut, 3));
}

// The variants whose link is slow are built before the first frame, and the rehearsed visit
// draws each of them: a variant named wrongly (its features or its lights) would be built for
// nothing and leave the slow link to a slice of the start screen.
TEST_F(rehearsal_test, early_variants_are_built_at_start_up_and_drawn_by_the_visit) {
  gl_renderer& gl = window->gl();
  const auto early = rehearsal::early_variants();
  ASSERT_FALSE(early.empty());
  for (const auto& v : early) EXPECT_FALSE(gl.built(v));
  rehearsal prep(gl, k_content);
  for (const auto& v : early) EXPECT_TRUE(gl.built(v));
  prep.finish();
  for (const auto& v : early) EXPECT_TRUE(gl.drawn(v));
}

TEST_F(rehearsal_test, slices_between_frames_leave_the_game_and_its_picture_alone) {
  const input_script visit = parse(
      "10 pointer_down 0 640 630\n12 pointer_up 0\n40 pointer_down 0 640 250\n42 pointer_up 0\n"
      "50 key_down Left\n60 key_up Left\n62 key_down Z\n63 key_up Z\n");
  const std::vector<std::string> alone = play(visit, 90);
  std::vector<std::uint8_t> alone_picture, picture;
  int w = 0, h = 0;
  ASSERT_TRUE(window->gl().read_frame(alone_picture, w, h));

  rehearsal prep(window->gl(), k_content);
  long slices = 0;
  const std::vector<std::string> with = play(visit, 90, [&] {
    if (prep.done()) return;
    prep.run(0);
    ++slices;
  });
  EXPECT_GT(slices, 80);  // the rehearsal was still going as the visit ended
  ASSERT_EQ(with.size(), alone.size());
  for (std::size_t f = 0; f < alone.size(); ++f) ASSERT_EQ(with[f], alone[f]) << "frame " << f;
  // The last slice came after the last frame; the next frame covers its pixel, the frame's
  // first in GL's rows (bottom left, the last row's first as read back).
  ASSERT_TRUE(window->gl().read_frame(picture, w, h));
  const auto rehearsed = static_cast<std::ptrdiff_t>(h - 1) * w * 3;
  EXPECT_TRUE(std::equal(picture.begin(), picture.begin() + rehearsed, alone_picture.begin()));
  EXPECT_TRUE(std::equal(picture.begin() + rehearsed + 3, picture.end(),
                         alone_picture.begin() + rehearsed + 3));
}

// A rehearsed frame meeting new shader variants builds none of them and leaves their draws out;
// each is then built as a piece of work of its own and first drawn alone (in a rehearsed frame,
// or as its kept draw played in a frame of its own), so that
// play afterwards neither builds a variant nor draws one for the first time.
TEST_F(rehearsal_test, new_variants_in_a_rehearsed_frame_come_one_piece_at_a_time) {
  gl_renderer& gl = window->gl();
  const auto frame = [&] { return two_variant_frame(); };
  gl.set_rehearsing(true);
  EXPECT_EQ(frame(), 0);
  int built = 0;
  for (gl::build_step b; (b = gl.build_pending_program(false)) != gl::build_step::none;)
    built += b == gl::build_step::built;
  EXPECT_GE(built, 2);
  // Built now, but only one of them is drawn for the first time in a rehearsed frame.
  EXPECT_EQ(frame(), 1);
  int kept = 0;
  while (gl.play_kept_draw()) {
    ++kept;
    EXPECT_EQ(gl.stats().draws, 1) << "kept draw " << kept;
  }
  EXPECT_EQ(kept, built - 1);
  gl.set_rehearsing(false);
  gl.mark_prepared();
  EXPECT_GE(frame(), 2);
  EXPECT_EQ(gl.lazy_loads(), 0);
}

// Play needing a variant whose compiling was started in a slice finishes that one, and does not
// build it a second time beside it.
TEST_F(rehearsal_test, a_variant_being_built_is_finished_when_play_needs_it) {
  gl_renderer& gl = window->gl();
  gl.set_rehearsing(true);
  EXPECT_EQ(two_variant_frame(), 0);
  EXPECT_EQ(gl.build_pending_program(true), gl::build_step::started);
  gl.set_rehearsing(false);
  const long drawn = two_variant_frame();
  EXPECT_GE(drawn, 2);
  EXPECT_EQ(gl.build_pending_program(false), gl::build_step::none);
  EXPECT_EQ(two_variant_frame(), drawn);
}

}  // namespace
}  // namespace sc
