#include "platform/headless_platform.hpp"

#include <cstdio>

#include "platform/reading_name.hpp"

namespace sc {

void scripted_video::start(std::string_view game_id, bool test_mode) {
  ++starts;
  started_id = game_id;
  started_test_mode = test_mode;
}

bool scripted_video::is_ready(std::string_view) {
  return ready;
}

void scripted_video::show(std::string_view placement) {
  if (keep_history) shown.emplace_back(placement);
}

void headless_platform::debug_line(std::string_view line) {
  if (console) {
    console(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // A watcher (a teacher's terminal, a log) sees each line when it happens.
  std::fflush(stdout);
}

void headless_platform::modal_message(std::string_view text) {
  if (keep_history) modals.emplace_back(text);
  debug_line(std::string("[message] ") + std::string(text));
}

void headless_platform::async_message(std::string_view text) {
  if (keep_history) async_messages.emplace_back(text);
  debug_line(std::string("[message] ") + std::string(text));
}

void headless_platform::play_sound(std::string_view name) {
  if (keep_history) sounds.emplace_back(name);
}

void headless_platform::play_score(std::string_view name) {
  if (keep_history) sounds.push_back("score " + std::string(name));
}

void headless_platform::read_aloud(std::string_view text) {
  reading_.assign(text);
  // A language without a voice a listener can follow stays silent.
  if (keep_history && has_voice())
    sounds.push_back("read " + reading_file(text, speech_language(), speech_voice()));
}

void headless_platform::stop_reading() {
  reading_.clear();
  if (keep_history) sounds.emplace_back("stop reading");
}

void headless_platform::reading_unseen() {
  if (keep_history) sounds.emplace_back("reading unseen");
}

}  // namespace sc
