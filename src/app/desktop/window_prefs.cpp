#include "app/desktop/window_prefs.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/platform.hpp"

namespace sc {

namespace {

// The same bounds as --window.
constexpr int k_min_w = 160, k_min_h = 100, k_max_side = 16384;

bool usable_size(long long w, long long h) {
  return w >= k_min_w && h >= k_min_h && w <= k_max_side && h <= k_max_side;
}

std::string prefs_path(platform& os) {
  return os.join(os.settings_dir(), k_window_prefs_file);
}

}  // namespace

std::optional<window_prefs> parse_window_prefs(const std::string& line, std::string* note) {
  const auto j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  const auto w = j.find("width"), h = j.find("height"), f = j.find("fullscreen");
  if (w == j.end() || h == j.end() || !w->is_number_integer() || !h->is_number_integer())
    return std::nullopt;
  window_prefs p;
  const auto wv = w->get<long long>(), hv = h->get<long long>();
  if (!usable_size(wv, hv)) return std::nullopt;
  p.width = static_cast<int>(wv);
  p.height = static_cast<int>(hv);
  if (f != j.end()) {
    if (!f->is_boolean()) return std::nullopt;
    p.fullscreen = f->get<bool>();
  }
  if (const auto r = j.find("world_resolution"); r != j.end()) {
    if (r->is_number() && r->get<double>() >= 0.5 && r->get<double>() <= 1)
      p.world_resolution = r->get<double>();
    else if (note != nullptr)
      *note = "world_resolution " + r->dump() +
              " is not a number from 0.5 to 1; the 3D resolution follows the machine";
  }
  return p;
}

std::string format_window_prefs(const window_prefs& p) {
  // A window dragged below the smallest size, or grown past the largest, is remembered at the
  // nearest size the next start accepts instead of one it would refuse.
  const int w = std::clamp(p.width, k_min_w, k_max_side);
  const int h = std::clamp(p.height, k_min_h, k_max_side);
  nlohmann::json j{{"width", w}, {"height", h}, {"fullscreen", p.fullscreen}};
  if (p.world_resolution > 0) j["world_resolution"] = p.world_resolution;
  return j.dump();
}

window_prefs starting_window(const window_request& o, const std::optional<window_prefs>& saved,
                             int max_w, int max_h) {
  window_prefs p = saved.value_or(window_prefs{});
  if (o.size_given) {
    p.width = o.width;
    p.height = o.height;
  } else if (max_w > 0 && max_h > 0 && (p.width > max_w || p.height > max_h)) {
    // A window remembered from a larger display shrinks to fit, keeping its shape.
    const double s = std::min(double(max_w) / p.width, double(max_h) / p.height);
    p.width = std::max(k_min_w, static_cast<int>(p.width * s));
    p.height = std::max(k_min_h, static_cast<int>(p.height * s));
  }
  if (o.fullscreen) p.fullscreen = true;
  if (o.windowed) p.fullscreen = false;
  return p;
}

std::optional<window_prefs> load_window_prefs(platform& os) {
  if (os.settings_dir().empty()) return std::nullopt;
  const std::string path = prefs_path(os);
  if (!os.file_exists(path)) return std::nullopt;
  const auto line = os.read_first_line(path);
  std::string note;
  auto p = line ? parse_window_prefs(*line, &note) : std::nullopt;
  if (!p) os.debug_line("window: ignoring " + path + " (not a window size)");
  if (p && !note.empty()) os.debug_line("window: in " + path + ", " + note);
  return p;
}

bool save_window_prefs(platform& os, const window_prefs& p) {
  if (os.settings_dir().empty()) return false;
  const std::string path = prefs_path(os);
  std::string why;
  if (os.write_file_atomic(path, format_window_prefs(p) + "\n", why)) return true;
  os.debug_line("window: cannot write " + path + " (" + why + ")");
  return false;
}

}  // namespace sc
