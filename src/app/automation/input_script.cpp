#include "app/automation/input_script.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace sc {

namespace {

// A carriage return separates words like a space: otherwise a stray one that is not the line's
// last character would end up inside a key name or a value.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_blank(line[i])) ++i;
    std::size_t j = i;
    while (j < line.size() && !is_blank(line[j])) ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool to_long(std::string_view s, long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// strtod rather than from_chars, which the browser build's library lacks for reals; the text is
// held to from_chars' form (no sign '+', no hex, no blanks) so every build reads the same scripts.
bool to_double(std::string_view s, double& out) {
  const std::size_t digits = !s.empty() && s[0] == '-' ? 1 : 0;
  if (s.size() <= digits || s[digits] == '+' || s[digits] == '-' ||
      std::isspace(static_cast<unsigned char>(s[digits])) ||
      (s.size() > digits + 1 && s[digits] == '0' && (s[digits + 1] == 'x' || s[digits + 1] == 'X')))
    return false;
  const std::string text(s);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Error lines show at most this much of the offending input, so a huge word cannot flood them.
constexpr std::size_t k_quote_limit = 80;

std::string quote(std::string_view s) {
  if (s.size() <= k_quote_limit) return "'" + std::string(s) + "'";
  return "'" + std::string(s.substr(0, k_quote_limit)) + "...' (" + std::to_string(s.size()) +
         " characters)";
}

// Joins the words from index `from` with single spaces ("Left Shift").
std::string join_from(const std::vector<std::string_view>& w, std::size_t from) {
  std::string s;
  for (std::size_t i = from; i < w.size(); ++i) {
    if (!s.empty()) s += ' ';
    s += w[i];
  }
  return s;
}

}  // namespace

std::optional<input_script> input_script::parse(std::string_view text, std::string& error) {
  input_script script;
  long line_no = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    if (line.size() > k_max_line) {
      error =
          std::to_string(line_no) + ": longer than " + std::to_string(k_max_line) + " characters";
      return std::nullopt;
    }
    if (const auto hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto w = split_words(line);
    if (w.empty()) {
      if (end == text.size()) break;
      continue;
    }
    auto fail = [&](const std::string& why) {
      error = std::to_string(line_no) + ": " + why;
      return std::nullopt;
    };
    script_event ev;
    if (!to_long(w[0], ev.frame) || ev.frame < 0)
      return fail("frame must be a whole number >= 0, not " + quote(w[0]));
    if (w.size() < 2) return fail("missing event after the frame number");
    const std::string_view name = w[1];
    auto want_args = [&](std::size_t n) { return w.size() == n + 2; };
    auto device_at = [&](std::size_t i) {
      long d = -1;
      return to_long(w[i], d) && d >= 0 && d < k_pointer_devices ? static_cast<int>(d) : -1;
    };
    if (name == "key_down" || name == "key_up") {
      if (w.size() < 3) return fail(std::string(name) + " needs a key name");
      const std::string kname = join_from(w, 2);
      const auto k = key_from_name(kname);
      if (!k) return fail("unknown key " + quote(kname));
      ev.op = name == "key_down" ? script_op::key_down : script_op::key_up;
      ev.k = *k;
    } else if (name == "pointer_down" || name == "pointer_move") {
      if (!want_args(3)) return fail(std::string(name) + " needs DEV X Y");
      ev.device = device_at(2);
      if (ev.device < 0) return fail("device must be 0..4");
      if (!to_double(w[3], ev.x) || !to_double(w[4], ev.y)) return fail("X and Y must be numbers");
      ev.op = name == "pointer_down" ? script_op::pointer_down : script_op::pointer_move;
    } else if (name == "pointer_up") {
      if (!want_args(1)) return fail("pointer_up needs DEV");
      ev.device = device_at(2);
      if (ev.device < 0) return fail("device must be 0..4");
      ev.op = script_op::pointer_up;
    } else if (name == "app_pause" || name == "app_resume") {
      if (!want_args(0)) return fail(std::string(name) + " takes no arguments");
      ev.op = name == "app_pause" ? script_op::app_pause : script_op::app_resume;
    } else if (name == "ad_ready") {
      if (!want_args(1) || (w[2] != "0" && w[2] != "1")) return fail("ad_ready needs 0 or 1");
      ev.op = script_op::ad_ready;
      ev.flag = w[2] == "1";
    } else if (name == "ad_event") {
      double type = 0;
      if (w.size() < 3 || !to_double(w[2], type)) return fail("ad_event needs a numeric TYPE");
      ev.op = script_op::ad_event;
      ev.record.set("type", type);
      for (std::size_t i = 3; i < w.size(); ++i) {
        const auto eq = w[i].find('=');
        if (eq == std::string_view::npos || eq == 0)
          return fail("ad_event values are KEY=VALUE, not " + quote(w[i]));
        const std::string k(w[i].substr(0, eq));
        const std::string_view v = w[i].substr(eq + 1);
        double num = 0;
        if (to_double(v, num)) {
          ev.record.set(k, num);
        } else {
          ev.record.set(k, std::string(v));
        }
      }
    } else {
      return fail("unknown event " + quote(name));
    }
    script.events.push_back(std::move(ev));
    if (end == text.size()) break;
  }
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const script_event& a, const script_event& b) { return a.frame < b.frame; });
  return script;
}

}  // namespace sc
