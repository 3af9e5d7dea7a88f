// The files the game reads from the per-user folder when something other than a file stands
// there (a FIFO, a folder, a link to a device): each is named on the console, left unread, and
// the game starts as without it.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>

#include "mission_play.hpp"

namespace sc {
namespace {

using testing::mission_play;

TEST(odd_files, a_fifo_folder_or_device_link_is_said_and_skipped) {
  struct odd {
    const char* what;
    int (*make)(const std::string& path);
  };
  const odd odds[] = {
      {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600); }},
      {"folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0700); }},
      {"link to /dev/zero", [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()); }},
  };
  for (const char* name : {"my_missions.txt", "planet.txt", "stars.txt", "guide.txt"}) {
    for (const odd& o : odds) {
      mission_play p;
      const std::string path = p.os.join(p.data.path, name);
      ASSERT_EQ(o.make(path), 0) << o.what;
      p.start();
      p.frames(2);
      bool said = false;
      for (const std::string& l : p.console)
        said = said || (l.find(path) != std::string::npos &&
                        l.find("not a regular file") != std::string::npos);
      EXPECT_TRUE(said) << name << " as a " << o.what << ": "
                        << (p.console.empty() ? "(nothing said)" : p.console.front());
      EXPECT_EQ(desk(p.w()).book.levels.size(), 3u) << "the game's own missions still load";
      struct stat st {};
      ASSERT_EQ(::lstat(path.c_str(), &st), 0);
      EXPECT_FALSE(S_ISREG(st.st_mode)) << "starting reads only, it replaces nothing";
    }
  }
}

}  // namespace
}  // namespace sc
#endif
