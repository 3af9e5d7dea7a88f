// Choosing the language: this run's request over the kept choice over the system's, English
// when none is ours; the choice kept in its own file; damage said once.
#include "game/language_choice.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "test_world.hpp"
#include "text/catalogue.hpp"
#include "text/languages.hpp"

namespace sc {
namespace {

void spit(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string po_for(const std::string& title) {
  return "msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n"
         "msgctxt \"fact.title\"\nmsgid \"Fun Facts:\"\nmsgstr \"" +
         title + "\"\n";
}

struct language_fixture : ::testing::Test {
  testing::temp_dir settings, content;
  testing::test_world t;
  language_fixture() {
    t.os.set_settings_dir(settings.path);
    t.os.set_content_dir(content.path);
    std::filesystem::create_directories(content.path + "po");
    // The built fonts of the scripts, which the shaper needs for Arabic and Japanese.
    std::filesystem::copy(std::string(SC_CONTENT_DIR) + "/fonts", content.path + "fonts",
                          std::filesystem::copy_options::recursive);
    spit(content.path + "po/es.po", po_for("Datos curiosos:"));
    spit(content.path + "po/ja.po", po_for("おもしろ豆知識:"));
    spit(content.path + "po/ar.po", po_for("حقائق ممتعة:"));
  }
  ~language_fixture() override {
    set_current_catalogue(catalogue{});
    set_current_language(english());
  }
  std::string chosen() const { return std::string(current_language().code); }
  std::string title() const { return std::string(tr("fact.title", "Fun Facts:")); }
  void keep(const std::string& text) { spit(settings.path + k_language_file, text); }
};

TEST_F(language_fixture, takes_the_first_of_the_systems_languages_that_is_ours) {
  struct row {
    std::vector<std::string> system;
    const char* want;
    const char* title;
  };
  const row rows[] = {
      {{"sv_SE", "es_MX"}, "es", "Datos curiosos:"}, {{"ja"}, "ja", "おもしろ豆知識:"},
      {{"ar-EG", "es"}, "ar", "حقائق ممتعة:"},       {{"C"}, "en", "Fun Facts:"},
      {{"en_US", "es"}, "en", "Fun Facts:"},         {{}, "en", "Fun Facts:"},
  };
  for (const row& r : rows) {
    t.os.set_languages("", r.system);
    choose_language(t.w);
    EXPECT_EQ(chosen(), r.want) << r.system.size();
    EXPECT_EQ(title(), r.title);
  }
  EXPECT_TRUE(t.console.empty()) << t.console.front();
  EXPECT_FALSE(std::filesystem::exists(settings.path + k_language_file))
      << "the system's language is not a choice to keep";
}

TEST_F(language_fixture, a_request_beats_the_kept_choice_which_beats_the_system) {
  t.os.set_languages("", {"es_ES.UTF-8"});
  keep("ja\n");
  choose_language(t.w);
  EXPECT_EQ(chosen(), "ja");
  t.os.set_languages("ar", {"es_ES.UTF-8"});
  choose_language(t.w);
  EXPECT_EQ(chosen(), "ar");
  EXPECT_EQ(slurp(settings.path + k_language_file), "ja\n") << "a request is for this run only";
  EXPECT_TRUE(t.console.empty());
}

TEST_F(language_fixture, the_choice_made_on_the_card_is_kept_for_the_next_start) {
  t.os.set_languages("", {"es"});
  choose_language(t.w);
  switch_language(t.w, *find_language("ja"));
  EXPECT_EQ(chosen(), "ja");
  EXPECT_EQ(title(), "おもしろ豆知識:") << "switched at once";
  set_current_language(english());
  set_current_catalogue(catalogue{});
  choose_language(t.w);
  EXPECT_EQ(chosen(), "ja");
  switch_language(t.w, english());
  EXPECT_EQ(title(), "Fun Facts:");
  choose_language(t.w);
  EXPECT_EQ(chosen(), "en") << "English chosen is kept too, over the system's Spanish";
}

TEST_F(language_fixture, damage_falls_back_to_the_system_and_says_so_once) {
  struct row {
    const char* kept;     // the file, or null for none
    const char* request;  // --lang
    const char* want;
    std::size_t lines;
  };
  const row rows[] = {
      {"klingon\n", "", "es", 1}, {"", "", "es", 1},       {"j\xff\n", "", "es", 1},
      {" ja \r\n", "", "ja", 0},  {"ja\n", "xx", "ja", 1}, {nullptr, "xx", "es", 1},
  };
  for (const row& r : rows) {
    t.console.clear();
    std::filesystem::remove(settings.path + k_language_file);
    if (r.kept != nullptr) keep(r.kept);
    t.os.set_languages(r.request, {"es"});
    choose_language(t.w);
    EXPECT_EQ(chosen(), r.want) << (r.kept ? r.kept : "(none)") << " " << r.request;
    EXPECT_EQ(t.console.size(), r.lines) << (r.kept ? r.kept : "(none)") << " " << r.request;
  }
}

TEST_F(language_fixture, a_catalogue_that_cannot_be_read_leaves_english_and_says_why) {
  spit(content.path + "po/es.po", "msgid \"a\"\nmsgstr \"b");
  t.os.set_languages("es", {});
  choose_language(t.w);
  EXPECT_EQ(chosen(), "en");
  EXPECT_EQ(title(), "Fun Facts:");
  ASSERT_EQ(t.console.size(), 1u);
  EXPECT_NE(t.console[0].find("es.po"), std::string::npos) << t.console[0];
  std::filesystem::remove(content.path + "po/hi.po");
  t.console.clear();
  t.os.set_languages("hi", {});
  choose_language(t.w);
  EXPECT_EQ(chosen(), "en");
  EXPECT_EQ(t.console.size(), 1u);
}

}  // namespace
}  // namespace sc
