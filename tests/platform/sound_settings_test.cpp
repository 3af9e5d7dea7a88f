// The sound settings file: a round trip, partial and hostile contents, and the file on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sound_settings.hpp"
#include "test_world.hpp"

namespace sc {
namespace {

TEST(sound_settings, round_trip_and_partial_objects_keep_the_defaults_they_lack) {
  sound_levels l;
  l.master = 0.3;
  l.score = false;
  std::string why;
  const sound_levels back = parse_sound_settings(sound_settings_text(l), why);
  EXPECT_TRUE(why.empty());
  EXPECT_DOUBLE_EQ(back.master, 0.3);
  EXPECT_TRUE(back.effects);
  EXPECT_FALSE(back.score);
  EXPECT_TRUE(back.reading);

  const sound_levels partial = parse_sound_settings(R"({"reading":false,"master":7})", why);
  EXPECT_TRUE(why.empty());
  EXPECT_FALSE(partial.reading);
  EXPECT_DOUBLE_EQ(partial.master, 1);  // clamped into 0..1
  EXPECT_TRUE(partial.effects);
}

TEST(sound_settings, corrupt_text_gives_the_defaults_and_a_reason) {
  for (std::string_view text : {"", "{", "[1,2]", "null", "\"master\"", "{\"master\":0.2"}) {
    std::string why;
    const sound_levels l = parse_sound_settings(text, why);
    EXPECT_FALSE(why.empty()) << text;
    EXPECT_DOUBLE_EQ(l.master, sound_levels{}.master) << text;
    EXPECT_TRUE(l.effects && l.score && l.reading) << text;
  }
  std::string why;
  const sound_levels wrong_types =
      parse_sound_settings(R"({"master":"loud","effects":0,"score":null})", why);
  EXPECT_DOUBLE_EQ(wrong_types.master, sound_levels{}.master);
  EXPECT_TRUE(wrong_types.effects && wrong_types.score);
}

TEST(sound_settings, saved_file_reads_back_and_a_folder_in_its_place_is_one_reason) {
  testing::temp_dir dir;
  const std::string path = dir.path + "sound.json";
  sound_levels l;
  l.effects = false;
  std::string why;
  ASSERT_TRUE(save_sound_settings(path, l, why)) << why;
  EXPECT_FALSE(load_sound_settings(path, why).effects);
  EXPECT_TRUE(why.empty());

  const std::string folder = dir.path + "folder.json";
  std::filesystem::create_directory(folder);
  const sound_levels d = load_sound_settings(folder, why);
  EXPECT_TRUE(d.effects);
  EXPECT_NE(why.find(folder), std::string::npos) << why;
}

}  // namespace
}  // namespace sc
