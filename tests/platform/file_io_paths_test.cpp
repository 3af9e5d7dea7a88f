// The file layer by UTF-8 path: replacing a file that exists (which plain rename() cannot do on
// Windows), folders with letters beyond ASCII, and what reading refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/settings.hpp"
#include "platform/file_io.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

std::filesystem::path fs(const std::string& utf8) {
  return std::filesystem::path(
      std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string read(const std::string& path) {
  std::string out, why;
  EXPECT_TRUE(read_regular_file(path, 1 << 20, out, why)) << path << ": " << why;
  return out;
}

// Names a user's folder may have: accents, another script, spaces.
const char* const k_folders[] = {"plain", "Zoë Müller", "Łukasz ŚĆ", "学生 ñ"};

TEST(file_io, replacing_an_existing_file_in_any_folder_leaves_only_the_new_content) {
  testing::temp_dir tmp;
  for (const char* name : k_folders) {
    SCOPED_TRACE(name);
    const std::string dir = tmp.path + name + "/";
    ASSERT_TRUE(std::filesystem::create_directory(fs(dir)));
    const std::string file = dir + "planet.txt";
    std::string why;
    ASSERT_TRUE(replace_file_atomically(file, "old content, longer than the new", why)) << why;
    ASSERT_TRUE(replace_file_atomically(file, "new", why)) << why;
    EXPECT_EQ(read(file), "new");
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(fs(dir))) {
      EXPECT_TRUE(e.path().filename() == fs("planet.txt")) << "no temporary file is left";
      ++entries;
    }
    EXPECT_EQ(entries, 1);

    std::FILE* f = open_file(file, "rb");
    ASSERT_NE(f, nullptr) << "open_file takes the UTF-8 name";
    EXPECT_EQ(std::fgetc(f), 'n');
    std::fclose(f);
  }
}

TEST(file_io, reading_refuses_folders_missing_files_and_files_over_the_limit) {
  testing::temp_dir tmp;
  const std::string dir = tmp.path + "Zoë/";
  ASSERT_TRUE(std::filesystem::create_directory(fs(dir)));
  std::string why;
  ASSERT_TRUE(replace_file_atomically(dir + "ten.txt", "0123456789", why)) << why;
  struct row {
    std::string path;
    std::size_t limit;
    bool ok;
  };
  for (const row& r : {row{dir + "ten.txt", 10, true}, row{dir + "ten.txt", 9, false},
                       row{dir, 100, false}, row{dir + "missing.txt", 100, false}}) {
    SCOPED_TRACE(r.path + " limit " + std::to_string(r.limit));
    std::string out = "untouched";
    why.clear();
    EXPECT_EQ(read_regular_file(r.path, r.limit, out, why), r.ok);
    EXPECT_EQ(out, r.ok ? "0123456789" : "untouched");
    EXPECT_EQ(why.empty(), r.ok) << why;
  }
}

TEST(file_io, a_replace_that_cannot_be_made_says_why_and_leaves_nothing_behind) {
  testing::temp_dir tmp;
  std::string why;
  EXPECT_FALSE(replace_file_atomically(tmp.path + "no such folder/window.json", "new", why));
  EXPECT_FALSE(why.empty());
  // A folder standing where the file goes is not replaced, and no temporary file stays beside it.
  const std::string file = tmp.path + "window.json";
  ASSERT_TRUE(std::filesystem::create_directory(fs(file)));
  why.clear();
  EXPECT_FALSE(replace_file_atomically(file, "new", why));
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(std::filesystem::is_directory(fs(file))) << "what is not ours stays";
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(fs(tmp.path))) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(settings_in_a_user_folder, save_replaces_and_load_reads_back_beyond_ascii) {
  testing::temp_dir tmp;
  const std::string dir = tmp.path + "Zoë 学生/";
  ASSERT_TRUE(std::filesystem::create_directory(fs(dir)));
  testing::test_world t;
  t.os.set_settings_dir(dir);
  for (double cockpit : {3.0, 7.25}) {  // the second save replaces the first one's file
    t.gs.cockpit = cockpit;
    t.gs.ufo_count = 412;
    save_settings(t.w);
    testing::test_world fresh;
    fresh.os.set_settings_dir(dir);
    load_settings(fresh.w);
    EXPECT_EQ(fresh.gs.cockpit, cockpit);
    EXPECT_EQ(fresh.gs.ufo_count, 412);
  }
  EXPECT_TRUE(t.console.empty());
}

TEST(file_io, a_name_joins_a_folder_with_the_systems_own_separator) {
  testing::test_world t;
  struct join_case {
    const char* dir;
    const char* want;
  };
#if defined(_WIN32)
  const join_case cases[] = {
      {"C:\\Users\\Zo\u00EB\\AppData\\Roaming\\Solar Cockpit\\solar-cockpit\\",
       "C:\\Users\\Zo\u00EB\\AppData\\Roaming\\Solar Cockpit\\solar-cockpit\\my_missions.txt"},
      {"C:\\games\\data", "C:\\games\\data\\my_missions.txt"},
      {"C:/games/data/", "C:/games/data/my_missions.txt"},
  };
#else
  const join_case cases[] = {
      {"/home/zo\u00EB/.local/share/Solar Cockpit/solar-cockpit/",
       "/home/zo\u00EB/.local/share/Solar Cockpit/solar-cockpit/my_missions.txt"},
      {"/srv/data", "/srv/data/my_missions.txt"},
  };
#endif
  for (const join_case& c : cases) EXPECT_EQ(t.os.join(c.dir, "my_missions.txt"), c.want);
}

}  // namespace
}  // namespace sc
