#include "session/throwaway_visit.hpp"

#include <chrono>
#include <filesystem>

#include "anim/ctrl_tween.hpp"
#include "game/assets.hpp"
#include "platform/headless_platform.hpp"
#include "session/game_session.hpp"
#include "text/languages.hpp"

namespace sc {

// A world's tween controller is the process's live one: the game and the throwaway one each
// keep their own, swapped in for the other's frames.
template <class Work>
void throwaway_visit::with_own_tweens(Work work) {
  Ctrl_tween* game = Ctrl_tween::make_live(tweens_);
  work();
  tweens_ = Ctrl_tween::make_live(game);
}

throwaway_visit::throwaway_visit(renderer& gfx, const std::string& content_dir)
    : os_(std::make_unique<headless_platform>()) {
  std::error_code ec;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path(ec) /
      ("solar-cockpit-rehearsal-" +
       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(dir, ec);
  dir_ = dir.string();
  os_->set_settings_dir(dir_ + "/");
  os_->set_content_dir(content_dir);
  os_->console = [](std::string_view) {};
  os_->keep_history = false;
  os_->video().keep_history = false;
  os_->video().ready = true;
  with_own_tweens([&] { session_ = std::make_unique<game_session>(*os_, gfx, 1); });
}

throwaway_visit::~throwaway_visit() {
  with_own_tweens([&] { session_.reset(); });
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void throwaway_visit::start() {
  // The game's own language as it is now (the window may make the visit before the game has
  // chosen): the visit's start-up chooses it as the game's did, instead of turning the whole
  // process back to English, and draws the glyphs the player will see.
  os_->set_languages(std::string(current_language().code), {});
  with_own_tweens([&] { session_->start(); });
}

void throwaway_visit::run_frame() {
  with_own_tweens([&] { session_->run_frame(); });
}

std::span<const sprite_info* const> throwaway_visit::images() {
  return assets::image_sprites();
}

const font_info& throwaway_visit::font() {
  return assets::fnt_courier_24;
}

}  // namespace sc
