// A game played for nobody: its own platform, settings folder, world and tween controller,
// drawn through a renderer the caller lends. The window and browser play a visit in it at
// start-up, so that everything a real visit draws has been drawn once before the player's.
#pragma once

#include <memory>
#include <span>
#include <string>

namespace sc {

class game_session;
class headless_platform;
class renderer;
class Ctrl_tween;
struct font_info;
struct sprite_info;

class throwaway_visit {
 public:
  throwaway_visit(renderer& gfx, const std::string& content_dir);
  ~throwaway_visit();
  throwaway_visit(const throwaway_visit&) = delete;
  throwaway_visit& operator=(const throwaway_visit&) = delete;

  // Its input goes in through these, as a real game's would.
  game_session& session() { return *session_; }
  headless_platform& os() { return *os_; }
  // Enters the first screen, then one step at a time. Only meanwhile are its tweens the
  // process's live ones; the game's are put back after.
  void start();
  void run_frame();

  // Everything the game draws besides what a visit's draws reach: every image, and the font.
  static std::span<const sprite_info* const> images();
  static const font_info& font();

 private:
  template <class Work>
  void with_own_tweens(Work work);
  std::string dir_;
  std::unique_ptr<headless_platform> os_;
  std::unique_ptr<game_session> session_;
  Ctrl_tween* tweens_ = nullptr;
};

}  // namespace sc
