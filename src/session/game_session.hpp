// One running game: the input state, the shared state and the world with the game's screens,
// on a given platform and renderer. The run loops (headless, window, browser) know the game
// only through this: start, run a frame, input for the next one, the picture the game asks
// for and what became of it, back, the app's pause and resume, the saves, and the trace.
// The members below the methods are the game itself, for the session's own code and tests.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input.hpp"
#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "game/save_occasions.hpp"
#include "session/given_settings.hpp"

namespace sc {

class headless_platform;
class platform;
class renderer;
class simulated_video;
struct event_record;

class game_session {
 public:
  game_session(platform& os, renderer& gfx, std::optional<std::uint64_t> seed);
  ~game_session();
  game_session(const game_session&) = delete;
  game_session& operator=(const game_session&) = delete;

  // Enters the first screen (the start-up entity runs now); the settings given on the command
  // line are applied over the files as they are read.
  void start(std::vector<given_choice> given = {});
  // One step of the game; `input` holds what arrived since the last (pointers 0..4, keys, a
  // pad as a pointer), and input.begin_frame() comes before it.
  void run_frame() { w.run_frame(); }
  // A rewarded-video record from an input script, delivered in the next frame.
  void post_async(const event_record& record);
  // On the phone branches a desktop run plays a simulated rewarded video inside the game:
  // `os` (this session's platform) offers it as its video service while the session lives.
  void play_videos_in_game(headless_platform& os);

  // Pause and resume: call after every platform event and before every frame; saves once per
  // change to the background while the start screen is shown.
  void lifecycle_checked() { saves_.check_background(w); }
  // Call after every frame of a real-time run: a start-screen choice is saved the frame it is
  // made (with the helpers on), so a page closed right after keeps it.
  void frame_done() { saves_.check_choices(w); }
  // Call once when the run ends, however it ends: what the player earned is saved.
  void end() { save_occasions::end_of_run(w); }

  // Back (Escape on the desktop): the home button's action where the screen has one; false,
  // and nothing done, elsewhere.
  bool back();
  // The game asks for the picture last shown (the certificate's save button); true once per
  // request. picture_done tells it, in a line for the player, what became of the picture.
  bool picture_requested();
  void picture_done(const std::string& line);

  // For frame pacing: the game's frame rate, and which screen the next step starts on.
  int fps() const { return w.fps(); }
  bool on_start_screen() const;
  bool in_visit() const;

  // One frame as a trace line (a JSON object, without the line end).
  std::string trace_line(long frame) const;

  // The browser: the files the game saves, in the order it saves them again when another tab
  // stored one; save_again saves that file (nothing before the first screen). A store that
  // failed is told to the player with save_failed.
  static std::span<const char* const> saved_files();
  void save_again(std::string_view file);
  void save_failed();

  input_state input;
  game_state gs;
  world w;

 private:
  save_occasions saves_;
  headless_platform* video_os_ = nullptr;
  std::unique_ptr<simulated_video> video_;
};

}  // namespace sc
