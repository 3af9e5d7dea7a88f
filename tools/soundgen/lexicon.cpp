#include "lexicon.hpp"

#include <cctype>
#include <fstream>

namespace sc::soundgen {

namespace {

bool word_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || (c & 0x80) != 0;
}

std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return std::string(s);
}

// Whole-word spans of `text`: runs of letters and digits (and the bytes of UTF-8 letters).
template <class F>
void each_word(std::string_view text, F&& f) {
  for (std::size_t i = 0; i < text.size();) {
    if (!word_char(text[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && word_char(text[j])) ++j;
    f(i, j);
    i = j;
  }
}

// Whether an entry's written form starts here ("YOOR" of "YOOR-uh-nus" is the lexicon's).
bool lexicon_word_at(const lexicon& lex, std::string_view rest) {
  for (const lexicon_entry& e : lex.entries)
    if (rest.starts_with(e.written)) return true;
  return false;
}

// "US" and "IT" in the UFO story are spelled out letter by letter unless they are lower case;
// a single capital (a name's initial, "H.E.A.L.") is left alone, as are the lexicon's words.
std::string capitals_as_words(const lexicon& lex, std::string_view text) {
  std::string out(text);
  each_word(text, [&](std::size_t a, std::size_t b) {
    if (b - a < 2 || lexicon_word_at(lex, text.substr(a))) return;
    bool caps = true;
    for (std::size_t k = a; k < b; ++k)
      caps = caps && std::isupper(static_cast<unsigned char>(text[k])) != 0;
    if (!caps) return;
    for (std::size_t k = a; k < b; ++k)
      out[k] = char(std::tolower(static_cast<unsigned char>(out[k])));
  });
  return out;
}

std::string replace_words(const lexicon& lex, std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const bool starts_word = i == 0 || !word_char(text[i - 1]);
    const lexicon_entry* hit = nullptr;
    if (starts_word)
      for (const lexicon_entry& e : lex.entries) {
        const std::size_t end = i + e.written.size();
        if (text.substr(i, e.written.size()) == e.written &&
            (end == text.size() || !word_char(text[end])) &&
            (hit == nullptr || e.written.size() > hit->written.size()))
          hit = &e;
      }
    if (hit != nullptr) {
      out += hit->spoken;
      i += hit->written.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

// 1781 -> "17 81", 1600 -> "16 hundred", 1905 -> "19 oh 5": said as years, not as "one
// thousand seven hundred and eighty-one". Numbers inside figures ("1,700", "1.5") are not years.
std::string years(std::string_view text) {
  std::string out;
  std::size_t last = 0;
  each_word(text, [&](std::size_t a, std::size_t b) {
    const std::string_view w = text.substr(a, b - a);
    if (w.size() != 4 || w[0] != '1' || w[1] == '0') return;
    for (char c : w)
      if (std::isdigit(static_cast<unsigned char>(c)) == 0) return;
    const bool in_figure = (a > 0 && (text[a - 1] == ',' || text[a - 1] == '.') && a > 1 &&
                            std::isdigit(static_cast<unsigned char>(text[a - 2])) != 0) ||
                           (b + 1 < text.size() && (text[b] == ',' || text[b] == '.') &&
                            std::isdigit(static_cast<unsigned char>(text[b + 1])) != 0);
    if (in_figure) return;
    out.append(text.substr(last, a - last));
    out.append(w.substr(0, 2));
    if (w.substr(2) == "00")
      out += " hundred";
    else if (w[2] == '0')
      out += std::string(" oh ") + w[3];
    else
      out += std::string(" ") + std::string(w.substr(2));
    last = b;
  });
  out.append(text.substr(last));
  return out;
}

}  // namespace

bool load_lexicon(const std::string& path, lexicon& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the lexicon";
    return false;
  }
  lexicon lex;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    const std::string t = trimmed(line);
    if (t.empty() || t[0] == '#') continue;
    const std::size_t a = t.find('|'), b = a == std::string::npos ? a : t.find('|', a + 1);
    if (b == std::string::npos || t.find('|', b + 1) != std::string::npos) {
      error = "line " + std::to_string(n) + ": not \"written | spoken | phonemes\"";
      return false;
    }
    lexicon_entry e{trimmed(std::string_view(t).substr(0, a)),
                    trimmed(std::string_view(t).substr(a + 1, b - a - 1)),
                    trimmed(std::string_view(t).substr(b + 1))};
    if (e.written.empty() || e.spoken.empty() || e.phonemes.empty()) {
      error = "line " + std::to_string(n) + ": an empty part";
      return false;
    }
    lex.entries.push_back(std::move(e));
  }
  out = std::move(lex);
  return true;
}

std::string apply_lexicon(const lexicon& lex, std::string_view text) {
  return years(replace_words(lex, capitals_as_words(lex, text)));
}

std::string apply_words(const lexicon& lex, std::string_view text) {
  return replace_words(lex, capitals_as_words(lex, text));
}

}  // namespace sc::soundgen
