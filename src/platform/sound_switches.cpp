// The platform's copy of the player's sound switches and their file.
#include "platform/platform.hpp"
#include "platform/sound_settings.hpp"

namespace sc {

void platform::load_sound_switches() {
  if (sound_loaded_) return;
  // Marked first: a failed read must not be retried, and said again, on every sound.
  sound_loaded_ = true;
  if (settings_dir().empty()) return;
  const std::string path = join(settings_dir(), k_sound_settings_file);
  if (!file_exists(path)) return;
  std::string why;
  sound_ = load_sound_settings(path, why);
  if (!why.empty()) debug_line("sound: " + why);
  if (sound_.master > 0) audible_volume_ = sound_.master;
}

const sound_levels& platform::sound_switches() {
  load_sound_switches();
  return sound_;
}

double platform::audible_volume() {
  load_sound_switches();
  return audible_volume_;
}

void platform::set_sound_switches(const sound_levels& l) {
  load_sound_switches();
  sound_ = l;
  if (l.master > 0) audible_volume_ = l.master;
  apply_sound_switches(l);
  // Without a per-user folder the switches live for the run only, as the other settings do.
  if (settings_dir().empty()) return;
  const std::string path = join(settings_dir(), k_sound_settings_file);
  std::string why;
  // Through the platform, so the browser's copy of the settings folder is refreshed too.
  if (!write_file_atomic(path, sound_settings_text(l), why))
    debug_line("sound: cannot save " + path + ": " + why);
}

}  // namespace sc
