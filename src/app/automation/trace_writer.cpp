#include "app/automation/trace_writer.hpp"

#include <cerrno>
#include <cstring>

#include "platform/file_io.hpp"
#include "session/game_session.hpp"

namespace sc {

trace_writer::~trace_writer() {
  if (file_ != nullptr && !console_) std::fclose(file_);
}

void trace_writer::open_console() {
  file_ = stdout;
  path_ = "standard output";
  console_ = true;
}

bool trace_writer::open(const std::string& path, std::string& error) {
  file_ = open_file(path, "wb");
  if (file_ == nullptr) {
    error = "cannot write the trace file '" + path + "': " + std::strerror(errno);
    return false;
  }
  path_ = path;
  return true;
}

void trace_writer::fail() {
  if (ok_) error_ = errno;
  ok_ = false;
}

void trace_writer::write(const game_session& s, long frame) {
  // After the first failure the rest is not written: the run ends with an error anyway.
  if (file_ == nullptr || !ok_) return;
  const std::string line = s.trace_line(frame);
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
      std::fputc('\n', file_) == EOF || (console_ && std::fflush(file_) != 0))
    fail();
}

bool trace_writer::finish(std::string& why) {
  if (file_ == nullptr) return ok_;
  // A full disk often shows only when the buffer is flushed or the file closed.
  if (std::fflush(file_) != 0) fail();
  if (!console_ && std::fclose(file_) != 0) fail();
  file_ = nullptr;
  if (!ok_)
    why = "writing the trace file '" + path_ +
          "' failed: " + (error_ != 0 ? std::strerror(error_) : "unknown error");
  return ok_;
}

}  // namespace sc
