// The one lookup every player-facing text goes through: a stable id (the PO entry's msgctxt)
// and the English text as the source. With no catalogue chosen (English) each call gives back
// the English text it was handed, byte for byte.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/plural_rule.hpp"

namespace sc {

class catalogue {
 public:
  // Reads one language's PO text; false (catalogue unchanged, the reason in `error`) when the
  // file or its Plural-Forms header is malformed. Fuzzy and empty translations are left out,
  // so their English shows.
  bool load(std::string_view po_text, std::string& error);
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

  // The translation of id, or `english` when this catalogue has none.
  std::string_view text(std::string_view id, std::string_view english) const;
  // The form for count n: `one` / `other` are English's; a catalogue picks by its own rule.
  std::string_view plural(std::string_view id, std::string_view one, std::string_view other,
                          std::int64_t n) const;
  const plural_rule& rule() const { return rule_; }

 private:
  struct hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<std::string>, hash, std::equal_to<>> entries_;
  plural_rule rule_;
};

// The catalogue the game reads from; English (empty) until one is chosen.
const catalogue& current_catalogue();
void set_current_catalogue(catalogue c);

// A text's id and English source, for tables that name their texts ahead of drawing them; the
// extractor (tools/i18n) reads tx() and tr() calls alike.
struct text_ref {
  std::string_view id, english;
};
constexpr text_ref tx(std::string_view id, std::string_view english) {
  return {id, english};
}

inline std::string_view tr(text_ref t) {
  return current_catalogue().text(t.id, t.english);
}
inline std::string_view tr(std::string_view id, std::string_view english) {
  return current_catalogue().text(id, english);
}
inline std::string_view tr_n(std::string_view id, std::string_view one, std::string_view other,
                             std::int64_t n) {
  return current_catalogue().plural(id, one, other, n);
}

}  // namespace sc

namespace sc {

// A translated form with its %s placeholders filled in order, or by number as %1$s, %2$s when
// a language needs another order; "%%" is one "%". Allocates: for texts made once, not per frame.
std::string fill(std::string_view form, std::initializer_list<std::string_view> values);
// The same into out (always terminated, cut at a whole character when full), for texts made
// every frame; gives out.
const char* fill_into(char* out, std::size_t size, std::string_view form,
                      std::initializer_list<std::string_view> values);

}  // namespace sc
