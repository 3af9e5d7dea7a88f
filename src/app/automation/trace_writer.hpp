// Writes the game's trace, one JSON object per frame (JSON Lines), to a file or the console;
// the session makes the lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace sc {

class game_session;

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
  // The session's line for that frame, made only when there is somewhere to write it.
  void write(const game_session& s, long frame);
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
