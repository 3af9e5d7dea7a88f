// Writes one JSON object per frame (JSON Lines): the screen, every shared-state field and every
// entity with its kind's named fields. Used for replays, regression tests and bug reports.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace sc {

class world;
struct game_state;

// One frame as a JSON line (without the line end).
std::string trace_line(const world& w, const game_state& gs, long frame);

class trace_writer {
 public:
  trace_writer() = default;
  ~trace_writer();
  trace_writer(const trace_writer&) = delete;
  trace_writer& operator=(const trace_writer&) = delete;
  bool open(const std::string& path, std::string& error);
  // Lines go to standard output, each as soon as it is written (the browser's console).
  void open_console();
  bool is_open() const { return file_ != nullptr; }
  void write(const world& w, const game_state& gs, long frame);
  bool ok() const { return ok_; }
  // Flushes and closes the file; false (and the system's reason) when any write up to here,
  // the flush or the close failed. Without a file, true.
  bool finish(std::string& why);

 private:
  void fail();
  std::FILE* file_ = nullptr;
  std::string path_;
  bool console_ = false;
  bool ok_ = true;
  int error_ = 0;
};

}  // namespace sc
