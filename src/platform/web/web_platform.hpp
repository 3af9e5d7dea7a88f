// The browser's platform: SDL's, with the settings folder kept in the browser's IndexedDB and
// the readings fetched from beside the page when their text is shown.
// Files live in memory while the page runs; every saved file is copied to IndexedDB at once,
// so a reload or a closed tab finds the player's choices again.
#pragma once

#include "platform/sdl/sdl_platform.hpp"

namespace sc {

class web_platform : public sdl_platform {
 public:
  // The folder the page mounts on IndexedDB and reads back before the game starts.
  static constexpr const char* k_settings_dir = "/settings/";

  // The page has one game; the page's script reaches it through this one.
  web_platform();
  ~web_platform() override;
  web_platform(const web_platform&) = delete;
  web_platform& operator=(const web_platform&) = delete;

  bool write_file_atomic(const std::string& path, std::string_view content,
                         std::string& why) override;
  void read_aloud(std::string_view text) override;
  void stop_reading() override;
  bool asks_less_motion() const override;
  void name_focus(std::string_view name) override;
  // True once after the browser's storage refused a copy of a saved file (once per run of
  // failures): the game then tells the player.
  bool take_store_failure();
  // True once after another tab of the game stored the named file of the settings folder (it
  // is then in this tab's folder too): the game saves it again, combined with what it holds.
  bool take_stored_elsewhere(const char* name);
  // While on, a write whose content the file already holds is skipped: the saves answering
  // another tab's end there instead of answering each other.
  void set_skip_unchanged(bool on) { skip_unchanged_ = on; }
  // Hidden pages and pages being left count as the app going to the background.
  void set_page_hidden(bool hidden) { set_paused(hidden); }

 private:
  bool skip_unchanged_ = false;
};

}  // namespace sc
