// Saves that cannot be written: onto a full file system and into a read-only folder. The
// previous file must stay byte for byte and the game must go on as if nothing happened.
// Where the test may mount a small tmpfs, the real atomic write meets the real error (CI runs
// as root, for whom a chmod'ed folder is no obstacle); elsewhere a read-only folder is made by
// chmod when not root, and otherwise the platform refuses the write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "game/settings.hpp"
#include "platform/headless_platform.hpp"
#include "render/record/record_renderer.hpp"
#include "session/game_session.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

class refusing_platform : public headless_platform {
 public:
  bool refuse = false;
  bool write_file_atomic(const std::string& path, std::string_view content,
                         std::string& why) override {
    if (refuse) why = "refused";
    return !refuse && headless_platform::write_file_atomic(path, content, why);
  }
};

enum class obstacle { full_disk, read_only };
void PrintTo(obstacle o, std::ostream* out) {
  *out << (o == obstacle::full_disk ? "full disk" : "read-only folder");
}

std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct no_space : ::testing::TestWithParam<obstacle> {
  testing::temp_dir dir;
  bool mounted = false;
  std::string how;
  refusing_platform os;
  record_renderer gfx{false};
  std::unique_ptr<game_session> s;
  std::vector<std::string> console;

  void SetUp() override {
    mounted = ::mount("tmpfs", dir.path.c_str(), "tmpfs", 0, "size=8k,mode=0755") == 0;
    os.set_settings_dir(dir.path);
    os.set_content_dir(std::string(SC_CONTENT_DIR) + "/");
    os.console = [this](std::string_view l) { console.emplace_back(l); };
    s = std::make_unique<game_session>(os, gfx, 1);
    s->start();
    frames(2);
  }
  void TearDown() override {
    s.reset();
    if (mounted) ::umount2(dir.path.c_str(), MNT_DETACH);
  }

  std::string file() const { return dir.path + "planet.txt"; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      s->run_frame();
      s->input.begin_frame();
    }
  }
  void tap(double x, double y) {
    s->input.pointer_down(0, x, y);
    frames(3);
    s->input.pointer_up(0);
    frames(3);
  }
  const std::string& screen() const { return s->w.screen().name; }

  void block() {
    if (mounted && GetParam() == obstacle::full_disk) {
      const int fd = ::open((dir.path + "filler").c_str(), O_WRONLY | O_CREAT, 0644);
      ASSERT_GE(fd, 0);
      const char page[4096] = {};
      while (::write(fd, page, sizeof page) > 0) {
      }
      while (::write(fd, page, 1) > 0) {
      }
      ::close(fd);
      how = "full tmpfs";
      return;
    }
    if (mounted &&
        ::mount("tmpfs", dir.path.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=8k") == 0) {
      how = "read-only tmpfs";
      return;
    }
    if (GetParam() == obstacle::read_only && ::geteuid() != 0 &&
        ::chmod(dir.path.c_str(), 0555) == 0) {
      how = "chmod 0555 folder";
      return;
    }
    os.refuse = true;
    how = "refused write (no tmpfs here)";
  }
  void unblock() {
    if (how == "full tmpfs") ::unlink((dir.path + "filler").c_str());
    if (how == "read-only tmpfs")
      ::mount("tmpfs", dir.path.c_str(), "tmpfs", MS_REMOUNT, "size=8k");
    if (how == "chmod 0555 folder") ::chmod(dir.path.c_str(), 0755);
    os.refuse = false;
  }
};

TEST_P(no_space, failed_saves_keep_the_old_file_and_the_game_runs_on) {
  tap(640, 520);  // cockpit 1
  tap(640, 250);  // EXPLORE saves
  ASSERT_EQ(screen(), k_rm_solar_system);
  const std::string before = read(file());
  ASSERT_NE(before.find("\"cockpit\":1"), std::string::npos) << before;

  block();
  RecordProperty("obstacle", how);
  std::printf("saves fail through: %s\n", how.c_str());
  tap(640, 48);  // home saves, and fails
  EXPECT_EQ(screen(), k_rm_start);
  tap(640, 520);  // cockpit 2
  tap(640, 250);  // EXPLORE saves, and fails
  EXPECT_EQ(screen(), k_rm_solar_system);
  s->input.key_down(key::up);
  frames(300);
  s->input.key_up(key::up);
  frames(2);
  EXPECT_EQ(read(file()), before);
  EXPECT_EQ(s->gs.cockpit, 2) << "the state in memory keeps what the player chose";
  EXPECT_GT(s->gs.camx, -200) << "the ship flew on";
  EXPECT_EQ(console.size(), 1u) << "one line for the failing saves";

  unblock();
  tap(640, 48);  // home saves, and now gets through
  EXPECT_EQ(screen(), k_rm_start);
  EXPECT_NE(read(file()).find("\"cockpit\":2"), std::string::npos) << read(file());
}

INSTANTIATE_TEST_SUITE_P(reliability, no_space,
                         ::testing::Values(obstacle::full_disk, obstacle::read_only),
                         [](const auto& info) {
                           return info.param == obstacle::full_disk ? std::string("full_disk")
                                                                    : std::string("read_only");
                         });

}  // namespace
}  // namespace sc
