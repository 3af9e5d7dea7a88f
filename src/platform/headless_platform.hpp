// A platform without a window: messages go to standard output, the app is never paused unless
// a script says so, and the rewarded-video service is driven by scripted events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace sc {

// Rewarded video whose readiness and events come from outside (scripts, tests).
class scripted_video : public rewarded_video {
 public:
  void start(std::string_view game_id, bool test_mode) override;
  bool is_ready(std::string_view placement) override;
  void show(std::string_view placement) override;

  bool ready = false;
  int starts = 0;
  std::string started_id;
  bool started_test_mode = false;
  bool keep_history = true;
  std::vector<std::string> shown;
};

class headless_platform : public platform {
 public:
  os_branch os() const override { return os_; }
  bool app_paused() const override { return paused_; }
  void debug_line(std::string_view line) override;
  void modal_message(std::string_view text) override;
  void async_message(std::string_view text) override;
  void play_sound(std::string_view name) override;
  // Recorded as "score NAME", "read readings/HASH.ogg", "stop reading" and "reading unseen"
  // among the sounds.
  void play_score(std::string_view name) override;
  void read_aloud(std::string_view text) override;
  void stop_reading() override;
  void reading_unseen() override;
  std::string_view current_reading() const override { return reading_; }
  // Without sound nothing is heard; a test sets words_now to stand for words playing.
  bool words_sounding() const override { return words_now; }
  // A test stands for a system that asks for less motion.
  bool asks_less_motion() const override { return less_motion_asked; }
  bool less_motion_asked = false;
  void name_focus(std::string_view name) override {
    if (keep_history) focus_names.emplace_back(name);
  }
  std::vector<std::string> focus_names;  // every name the focus was given, for tests
  std::string settings_dir() const override { return dir_; }
  rewarded_video& ads() override { return ads_ != nullptr ? *ads_ : video_; }
  // Replaces the scripted service (the simulated one of windowed phone runs).
  void use_ads(rewarded_video* service) { ads_ = service; }

  void set_os(os_branch b) { os_ = b; }
  virtual void set_paused(bool p) { paused_ = p; }
  void set_settings_dir(std::string d) { dir_ = std::move(d); }
  scripted_video& video() { return video_; }
  // Where console lines go; standard output unless replaced (tests collect them).
  std::function<void(std::string_view)> console;
  // What the game asked for, kept for tests while keep_history is set; real runs turn it off
  // so an hour of play does not pile up every shot and message.
  bool keep_history = true;
  bool words_now = false;
  std::vector<std::string> sounds;
  std::vector<std::string> modals;
  std::vector<std::string> async_messages;

 private:
  os_branch os_ = os_branch::windows;
  std::string reading_;
  bool paused_ = false;
  std::string dir_ = "./";
  scripted_video video_;
  rewarded_video* ads_ = nullptr;
};

}  // namespace sc
