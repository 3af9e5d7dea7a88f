// What the game asks of the operating system: which branch to take, whether the app is paused,
// messages, sound, the per-user folder and small text files there, and the rewarded-video service.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound_levels.hpp"

namespace sc {

class rewarded_video;

enum class os_branch { windows, android, ios };

class platform {
 public:
  virtual ~platform() = default;

  virtual os_branch os() const = 0;
  virtual bool app_paused() const = 0;

  // One line to the debug console.
  virtual void debug_line(std::string_view line) = 0;
  // A message the player must dismiss before the game goes on.
  virtual void modal_message(std::string_view text) = 0;
  // A message box shown while the game runs on.
  virtual void async_message(std::string_view text) = 0;
  virtual void play_sound(std::string_view name) = 0;
  // The looping score of a screen by asset name; an empty name stops it.
  virtual void play_score(std::string_view name) = 0;
  // Reads a fact or story aloud from its recording, cutting off any reading still going.
  virtual void read_aloud(std::string_view text) = 0;
  virtual void stop_reading() = 0;
  // The text being read has left the screen: a reading not yet begun (still waiting, or on its
  // way from the network) is never heard, one under way goes on to its end.
  virtual void reading_unseen() = 0;
  // The text of the reading asked for last, empty once it was stopped; and whether its words are
  // sounding now (not while they wait to begin, nor once they have ended or without sound).
  virtual std::string_view current_reading() const = 0;
  virtual bool words_sounding() const = 0;
  // The player's sound switches, read from the sound settings file in the settings folder on
  // first use; setting them applies them at once and saves the file (a failed save says so in
  // one console line and keeps them for the run).
  const sound_levels& sound_switches();
  void set_sound_switches(const sound_levels& l);
  // The last volume above silence, where switching the sound back on returns to.
  double audible_volume();
  // Whether the chosen language has a voice to read in; without one nothing is read aloud
  // (the page still announces the text to a screen reader).
  void set_voice(bool has) { voice_ = has; }
  bool has_voice() const { return voice_; }

  // The folder holding the settings file, with a trailing separator; empty when there is no
  // per-user folder, and then the settings live in memory only.
  virtual std::string settings_dir() const = 0;
  // Joins a folder and a file name with the platform's separator.
  virtual std::string join(std::string_view dir, std::string_view name) const;

  // Small text files. Reading gives the first line (without its line end), or nullopt when
  // the file does not exist, is not a regular file of a sane size, or cannot be read.
  virtual bool file_exists(const std::string& path) const;
  // Whether anything stands at the path: a file, a folder, a FIFO, a device, a link (even a
  // dangling one). A loader that finds something it cannot read then says so.
  bool path_taken(const std::string& path) const;
  virtual std::optional<std::string> read_first_line(const std::string& path) const;
  // Replaces the file's content atomically; false (the old file untouched, the system's reason
  // in `why`) on failure.
  virtual bool write_file_atomic(const std::string& path, std::string_view content,
                                 std::string& why);

  virtual rewarded_video& ads() = 0;
  // The system asks apps for less motion (a browser's prefers-reduced-motion): the game's own
  // choice starts from it until the child makes one.
  virtual bool asks_less_motion() const { return false; }
  // The control the keyboard's focus has moved to, by name, for a screen reader (the browser
  // gives it to the page); empty once the focus is hidden.
  virtual void name_focus(std::string_view) {}

  // Where the game's content (images, fonts, texts, sounds) lives, with a trailing separator.
  const std::string& content_dir() const { return content_dir_; }
  void set_content_dir(std::string dir) { content_dir_ = std::move(dir); }
  // A mission set handed to this run as a link ("...#set=..."), unread; empty for none.
  const std::string& class_link() const { return class_link_; }
  void set_class_link(std::string link) { class_link_ = std::move(link); }

  // Today, in days from 2000 January 1.5 UTC (J2000): the clock's moment, or the day fixed for
  // the run (--date), so that a replay sees the same sky.
  double today_j2000() const;
  void fix_date(std::optional<double> j2000_day) { fixed_day_ = j2000_day; }
  // The language asked for on this run (--lang, the page's parameter), empty for none; and the
  // system's preferred languages (the OS locale, the browser's languages), best first.
  const std::string& language_request() const { return language_request_; }
  const std::vector<std::string>& system_languages() const { return system_languages_; }
  void set_languages(std::string request, std::vector<std::string> system) {
    language_request_ = std::move(request);
    system_languages_ = std::move(system);
  }
  // The language the game speaks, for speech made while it runs (a teacher's missions) and for
  // the page's screen reader: its BCP 47 code ("es") and espeak-ng's voice for it, empty when
  // it has none a listener can follow.
  const std::string& speech_language() const { return speech_language_; }
  const std::string& speech_voice() const { return speech_voice_; }
  void set_speech_language(std::string code, std::string voice) {
    speech_language_ = std::move(code);
    speech_voice_ = std::move(voice);
  }

 protected:
  // A platform that makes sound hears of every change of the switches here.
  virtual void apply_sound_switches(const sound_levels&) {}

 private:
  void load_sound_switches();

  std::string content_dir_ = "./content/";
  std::optional<double> fixed_day_;
  std::string class_link_;
  std::string language_request_;
  std::vector<std::string> system_languages_;
  std::string speech_language_ = "en-GB";
  std::string speech_voice_ = "en-gb";
  sound_levels sound_;
  double audible_volume_ = sound_levels{}.master;
  bool sound_loaded_ = false;
  bool voice_ = true;
};

// The advertising service: start, readiness of a placement, show; events come back through
// the world's asynchronous events.
class rewarded_video {
 public:
  virtual ~rewarded_video() = default;
  virtual void start(std::string_view game_id, bool test_mode) = 0;
  virtual bool is_ready(std::string_view placement) = 0;
  virtual void show(std::string_view placement) = 0;
};

}  // namespace sc
