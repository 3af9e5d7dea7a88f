#include "combat/facts/fun_fact_catalogue.hpp"

#include <algorithm>

#include "platform/file_io.hpp"
#include "text/catalogue.hpp"
#include "text/string_helpers.hpp"

namespace sc {

namespace {

constexpr std::string_view k_crlf = "\r\n";

// Builds the entries line by line; the first fault ends the parse with its line number.
class catalogue_parser {
 public:
  bool run(std::string_view text, std::map<std::string, std::string, std::less<>>& out) {
    std::size_t line_no = 0;
    while (!text.empty()) {
      const std::size_t nl = text.find('\n');
      std::string_view line = text.substr(0, nl);
      text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ++line_no;
      if (!take_line(line, line_no, out)) return false;
    }
    if (in_block_) return fail(block_line_, "a fact opened with '{' is not closed");
    if (!close_entry(out)) return false;
    if (out.empty()) {
      error_ = "no entries";
      return false;
    }
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  bool take_line(std::string_view line, std::size_t line_no,
                 std::map<std::string, std::string, std::less<>>& out) {
    if (in_block_) {
      if (line == "}") {
        if (block_.find_first_not_of(k_crlf) == std::string::npos) {
          return fail(block_line_, "empty fact");
        }
        in_block_ = false;
        add_fact(block_);
        return true;
      }
      if (has_block_line_) block_ += k_crlf;
      block_ += line;
      has_block_line_ = true;
      return check_bar(line, line_no);
    }
    if (line.empty() || line.front() == '#') return true;
    if (line.front() == '@') {
      if (!close_entry(out)) return false;
      key_ = std::string(line.substr(1));
      if (key_.empty()) return fail(line_no, "empty key");
      if (out.count(key_) != 0) return fail(line_no, "key \"" + key_ + "\" given twice");
      in_entry_ = true;
      entry_line_ = line_no;
      entry_ = std::string(k_crlf) + "|";
      facts_ = 0;
      return true;
    }
    if (line == "}") return fail(line_no, "'}' without '{'");
    if (!in_entry_) return fail(line_no, "fact before the first @key line");
    if (line == "{") {
      in_block_ = true;
      block_line_ = line_no;
      block_.clear();
      has_block_line_ = false;
      return true;
    }
    if (!check_bar(line, line_no)) return false;
    add_fact(line);
    return true;
  }

  bool check_bar(std::string_view line, std::size_t line_no) {
    return line.find('|') == std::string_view::npos || fail(line_no, "'|' inside a fact");
  }

  void add_fact(std::string_view fact) {
    entry_ += fact;
    entry_ += k_crlf;
    entry_ += '|';
    ++facts_;
  }

  bool close_entry(std::map<std::string, std::string, std::less<>>& out) {
    if (!in_entry_) return true;
    if (facts_ == 0) return fail(entry_line_, "entry \"" + key_ + "\" has no facts");
    out.emplace(key_, std::move(entry_));
    in_entry_ = false;
    return true;
  }

  bool fail(std::size_t line_no, const std::string& why) {
    error_ = "line " + std::to_string(line_no) + ": " + why;
    return false;
  }

  std::string error_, key_, entry_, block_;
  bool in_entry_ = false, in_block_ = false, has_block_line_ = false;
  std::size_t entry_line_ = 0, block_line_ = 0, facts_ = 0;
};

}  // namespace

bool fun_fact_catalogue::parse(std::string_view text, std::string& error) {
  entries_.clear();
  std::map<std::string, std::string, std::less<>> parsed;
  catalogue_parser parser;
  if (!parser.run(text, parsed)) {
    error = parser.error();
    return false;
  }
  entries_ = std::move(parsed);
  return true;
}

void fun_fact_catalogue::translate(const catalogue& c) {
  if (c.empty()) return;
  constexpr std::string_view k_bar = "\r\n|";
  for (auto& [key, entry] : entries_) {
    std::string out(k_bar);
    std::size_t at = k_bar.size();
    for (int n = 1; at < entry.size(); ++n) {
      std::size_t end = entry.find(k_bar, at);
      if (end == std::string::npos) end = entry.size();
      const std::string_view fact(entry.data() + at, end - at);
      out += c.text("fact." + key + "." + std::to_string(n), fact);
      out += k_bar;
      at = end + k_bar.size();
    }
    entry = std::move(out);
  }
}

bool fun_fact_catalogue::load(const std::string& path, std::string& error) {
  entries_.clear();
  // The catalogue is some tens of KiB; far more is not a catalogue.
  constexpr std::size_t k_catalogue_limit = 4u << 20;
  std::string text, why;
  if (!read_regular_file(path, k_catalogue_limit, text, why)) {
    error = "cannot open " + path + ": " + why;
    return false;
  }
  if (!parse(text, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

std::optional<std::string> fun_fact_catalogue::get(std::string_view key, long counter) const {
  const std::string* text = entry(key);
  if (text == nullptr) return std::nullopt;
  const long n = static_cast<long>(std::count(text->begin(), text->end(), '|')) - 1;
  // Only an entry set by hand can lack facts; the modulo below would divide by zero.
  if (n < 1) return std::nullopt;
  const long i = counter % n + 1;
  return string_get_part(*text, i + 1, "|");
}

const std::string* fun_fact_catalogue::entry(std::string_view key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace sc

namespace sc {

std::vector<std::string> fun_fact_catalogue::keys() const {
  std::vector<std::string> out;
  for (const auto& [key, text] : entries_) out.push_back(key);
  return out;
}

}  // namespace sc
