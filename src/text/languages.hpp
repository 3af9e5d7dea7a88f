// The languages the game speaks: each one's code, its own name in its own script, its writing
// direction, the script its fonts must cover, its number style and its read-aloud voice.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace sc {

enum class script { latin, cyrillic, arabic, devanagari, cjk };

struct language {
  std::string_view code;      // BCP 47, as the catalogue's file name: "es", "pt-BR"
  std::string_view own_name;  // "Español", "العربية"
  bool right_to_left = false;
  script writing = script::latin;
  std::string_view decimal = ".";  // 3.5
  std::string_view group = ",";    // 5,500
  std::string_view voice;          // espeak-ng's voice, empty for none a listener can follow
  // The shaped text's fonts in content/fonts/CODE/, the script's own first; none for the
  // languages Courier Prime draws.
  std::array<std::string_view, 2> fonts{};
  // Whether its texts have readings made with that voice; without them the settings card
  // says there is no voice and nothing is read aloud.
  bool readings = false;
};

// English first, then the others in the settings card's order.
std::span<const language> languages();
const language& english();
// Null for a code that is not one of ours.
const language* find_language(std::string_view code);
// The language of a system locale or a browser's language tag ("es_ES.UTF-8", "ar-EG",
// "pt_BR", "zh-Hans-CN"), or null when it is none of ours ("C", "POSIX", "en_US", "").
const language* language_of_locale(std::string_view locale);

// The language chosen for this run; English until one is chosen.
const language& current_language();
void set_current_language(const language& l);

}  // namespace sc

namespace sc {

// A number written the English way ("5,500", "3.5") rewritten with the current language's
// marks into out (always terminated); gives out.
const char* styled_number(const char* english_number, char* out, std::size_t size);

}  // namespace sc
