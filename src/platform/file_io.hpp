// Files by UTF-8 path, the same way on every system the game runs on: opening, reading a whole
// regular file within a size limit, and replacing a file's content atomically. Each system has
// its own implementation file; nothing above the platform layer opens files another way.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace sc {

// std::fopen for a UTF-8 path (systems whose file calls take another encoding convert it).
std::FILE* open_file(const std::string& path, const char* mode);

// Reads the whole of a regular file of at most `limit` bytes into `out`. Anything else (missing,
// a folder, a FIFO, a device, larger than the limit, a read error) gives false, `out` unchanged
// and the reason in `why`, worded for a line of the debug console.
bool read_regular_file(const std::string& path, std::size_t limit, std::string& out,
                       std::string& why);

// Replaces the file's content so that a reader or a crash at any moment sees the old content or
// the new, never a mix. False on failure, with the old file untouched and the reason in `why`.
bool replace_file_atomically(const std::string& path, std::string_view content, std::string& why);

// For a file the player named on the command line: an existing FIFO or device there is written
// through as it stands (never replaced by a file of ours), a folder is refused, and anything
// else gets an atomic replace. False with the reason on failure.
bool write_named_file(const std::string& path, std::string_view content, std::string& why);

// Held while a save reads, merges and writes one of the settings folder's files, so that two
// copies of the game saving at once take turns instead of each writing over what the other
// just merged. It waits a quarter of a second at most: a copy that holds it longer (stopped in
// a debugger) delays a save, never stops the game, and the save then goes ahead unlocked.
class folder_lock {
 public:
  explicit folder_lock(const std::string& dir);
  ~folder_lock();
  folder_lock(const folder_lock&) = delete;
  folder_lock& operator=(const folder_lock&) = delete;
  bool held() const { return held_; }

 private:
  bool held_ = false;
#if defined(_WIN32)
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

// The lock's file in the settings folder; it holds nothing.
inline constexpr const char* k_folder_lock_file = ".solar-cockpit.lock";

}  // namespace sc
