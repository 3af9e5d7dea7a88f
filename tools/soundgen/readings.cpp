// The ship's computer reading the facts: espeak-ng speaks each text to a WAV file, oggenc packs
// it. A recording is named by its text's hash, so one already made is kept and only new or
// changed texts are spoken on a rebuild.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <set>

#include "platform/reading_name.hpp"
#include "sound_set.hpp"

namespace sc::soundgen {

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

void replace_all(std::string& s, std::string_view from, std::string_view to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// Symbols the voice would spell out or skip, in words a child hears in class. Changing this
// table should change k_reading_voice, so the recordings are made again.
std::string spoken(std::string text) {
  replace_all(text,
              "\xC2\xB0"
              "C",
              " degrees Celsius");
  replace_all(text, "\xC2\xB0", " degrees");
  replace_all(text, "\xC3\x97", " times ");
  replace_all(text, "\xE2\x80\x99", "'");
  replace_all(text, " km", " kilometres");
  return text;
}

bool speak(const std::string& text, const std::string& target, const std::string& scratch) {
  {
    std::ofstream t(scratch + ".txt", std::ios::binary);
    t << spoken(reading_text(text)) << '\n';
    if (!t) return false;
  }
  const std::string wav = scratch + ".wav", ogg = target + ".part";
  const std::string cmd = "espeak-ng -v en-gb+robosoft -s 150 -p 35 -f " +
                          quoted(scratch + ".txt") + " -w " + quoted(wav);
  if (std::system(cmd.c_str()) != 0 || !encode_ogg(wav, ogg, 0)) return false;
  std::error_code ec;
  fs::rename(ogg, target, ec);
  fs::remove(wav, ec);
  fs::remove(scratch + ".txt", ec);
  return !ec;
}

}  // namespace

bool encode_ogg(const std::string& wav, const std::string& ogg, double quality) {
  const std::string cmd =
      "oggenc -Q -q " + std::to_string(quality) + " -o " + quoted(ogg) + " " + quoted(wav);
  return std::system(cmd.c_str()) == 0;
}

bool make_readings(const std::vector<std::string>& texts, const std::string& dir, int jobs,
                   std::string& error) {
  const fs::path folder = fs::path(dir) / "readings";
  fs::create_directories(folder);
  std::set<std::string> wanted;
  std::vector<std::string> todo;
  for (const std::string& t : texts) {
    const std::string name = fs::path(reading_file(t)).filename().string();
    if (wanted.insert(name).second && !fs::exists(folder / name)) todo.push_back(t);
  }
  for (const auto& e : fs::directory_iterator(folder))
    if (wanted.count(e.path().filename().string()) == 0) fs::remove(e.path());

  std::atomic<std::size_t> next{0};
  std::mutex m;
  auto worker = [&](int id) {
    for (std::size_t i = next++; i < todo.size(); i = next++) {
      const std::string target = (fs::path(dir) / reading_file(todo[i])).string();
      const std::string scratch = (folder / (".scratch" + std::to_string(id))).string();
      if (!speak(todo[i], target, scratch)) {
        std::lock_guard<std::mutex> lock(m);
        error = "could not record: " + reading_text(todo[i]);
      }
    }
  };
  std::vector<std::future<void>> running;
  for (int j = 0; j < jobs; ++j) running.push_back(std::async(std::launch::async, worker, j));
  for (auto& r : running) r.get();
  return error.empty();
}

}  // namespace sc::soundgen
