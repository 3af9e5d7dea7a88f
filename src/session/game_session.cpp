#include "session/game_session.hpp"

#include "ads/simulated_video.hpp"
#include "classroom/set_link.hpp"
#include "game/settings.hpp"
#include "guide/calendar.hpp"
#include "guide/choices.hpp"
#include "guide/guide_settings.hpp"
#include "guide/save_notice.hpp"
#include "missions/certificate.hpp"
#include "missions/mission_desk.hpp"
#include "platform/headless_platform.hpp"
#include "session/game_screens.hpp"
#include "session/trace_line.hpp"
#include "ui/home.hpp"

namespace sc {

namespace {
constexpr const char* k_saved_files[] = {k_settings_file, k_stars_file, k_guide_file};
}  // namespace

game_session::game_session(platform& os, renderer& gfx, std::optional<std::uint64_t> seed)
    : w(os, input, gfx) {
  w.set_context(&gs);
  w.set_fixed_seed(seed);
  if (!seed) w.randomize();
  add_game_screens(w);
}

game_session::~game_session() {
  if (video_os_ != nullptr) video_os_->use_ads(nullptr);
}

void game_session::start(std::vector<given_choice> given) {
  gs.given_choices = std::move(given);
  w.start(k_rm_first);
}

void game_session::post_async(const event_record& record) {
  w.post_async(record);
}

void game_session::play_videos_in_game(headless_platform& os) {
  if (!video_) video_ = std::make_unique<simulated_video>(w);
  video_os_ = &os;
  os.use_ads(video_.get());
}

bool game_session::back() {
  return activate_home(w);
}

bool game_session::picture_requested() {
  return take_picture_request(w);
}

void game_session::picture_done(const std::string& line) {
  certificate_saved(w, line);
}

bool game_session::on_start_screen() const {
  return w.screen().name == k_rm_start;
}

bool game_session::in_visit() const {
  return w.screen().name == k_rm_solar_system;
}

std::string game_session::trace_line(long frame) const {
  return sc::trace_line(w, gs, frame);
}

std::span<const char* const> game_session::saved_files() {
  return k_saved_files;
}

void game_session::save_again(std::string_view file) {
  if (!w.has_screen()) return;
  if (file == k_settings_file) save_settings(w);
  if (file == k_stars_file) save_stars(w);
  if (file == k_guide_file) save_guide_settings(w);
}

void game_session::save_failed() {
  tell_save_failed(w);
}

bool check_given_setting(const std::string& key, double value, std::string& why) {
  return check_given_choice(key, value, why);
}

std::optional<double> given_day(std::string_view iso_date) {
  const std::optional<civil_date> d = parse_iso_date(iso_date);
  if (!d) return std::nullopt;
  return j2000_day_of(*d);
}

std::string mission_set_link_value(std::string_view set_text) {
  return set_link_value(set_text);
}

}  // namespace sc
