#include "platform/sound_settings.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/file_io.hpp"

namespace sc {

namespace {
constexpr std::size_t k_file_limit = 4096;
}  // namespace

sound_levels parse_sound_settings(std::string_view text, std::string& why) {
  sound_levels l;
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    why = "not a JSON object";
    return l;
  }
  if (auto it = j.find("master"); it != j.end() && it->is_number()) {
    const double m = it->get<double>();
    if (std::isfinite(m)) l.master = std::clamp(m, 0.0, 1.0);
  }
  for (auto [key, flag] : {std::pair{"effects", &l.effects}, std::pair{"score", &l.score},
                           std::pair{"reading", &l.reading}})
    if (auto it = j.find(key); it != j.end() && it->is_boolean()) *flag = it->get<bool>();
  return l;
}

std::string sound_settings_text(const sound_levels& l) {
  nlohmann::json j = {
      {"master", l.master}, {"effects", l.effects}, {"score", l.score}, {"reading", l.reading}};
  return j.dump() + "\n";
}

sound_levels load_sound_settings(const std::string& path, std::string& why) {
  std::string text, reason;
  if (!read_regular_file(path, k_file_limit, text, reason)) {
    why = path + ": " + reason + "; sound uses its defaults";
    return {};
  }
  std::string bad;
  const sound_levels l = parse_sound_settings(text, bad);
  if (!bad.empty()) why = path + ": " + bad + "; sound uses its defaults";
  return l;
}

bool save_sound_settings(const std::string& path, const sound_levels& l, std::string& why) {
  return replace_file_atomically(path, sound_settings_text(l), why);
}

}  // namespace sc
