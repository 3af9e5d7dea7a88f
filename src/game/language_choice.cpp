#include "game/language_choice.hpp"

#include "engine/world.hpp"
#include "game/settings.hpp"
#include "platform/file_io.hpp"
#include "platform/platform.hpp"
#include "render/shaping/shaper.hpp"
#include "text/catalogue.hpp"
#include "text/languages.hpp"
#include "text/string_helpers.hpp"

namespace sc {

namespace {

// The largest catalogue (facts and missions included) is a few hundred kilobytes.
constexpr std::size_t k_catalogue_limit = 4u << 20;

// The game's one font is drawn at 24 pixels; the shaped fonts take its size.
constexpr int k_game_font_pixels = 24;

const language* system_language(const platform& os) {
  for (const std::string& l : os.system_languages())
    if (const language* ours = language_of_locale(l)) return ours;
  return nullptr;
}

// The shaper's fonts for l, or none (Courier Prime draws l as it draws English).
bool load_fonts(world& w, const language& l, std::string& why) {
  if (l.fonts[0].empty()) {
    text_shaper().clear();
    return true;
  }
  std::vector<std::string> paths;
  for (std::string_view f : l.fonts)
    if (!f.empty())
      paths.push_back(w.os().content_dir() + "fonts/" + std::string(l.code) + "/" + std::string(f));
  return text_shaper().load(paths, k_game_font_pixels, l.right_to_left, why);
}

}  // namespace

bool load_language(world& w, const language& l) {
  // Already spoken: a second world in the process (the window's throwaway visit) asks for the
  // game's language and must neither read it again nor reset the shaper under the game.
  if (&l != &english() && &l == &current_language() && !current_catalogue().empty()) {
    w.os().set_speech_language(std::string(l.code), std::string(l.voice));
    return true;
  }
  if (&l == &english()) {
    set_current_catalogue(catalogue{});
    set_current_language(l);
    text_shaper().clear();
    w.os().set_speech_language("en-GB", std::string(l.voice));
    w.os().set_voice(l.readings);
    return true;
  }
  const std::string path = w.os().content_dir() + "po/" + std::string(l.code) + ".po";
  std::string text, why;
  catalogue c;
  if (!read_regular_file(path, k_catalogue_limit, text, why) || !c.load(text, why) ||
      !load_fonts(w, l, why)) {
    w.os().debug_line("language: cannot read " + path + " (" + why + "), speaking English");
    set_current_catalogue(catalogue{});
    set_current_language(english());
    text_shaper().clear();
    w.os().set_speech_language("en-GB", std::string(english().voice));
    w.os().set_voice(english().readings);
    return false;
  }
  set_current_catalogue(std::move(c));
  set_current_language(l);
  w.os().set_speech_language(std::string(l.code), std::string(l.voice));
  w.os().set_voice(l.readings);
  return true;
}

void choose_language(world& w) {
  platform& os = w.os();
  const language* chosen = nullptr;
  if (const std::string& asked = os.language_request(); !asked.empty()) {
    chosen = find_language(asked);
    if (chosen == nullptr)
      os.debug_line("language: " + asked + " is not one of the game's languages");
  }
  if (chosen == nullptr && !os.settings_dir().empty()) {
    const std::string path = os.join(os.settings_dir(), k_language_file);
    if (os.file_exists(path)) {
      const std::optional<std::string> kept = os.read_first_line(path);
      chosen = kept ? find_language(trimmed(*kept)) : nullptr;
      if (chosen == nullptr)
        os.debug_line("language: " + path +
                      " names no language of the game; using the system's language");
    }
  }
  if (chosen == nullptr) chosen = system_language(os);
  load_language(w, chosen != nullptr ? *chosen : english());
}

void switch_language(world& w, const language& l) {
  load_language(w, l);
  static bool failing = false;
  write_settings_file(w, k_language_file, std::string(current_language().code) + "\n", "language",
                      failing);
}

}  // namespace sc
