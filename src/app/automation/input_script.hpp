// Input scripts: one event a line, "FRAME EVENT ARGS", '#' starts a comment. They drive
// headless runs, replays and regression tests through the same path as real input.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event_record.hpp"
#include "engine/input.hpp"

namespace sc {

enum class script_op {
  key_down,
  key_up,
  pointer_down,
  pointer_move,
  pointer_up,
  app_pause,
  app_resume,
  ad_ready,
  ad_event
};

struct script_event {
  long frame = 0;
  script_op op = script_op::key_down;
  key k = key::up;
  int device = 0;
  double x = 0, y = 0;
  bool flag = false;
  event_record record;
};

struct input_script {
  // A script line longer than this is refused (a binary or runaway file, not a script).
  static constexpr std::size_t k_max_line = 4096;
  // Larger script files are refused before they are read: hours of input fit many times over.
  static constexpr std::size_t k_max_bytes = 64u << 20;

  std::vector<script_event> events;  // sorted by frame, file order kept within a frame

  // The whole text; on error nullopt and "LINE: what is wrong" in error.
  static std::optional<input_script> parse(std::string_view text, std::string& error);
};

class game_session;
class headless_platform;

// Applies a scripted event to the game as real input would reach it. Pause, readiness and
// service events need the headless platform; on another platform they are ignored.
void apply_script_event(game_session& s, const script_event& ev, headless_platform* scripted);

}  // namespace sc
