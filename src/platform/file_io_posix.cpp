#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/file_io.hpp"
#include "platform/temp_name.hpp"

namespace sc {

namespace {

std::string reason(const char* what, int err) {
  return std::string(what) + ": " + std::strerror(err);
}

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A name no other writer picks: two copies of the game saving into one folder each get their
// own temporary file, so neither can cut or double the other's content.
std::string temp_name(const std::string& path) {
  const std::string suffix = unique_temp_suffix();
  const auto slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  return dir + "." + base + suffix;
}

bool write_all(int fd, std::string_view content, int& err) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::FILE* open_file(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

bool read_regular_file(const std::string& path, std::size_t limit, std::string& out,
                       std::string& why) {
  // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "not a regular file";
    ::close(fd);
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    why = "larger than " + std::to_string(limit) + " bytes";
    ::close(fd);
    return false;
  }
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (true) {
    if (done == bytes.size()) {
      // The file may have grown since fstat: read on, within the limit.
      if (bytes.size() >= limit) break;
      bytes.resize(std::min(limit, bytes.size() + 4096));
    }
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  out = std::move(bytes);
  return true;
}

bool replace_file_atomically(const std::string& path, std::string_view content, std::string& why) {
  // An existing file keeps its permissions (a player's chmod 600 stays 600). lstat: a symlink
  // at the target is replaced by the new file, never written through.
  struct stat old {};
  const bool keep_mode = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  // O_EXCL with O_CREAT refuses any existing name, a planted symlink included, and O_NOFOLLOW
  // says so twice: the game only writes into a file it has just made itself.
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    tmp = temp_name(path);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    why = reason("cannot create a temporary file", errno);
    return false;
  }
  int err = 0;
  const char* step = nullptr;
  if (keep_mode && ::fchmod(fd, old.st_mode & 07777) != 0) {
    err = errno;
    step = "cannot keep the file's mode";
  } else if (!write_all(fd, content, err)) {
    step = "cannot write";
  } else if (::fsync(fd) != 0) {
    err = errno;
    step = "cannot flush to disk";
  }
  // close() reports the write errors some file systems keep until then.
  if (::close(fd) != 0 && step == nullptr) {
    err = errno;
    step = "cannot close";
  }
  if (step == nullptr && ::rename(tmp.c_str(), path.c_str()) != 0) {
    err = errno;
    step = "cannot replace the file";
  }
  if (step != nullptr) {
    ::unlink(tmp.c_str());
    why = reason(step, err);
    return false;
  }
  // The rename reaches the disk only with its folder. The new content is already in place for
  // every reader, so a folder that cannot be flushed (some file systems refuse) is no failure.
  const int dfd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool write_named_file(const std::string& path, std::string_view content, std::string& why) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode))
    return replace_file_atomically(path, content, why);
  if (S_ISDIR(st.st_mode)) {
    why = "it is a folder";
    return false;
  }
  // Non-blocking, so that a FIFO nobody reads fails at once instead of hanging the game.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    why = reason(errno == ENXIO ? "nothing reads from the FIFO" : "cannot open it", errno);
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  int err = 0;
  const char* step = nullptr;
  if (!write_all(fd, content, err)) step = "cannot write";
  if (::close(fd) != 0 && step == nullptr) {
    err = errno;
    step = "cannot close";
  }
  if (step != nullptr) {
    why = reason(step, err);
    return false;
  }
  return true;
}

folder_lock::folder_lock(const std::string& dir) {
  // Without a settings folder nothing is written anywhere, a lock least of all.
  if (dir.empty()) return;
  std::string path = dir;
  if (!path.empty() && path.back() != '/') path += '/';
  path += k_folder_lock_file;
  // O_NOFOLLOW: a link planted at the lock's name is refused, never opened through.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) return;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
  while (!(held_ = ::flock(fd_, LOCK_EX | LOCK_NB) == 0) &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

folder_lock::~folder_lock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace sc
