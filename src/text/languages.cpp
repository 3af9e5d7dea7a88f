#include "text/languages.hpp"

#include <cctype>

namespace sc {

namespace {

// Spanish groups thousands with a point and writes a decimal comma; French, Polish and
// Ukrainian group them with a no-break space, so a number never breaks across two lines.
// Arabic is written here with the Western digits and marks that many Arab countries' schools
// use. Chinese is the simplified script of the mainland's schools; espeak-ng reads it only from
// pinyin.
constexpr language k_languages[] = {
    {"en", "English", false, script::latin, ".", ",", "en-gb", {}, true},
    {"es", "Español", false, script::latin, ",", ".", "es", {}, true},
    {"fr", "Français", false, script::latin, ",", "\u00A0", "fr", {}, true},
    {"de", "Deutsch", false, script::latin, ",", ".", "de", {}, true},
    {"it", "Italiano", false, script::latin, ",", ".", "it", {}, true},
    {"pl", "Polski", false, script::latin, ",", "\u00A0", "pl", {}, true},
    {"tr", "Türkçe", false, script::latin, ",", ".", "tr", {}, true},
    {"uk", "Українська", false, script::cyrillic, ",", "\u00A0", "uk", {"script.ttf"}, true},
    {"ar", "العربية", true, script::arabic, ".", ",", "ar", {"script.ttf", "latin.ttf"}, true},
    {"hi", "हिन्दी", false, script::devanagari, ".", ",", "hi", {"script.ttf", "latin.ttf"}, true},
    {"ja", "日本語", false, script::cjk, ".", ",", "ja", {"script.otf", "latin.ttf"}, true},
    {"zh",
     "中文",
     false,
     script::cjk,
     ".",
     ",",
     "cmn-latn-pinyin",
     {"script.otf", "latin.ttf"},
     true},
};

const language* chosen = &k_languages[0];

char lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

std::span<const language> languages() {
  return k_languages;
}
const language& english() {
  return k_languages[0];
}

const language* find_language(std::string_view code) {
  for (const language& l : k_languages) {
    if (l.code.size() != code.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < code.size() && same; ++i)
      same = lower(l.code[i]) == lower(code[i]) || (l.code[i] == '-' && code[i] == '_');
    if (same) return &l;
  }
  return nullptr;
}

const language* language_of_locale(std::string_view locale) {
  // "ll_CC.charset@modifier": the charset and modifier say nothing of the language.
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (const language* whole = find_language(locale)) return whole;
  const std::string_view base = locale.substr(0, locale.find_first_of("-_"));
  if (base.size() < 2 || base.size() > 3) return nullptr;
  return find_language(base);
}

const language& current_language() {
  return *chosen;
}
void set_current_language(const language& l) {
  chosen = &l;
}

}  // namespace sc

namespace sc {

const char* styled_number(const char* english_number, char* out, std::size_t size) {
  if (size == 0) return out;
  const language& l = current_language();
  std::size_t n = 0;
  for (const char* p = english_number; *p != '\0'; ++p) {
    const std::string_view piece = *p == '.'   ? l.decimal
                                   : *p == ',' ? l.group
                                               : std::string_view(p, 1);
    if (n + piece.size() >= size) break;
    for (char c : piece) out[n++] = c;
  }
  out[n] = '\0';
  return out;
}

}  // namespace sc
