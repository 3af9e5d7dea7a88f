// Touch fingers to pointer devices, queued SDL input per frame, lifecycle events and the frame
// clock.
#include <gtest/gtest.h>

#include "app/desktop/sdl_input.hpp"
#include "app/desktop/touch_devices.hpp"
#include "app/pacing/frame_clock.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace sc {
namespace {

TEST(touch_devices, fingers_keep_their_device_and_take_the_lowest_free_one) {
  touch_devices t;
  EXPECT_EQ(t.finger_down(101), 0);
  EXPECT_EQ(t.finger_down(102), 1);
  EXPECT_EQ(t.finger_down(103), 2);
  EXPECT_EQ(t.finger_down(102), 1) << "a finger already down keeps its device";
  EXPECT_EQ(t.finger_up(101), 0);
  EXPECT_EQ(t.device_of(102), 1) << "others keep theirs when one lifts";
  EXPECT_EQ(t.finger_down(104), 0) << "the lowest free device is taken";
  EXPECT_EQ(t.finger_down(105), 3);
  EXPECT_EQ(t.finger_down(106), 4);
  EXPECT_EQ(t.finger_down(107), std::nullopt) << "a sixth finger gets nothing";
  EXPECT_EQ(t.finger_up(999), std::nullopt);
}

TEST(touch_devices, the_mouse_holds_device_zero) {
  touch_devices t;
  EXPECT_TRUE(t.mouse_down());
  EXPECT_EQ(t.finger_down(1), 1);
  t.mouse_up();
  EXPECT_EQ(t.finger_down(2), 0);
  EXPECT_FALSE(t.mouse_down()) << "device 0 is taken by a finger";
}

TEST(touch_devices, the_gamepads_devices_are_left_alone) {
  touch_devices t;
  t.reserve(0b10011);  // the pad holds 0, 1 and 4
  EXPECT_FALSE(t.mouse_down());
  EXPECT_EQ(t.finger_down(1), 2);
  EXPECT_EQ(t.finger_down(2), 3);
  EXPECT_EQ(t.finger_down(3), std::nullopt);
  EXPECT_EQ(t.taken(), 0b01100u);
  t.reserve(0);
  EXPECT_EQ(t.finger_down(3), 0);
  EXPECT_TRUE(t.finger_holds(0));
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

TEST(sdl_input, touch_maps_through_the_window_and_ignores_emulated_mouse) {
  // A 2560x1600 window showing the 1280x800 screen at twice the size.
  sdl_input in([](double wx, double wy, double& sx, double& sy) {
    sx = wx / 2;
    sy = wy / 2;
  });
  input_state st;
  in.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), 2560, 1600);
  SDL_Event emulated{};
  emulated.type = SDL_MOUSEBUTTONDOWN;
  emulated.button.which = SDL_TOUCH_MOUSEID;
  emulated.button.button = SDL_BUTTON_LEFT;
  in.handle(emulated, 2560, 1600);
  in.handle(finger(SDL_FINGERDOWN, 8, 0.1f, 0.9f), 2560, 1600);
  st.begin_frame();
  in.apply_frame(st);
  EXPECT_TRUE(st.device(0).pressed);
  EXPECT_NEAR(st.device(0).x, 640, 1e-3);
  EXPECT_NEAR(st.device(0).y, 200, 1e-3);
  EXPECT_TRUE(st.device(1).held);
  EXPECT_NEAR(st.device(1).x, 128, 1e-3);
  EXPECT_FALSE(st.device(2).held) << "the emulated mouse press made no extra device";
}

TEST(sdl_input, a_tap_between_two_frames_is_held_for_one_frame) {
  sdl_input in([](double wx, double wy, double& sx, double& sy) {
    sx = wx;
    sy = wy;
  });
  input_state st;
  in.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), 1280, 800);
  in.handle(finger(SDL_FINGERUP, 1, 0.5f, 0.5f), 1280, 800);
  st.begin_frame();
  in.apply_frame(st);
  EXPECT_TRUE(st.device(0).pressed);
  EXPECT_TRUE(st.device(0).held);
  st.begin_frame();
  in.apply_frame(st);
  EXPECT_TRUE(st.device(0).released);
  EXPECT_FALSE(st.device(0).held);
}

SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

sdl_input identity_input() {
  return sdl_input([](double wx, double wy, double& sx, double& sy) {
    sx = wx;
    sy = wy;
  });
}

TEST(sdl_input, the_mouse_does_not_drag_a_device_it_does_not_hold) {
  // A finger whose id is not 0 holds device 0: the hovering mouse must not move it.
  sdl_input in = identity_input();
  input_state st;
  in.handle(finger(SDL_FINGERDOWN, 42, 0.25f, 0.5f), 1280, 800);
  in.handle(mouse(SDL_MOUSEMOTION, 900, 100), 1280, 800);
  st.begin_frame();
  in.apply_frame(st);
  EXPECT_NEAR(st.device(0).x, 320, 1e-3);

  // Nor one the gamepad holds; with neither, the pointer follows the mouse.
  sdl_input pad_held = identity_input();
  pad_held.reserve_devices(0b1);
  pad_held.handle(mouse(SDL_MOUSEMOTION, 900, 100), 1280, 800);
  pad_held.handle(mouse(SDL_MOUSEBUTTONDOWN, 900, 100), 1280, 800);
  EXPECT_TRUE(pad_held.empty());
  pad_held.reserve_devices(0);
  pad_held.handle(mouse(SDL_MOUSEMOTION, 900, 100), 1280, 800);
  pad_held.handle(mouse(SDL_MOUSEBUTTONDOWN, 900, 100), 1280, 800);
  input_state fresh;
  fresh.begin_frame();
  pad_held.apply_frame(fresh);
  EXPECT_TRUE(fresh.device(0).pressed);
  EXPECT_NEAR(fresh.device(0).x, 900, 1e-3);
  EXPECT_EQ(pad_held.taken_devices(), 0b1u);
}

TEST(sdl_input, focus_loss_and_going_to_the_background_let_go_of_everything) {
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_Event will_bg{}, did_bg{};
  will_bg.type = SDL_APP_WILLENTERBACKGROUND;
  did_bg.type = SDL_APP_DIDENTERBACKGROUND;
  for (const SDL_Event& away : {focus, will_bg, did_bg}) {
    sdl_input in = identity_input();
    input_state st;
    in.handle(finger(SDL_FINGERDOWN, 1, 0.1f, 0.9f), 1280, 800);
    in.handle(finger(SDL_FINGERDOWN, 2, 0.9f, 0.1f), 1280, 800);
    SDL_Event up{};
    up.type = SDL_KEYDOWN;
    up.key.keysym.sym = SDLK_UP;
    in.handle(up, 1280, 800);
    st.begin_frame();
    in.apply_frame(st);
    ASSERT_TRUE(st.device(1).held);
    in.handle(away, 1280, 800);
    st.begin_frame();
    in.apply_frame(st);
    EXPECT_FALSE(st.device(0).held) << away.type;
    EXPECT_FALSE(st.device(1).held) << away.type;
    EXPECT_FALSE(st.held(key::up)) << away.type;
    EXPECT_EQ(in.taken_devices(), 0u);
    // The lifted fingers' late releases change nothing; a new finger starts again at 0.
    in.handle(finger(SDL_FINGERUP, 2, 0.9f, 0.1f), 1280, 800);
    in.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), 1280, 800);
    st.begin_frame();
    in.apply_frame(st);
    EXPECT_TRUE(st.device(0).pressed);
    EXPECT_FALSE(st.device(1).held);
  }
}

TEST(sdl_platform, app_events_drive_the_paused_query) {
  sdl_platform os;
  struct row {
    Uint32 type;
    bool paused;
  };
  const row rows[] = {{SDL_APP_WILLENTERBACKGROUND, true},
                      {SDL_APP_WILLENTERFOREGROUND, false},
                      {SDL_APP_DIDENTERBACKGROUND, true},
                      {SDL_APP_DIDENTERFOREGROUND, false}};
  for (const row& r : rows) {
    SDL_Event e{};
    e.type = r.type;
    os.handle_event(e);
    EXPECT_EQ(os.app_paused(), r.paused) << r.type;
  }
}

TEST(frame_clock, runs_fixed_steps_caps_catch_up_and_resets_after_a_pause) {
  frame_clock c(30, 4);
  EXPECT_EQ(c.advance(10.0), 1) << "the first call runs a frame at once";
  EXPECT_EQ(c.advance(10.0 + 1.0 / 60), 0);
  EXPECT_EQ(c.advance(10.0 + 2.0 / 30 + 1e-9), 2);
  EXPECT_EQ(c.advance(20.0), 4) << "a stall runs at most the catch-up cap";
  EXPECT_EQ(c.advance(20.0 + 1.0 / 30 + 1e-9), 1) << "and drops the rest of the backlog";
  c.reset();
  EXPECT_EQ(c.advance(500.0), 1) << "after a reset the clock does not race";
}

}  // namespace
}  // namespace sc
