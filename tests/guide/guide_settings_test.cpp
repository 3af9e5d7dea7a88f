// The helpers' own file: it round-trips the choices, leaves planet.txt to its four keys, and
// any bad content keeps the defaults with one console line.
#include <gtest/gtest.h>

#include <filesystem>

#include "guide/guide_settings.hpp"
#include "guide_session.hpp"

namespace sc {
namespace {

using testing::guide_session;

int lines_about_guide(const guide_session& g) {
  int n = 0;
  for (const auto& l : g.console)
    if (l.rfind("guide:", 0) == 0) ++n;
  return n;
}

TEST(guide_settings, choices_round_trip_through_their_own_file) {
  // Each row flips different keys, so a key saved under another's name or not read back shows.
  const guide_options rows[] = {
      {false, false, false, false, true}, {true, true, false, false, true},
      {true, false, true, false, false},  {false, true, false, true, true},
      {true, true, true, true, false},
  };
  for (const guide_options& want : rows) {
    guide_session first;
    first.start();
    first.gs().guide = want;
    save_guide_settings(first.w());

    guide_session second(first.read_guide());
    second.start();
    const guide_options& got = second.gs().guide;
    EXPECT_EQ(got.on, want.on) << first.read_guide();
    EXPECT_EQ(got.hints_seen, want.hints_seen) << first.read_guide();
    EXPECT_EQ(got.names, want.names) << first.read_guide();
    EXPECT_EQ(got.easy_reading, want.easy_reading) << first.read_guide();
    EXPECT_EQ(got.ufo_hunt, want.ufo_hunt) << first.read_guide();
    EXPECT_EQ(lines_about_guide(second), 0);
  }
}

TEST(guide_settings, planet_txt_keeps_its_four_keys) {
  guide_session g;
  g.explore();
  g.dismiss_hints();             // the first steps are done and saved as seen
  g.tap(640, 48 * 800.0 / 752);  // home writes planet.txt
  g.frames(3);
  ASSERT_EQ(g.w().screen().name, k_rm_start);
  std::string planet, why;
  ASSERT_TRUE(g.os.read_first_line(g.os.join(g.data.path, "planet.txt")).has_value());
  planet = *g.os.read_first_line(g.os.join(g.data.path, "planet.txt"));
  for (const char* key : {"enable_ufos", "starfield", "cockpit", "ufo_count"})
    EXPECT_NE(planet.find(key), std::string::npos) << key;
  EXPECT_EQ(planet.find("hints"), std::string::npos) << planet;
  EXPECT_EQ(planet.find("helpers"), std::string::npos) << planet;
  EXPECT_NE(g.read_guide().find("\"hints_seen\":1"), std::string::npos) << g.read_guide();
}

TEST(guide_settings, a_missing_file_keeps_the_defaults_quietly) {
  guide_session g;
  g.start();
  EXPECT_TRUE(g.gs().guide.on);
  EXPECT_FALSE(g.gs().guide.hints_seen);
  EXPECT_EQ(lines_about_guide(g), 0);
}

TEST(guide_settings, bad_content_keeps_the_defaults_and_says_so_once) {
  const std::string bad[] = {
      "",                                     // empty
      "not a map",                            // text
      "{\"helpers\":0",                       // cut short
      "[0,1]",                                // not an object
      "{\"helpers\":\"off\"}",                // no number under any key
      std::string(5000, '{'),                 // far larger than the file can be
      std::string("{\"helpers\":0}\0x", 15),  // a NUL byte after the map
  };
  for (const std::string& text : bad) {
    guide_session g(text);
    g.start();
    EXPECT_TRUE(g.gs().guide.on) << text.substr(0, 40);
    EXPECT_FALSE(g.gs().guide.hints_seen) << text.substr(0, 40);
    EXPECT_EQ(lines_about_guide(g), 1) << text.substr(0, 40);
  }
}

TEST(guide_settings, a_folder_in_place_of_the_file_keeps_the_defaults) {
  guide_session g;
  std::filesystem::create_directory(g.guide_path());
  g.start();
  EXPECT_TRUE(g.gs().guide.on);
  EXPECT_FALSE(g.gs().guide.hints_seen);
}

TEST(guide_settings, numbers_count_as_true_above_one_half_and_missing_keys_keep_defaults) {
  struct row {
    const char* text;
    bool on, seen;
  };
  const row rows[] = {
      {"{\"helpers\":0.4,\"hints_seen\":0.6}", false, true},
      {"{\"helpers\":7}", true, false},
      {"{\"hints_seen\":1}", true, true},
      {"{\"helpers\":-3,\"other\":1}", false, false},
  };
  for (const row& r : rows) {
    guide_session g(r.text);
    g.start();
    EXPECT_EQ(g.gs().guide.on, r.on) << r.text;
    EXPECT_EQ(g.gs().guide.hints_seen, r.seen) << r.text;
    EXPECT_EQ(lines_about_guide(g), 0) << r.text;
  }
}

// A browser whose system asks for less motion starts the game with it; the child's own choice,
// once guide.txt holds one, wins either way.
TEST(guide_settings, the_system_s_wish_for_less_motion_counts_until_the_child_chose) {
  struct row {
    std::optional<std::string> file;
    bool asked, want;
  };
  const row rows[] = {
      {std::nullopt, true, true},
      {std::nullopt, false, false},
      {"{\"names\":1}", true, true},
      {"{\"reduced_motion\":0}", true, false},
      {"{\"reduced_motion\":1}", false, true},
  };
  for (const row& r : rows) {
    guide_session g(r.file);
    g.os.less_motion_asked = r.asked;
    g.start();
    EXPECT_EQ(g.gs().guide.reduced_motion, r.want) << r.file.value_or("no file") << r.asked;
  }
}

TEST(guide_settings, a_failed_write_says_so_once_and_the_game_goes_on) {
  guide_session g;
  g.start();
  // A settings folder under a regular file cannot be written, even by root.
  const std::string blocker = g.os.join(g.data.path, "blocker");
  g.write_guide("");
  std::filesystem::rename(g.guide_path(), blocker);
  g.os.set_settings_dir(blocker + "/");
  g.gs().guide.hints_seen = true;
  save_guide_settings(g.w());
  save_guide_settings(g.w());
  EXPECT_EQ(lines_about_guide(g), 1);
  g.frames(5);
  EXPECT_TRUE(g.gs().guide.hints_seen);
}

// Without a per-user folder the choices live in memory only: nothing lands in the working
// directory, and the start-up's one line about the folder is the only one.
TEST(guide_settings, without_a_per_user_folder_nothing_is_written_anywhere) {
  const auto cwd = std::filesystem::current_path();
  guide_session g;
  std::filesystem::current_path(g.data.path);
  g.os.set_settings_dir("");
  g.start();
  g.gs().guide.hints_seen = true;
  save_guide_settings(g.w());
  std::filesystem::current_path(cwd);
  EXPECT_FALSE(std::filesystem::exists(g.guide_path())) << "written into the working directory";
  EXPECT_EQ(lines_about_guide(g), 0);
  EXPECT_TRUE(g.gs().guide.hints_seen);
}

}  // namespace
}  // namespace sc
