// Key/value maps of numbers with a one-line text form that reads back bit-identical doubles.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

class value_map {
 public:
  void add(const std::string& key, double v);
  std::optional<double> find(const std::string& key) const;
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  const std::vector<std::pair<std::string, double>>& entries() const { return entries_; }

  // One line, no line end; entries in insertion order.
  std::string to_text() const;
  // An unparsable text gives an empty map. Non-number values are skipped.
  static value_map from_text(std::string_view text);

 private:
  std::vector<std::pair<std::string, double>> entries_;
};

// The value under key; a missing key is first added with the default, which is then returned.
double map_default_value(value_map& map, const std::string& key, double fallback);

}  // namespace sc
