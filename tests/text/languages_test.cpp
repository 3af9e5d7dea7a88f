// Which of the game's languages a system locale or a browser's language tag names, and numbers
// written in a language's marks.
#include "text/languages.hpp"

#include <gtest/gtest.h>

#include <string>

namespace sc {
namespace {

TEST(languages, a_locale_or_tag_names_one_of_ours_or_none) {
  struct row {
    const char* locale;
    const char* want;  // null for none of ours
  };
  const row rows[] = {
      {"es_ES.UTF-8", "es"}, {"ar-EG", "ar"},       {"ja_JP.eucJP", "ja"}, {"zh-CN", "zh"},
      {"zh", "zh"},          {"zh_CN.UTF-8", "zh"}, {"zh-Hans-CN", "zh"},  {"pl_PL@euro", "pl"},
      {"PL", "pl"},          {"tr_TR.UTF-8", "tr"}, {"uk-UA", "uk"},       {"en_US", "en"},
      {"C", nullptr},        {"POSIX", nullptr},    {"", nullptr},         {"xx_YY", nullptr},
  };
  for (const row& r : rows) {
    const language* l = language_of_locale(r.locale);
    EXPECT_EQ(l != nullptr ? std::string(l->code) : "none", r.want != nullptr ? r.want : "none")
        << r.locale;
  }
}

TEST(languages, numbers_take_the_chosen_languages_marks) {
  struct row {
    const char* code;
    const char* english;
    const char* want;
  };
  const row rows[] = {
      {"en", "142,984.5", "142,984.5"},      {"es", "142,984.5", "142.984,5"},
      {"pl", "142,984.5", "142\u00A0984,5"}, {"tr", "142,984.5", "142.984,5"},
      {"uk", "142,984.5", "142\u00A0984,5"}, {"zh", "142,984.5", "142,984.5"},
  };
  for (const row& r : rows) {
    const language* l = find_language(r.code);
    ASSERT_NE(l, nullptr) << r.code;
    set_current_language(*l);
    char out[32];
    EXPECT_STREQ(styled_number(r.english, out, sizeof out), r.want) << r.code;
  }
  set_current_language(english());
}

}  // namespace
}  // namespace sc
