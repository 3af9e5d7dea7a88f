// The window the player left behind: its size in a window and whether it was fullscreen, kept
// in "window.json" beside the game's settings so the game's own settings file stays as it is.
#pragma once

#include <optional>
#include <string>

namespace sc {

class platform;

inline constexpr const char* k_window_prefs_file = "window.json";

struct window_prefs {
  int width = 1280, height = 800;  // in points, as SDL sizes windows
  bool fullscreen = false;
  // The 3D world's share of the window's resolution, fixed (0.5 to 1) for a player who prefers
  // it so; 0 lets it follow the machine. Kept as "world_resolution" when set.
  double world_resolution = 0;
  bool operator==(const window_prefs&) const = default;
};

// One JSON object on one line; nullopt for anything but sizes the command line would accept.
// A world_resolution that is not a number from 0.5 to 1 costs only itself (the 3D resolution
// then follows the machine), with the reason in `note` when one is given.
// Formatting keeps the size within those bounds, so what is written always loads again.
std::optional<window_prefs> parse_window_prefs(const std::string& line,
                                               std::string* note = nullptr);
std::string format_window_prefs(const window_prefs& p);

// What the command line asks of the window.
struct window_request {
  bool size_given = false;
  int width = 1280, height = 800;
  bool fullscreen = false, windowed = false;
};

// What the window opens with: the command line first, then the remembered window, then the
// defaults. The size is kept within max_w x max_h (the usable desktop) when those are > 0.
window_prefs starting_window(const window_request& o, const std::optional<window_prefs>& saved,
                             int max_w, int max_h);

// Reading logs one line for a file that exists but cannot be used; writing replaces the file
// atomically and logs one line when that fails.
std::optional<window_prefs> load_window_prefs(platform& os);
bool save_window_prefs(platform& os, const window_prefs& p);

}  // namespace sc
