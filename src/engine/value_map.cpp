#include "engine/value_map.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace sc {

void value_map::add(const std::string& key, double v) {
  for (auto& e : entries_) {
    if (e.first == key) {
      e.second = v;
      return;
    }
  }
  entries_.emplace_back(key, v);
}

std::optional<double> value_map::find(const std::string& key) const {
  for (const auto& e : entries_)
    if (e.first == key) return e.second;
  return std::nullopt;
}

std::string value_map::to_text() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& e : entries_) j[e.first] = e.second;
  // A key that is not UTF-8 would make the writer throw in the middle of a save; it is written
  // with the bad bytes replaced instead (the game's own files never hold such a key).
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The JSON reader refuses a whole text for one number too large for a real (1e999). Such a
// number stands for no value at all, so it becomes null: its key is skipped like any key
// without a number, and every other key still loads.
std::string without_overflowing_numbers(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t start = i++;
      while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      i = std::min(i + 1, text.size());
      out.append(text.substr(start, i - start));
      continue;
    }
    if (c != '-' && !is_digit(c)) {
      out += c;
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    while (j < text.size() && (is_digit(text[j]) || text[j] == '.' || text[j] == 'e' ||
                               text[j] == 'E' || text[j] == '+' || text[j] == '-'))
      ++j;
    const std::string token(text.substr(i, j - i));
    const double v = std::strtod(token.c_str(), nullptr);
    out += std::isinf(v) ? std::string("null") : token;
    i = j;
  }
  return out;
}

}  // namespace

value_map value_map::from_text(std::string_view text) {
  value_map m;
  const std::string safe = without_overflowing_numbers(text);
  auto j = nlohmann::ordered_json::parse(safe.begin(), safe.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return m;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.value().is_number()) m.add(it.key(), it.value().get<double>());
  return m;
}

double map_default_value(value_map& map, const std::string& key, double fallback) {
  if (auto v = map.find(key)) return *v;
  map.add(key, fallback);
  return fallback;
}

}  // namespace sc
