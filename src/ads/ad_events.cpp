#include "ads/ad_events.hpp"

#include <nlohmann/json.hpp>

#include "engine/event_record.hpp"
#include "engine/world.hpp"
#include "game/game_state.hpp"
#include "game/settings.hpp"
#include "platform/file_io.hpp"
#include "platform/platform.hpp"

namespace sc {

namespace {

// The configuration holds two identifiers and two switches.
constexpr std::size_t k_ad_config_limit = 64 * 1024;

bool all_digits(const std::string& s, std::size_t n) {
  if (s.size() != n) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

ad_config load_ad_config(world& w) {
  ad_config cfg;
  const std::string path = w.os().content_dir() + "config/ads.json";
  std::string text, why;
  if (!read_regular_file(path, k_ad_config_limit, text, why)) {
    w.os().debug_line("ads: cannot read " + path + " (" + why + ")");
    return cfg;
  }
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    w.os().debug_line("ads: ignoring unreadable " + path);
    return cfg;
  }
  // Identifiers keep the service's shapes: 7 digits on Android, 9 on iOS.
  if (auto it = j.find("android_game_id"); it != j.end() && it->is_string()) {
    if (all_digits(*it, 7)) {
      cfg.android_game_id = *it;
    } else {
      w.os().debug_line("ads: android_game_id must be 7 digits");
    }
  }
  if (auto it = j.find("ios_game_id"); it != j.end() && it->is_string()) {
    if (all_digits(*it, 9)) {
      cfg.ios_game_id = *it;
    } else {
      w.os().debug_line("ads: ios_game_id must be 9 digits");
    }
  }
  return cfg;
}

void start_ad_service(world& w) {
  const ad_config cfg = load_ad_config(w);
  const os_branch b = w.os().os();
  if (b == os_branch::windows) return;
  const std::string& id = b == os_branch::android ? cfg.android_game_id : cfg.ios_game_id;
  if (id.empty()) {
    w.os().debug_line("ads: no game identifier for this platform; the service is not started");
    return;
  }
  w.os().ads().start(id, b == os_branch::android ? cfg.android_test_mode : cfg.ios_test_mode);
}

void handle_ad_event(world& w, const event_record& ev) {
  const auto type = ev.number("type");
  if (!type) return;
  if (*type == k_event_error) {
    w.os().modal_message("Did Error [" + ev.text("error").value_or("") + "] " +
                         ev.text("message").value_or(""));
  } else if (*type == k_event_finish) {
    // Written at once: a phone may kill the backgrounded app before any other save, and the
    // player paid for this unlock with their time.
    if (ev.number("finishState") == k_finish_rewarded) {
      state(w).enable_ufos = 1;
      save_settings(w);
    }
  }
}

}  // namespace sc
