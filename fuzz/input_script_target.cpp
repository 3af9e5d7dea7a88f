#include <bit>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "app/automation/input_script.hpp"
#include "fuzz_targets.hpp"

namespace sc::fuzz {

namespace {

std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// The script's text form: one line per event, in the order parsing gave them.
std::string format(const input_script& s) {
  std::string out;
  for (const script_event& ev : s.events) {
    out += std::to_string(ev.frame) + ' ';
    switch (ev.op) {
      case script_op::key_down:
      case script_op::key_up:
        out += ev.op == script_op::key_down ? "key_down " : "key_up ";
        out += key_name(ev.k);
        break;
      case script_op::pointer_down:
      case script_op::pointer_move:
        out += ev.op == script_op::pointer_down ? "pointer_down " : "pointer_move ";
        out += std::to_string(ev.device) + ' ' + number(ev.x) + ' ' + number(ev.y);
        break;
      case script_op::pointer_up:
        out += "pointer_up " + std::to_string(ev.device);
        break;
      case script_op::app_pause:
        out += "app_pause";
        break;
      case script_op::app_resume:
        out += "app_resume";
        break;
      case script_op::ad_ready:
        out += ev.flag ? "ad_ready 1" : "ad_ready 0";
        break;
      case script_op::ad_event:
        // The record holds "type" itself; written as a value it replaces the placeholder.
        out += "ad_event 0";
        for (const auto& [k, v] : ev.record.values()) {
          out += ' ' + k + '=';
          out += std::holds_alternative<double>(v) ? number(std::get<double>(v))
                                                   : std::get<std::string>(v);
        }
        break;
    }
    out += '\n';
  }
  return out;
}

bool same_bits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool same(const script_event& a, const script_event& b) {
  return a.frame == b.frame && a.op == b.op && a.k == b.k && a.device == b.device &&
         same_bits(a.x, b.x) && same_bits(a.y, b.y) && a.flag == b.flag &&
         a.record.values() == b.record.values();
}

}  // namespace

std::string check_input_script(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = input_script::parse(text, error);
  if (!script) {
    // "LINE: what is wrong", with a line the text has.
    long line = 0;
    std::size_t i = 0;
    while (i < error.size() && error[i] >= '0' && error[i] <= '9')
      line = line * 10 + (error[i++] - '0');
    long lines = 1;
    for (char c : text) lines += c == '\n';
    if (i == 0 || error.compare(i, 2, ": ") != 0 || line < 1 || line > lines)
      return "a rejected script's message does not name one of its lines: " + error;
    return {};
  }
  long last = 0;
  for (const script_event& ev : script->events) {
    if (ev.frame < last) return "events out of frame order";
    last = ev.frame;
    if (ev.device < 0 || ev.device >= k_pointer_devices) return "a device outside 0..4";
    if (!std::isfinite(ev.x) || !std::isfinite(ev.y)) return "a position that is not finite";
    if (static_cast<int>(ev.k) >= k_key_count) return "a key the game does not have";
  }
  const std::string again_text = format(*script);
  const auto again = input_script::parse(again_text, error);
  if (!again) return "its own text form is rejected (" + error + "):\n" + again_text;
  if (again->events.size() != script->events.size())
    return "its text form has another number of events";
  for (std::size_t i = 0; i < again->events.size(); ++i)
    if (!same(again->events[i], script->events[i]))
      return "event " + std::to_string(i) + " reads back differently from its text form:\n" +
             again_text;
  return {};
}

}  // namespace sc::fuzz
