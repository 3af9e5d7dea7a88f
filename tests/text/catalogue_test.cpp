#include "text/catalogue.hpp"

#include <gtest/gtest.h>

#include <array>

#include <string>
#include <vector>

#include "text/plural_rule.hpp"
#include "text/po_file.hpp"

namespace sc {
namespace {

TEST(plural_rule, gives_each_language_its_form_for_the_counts_that_differ) {
  struct row {
    const char* header;
    std::vector<int> want;  // for 0, 1, 2, 5, 21, 22, 111
  };
  const row rows[] = {
      {"nplurals=2; plural=n != 1;", {1, 0, 1, 1, 1, 1, 1}},
      {"nplurals=2; plural=(n > 1);", {0, 0, 1, 1, 1, 1, 1}},
      {"nplurals=1; plural=0;", {0, 0, 0, 0, 0, 0, 0}},
      {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
       {2, 0, 1, 2, 2, 1, 2}},
      {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
       "n%100>=20) ? 1 : 2);",
       {2, 0, 1, 2, 0, 1, 2}},
      {"nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
       "n%100>=11 ? 4 : 5);",
       {0, 1, 2, 3, 4, 4, 4}},
  };
  const long counts[] = {0, 1, 2, 5, 21, 22, 111};
  for (const row& r : rows) {
    plural_rule p;
    std::string error;
    ASSERT_TRUE(p.parse(r.header, error)) << r.header << ": " << error;
    for (std::size_t i = 0; i < std::size(counts); ++i)
      EXPECT_EQ(p.form(counts[i]), r.want[i]) << r.header << " n=" << counts[i];
  }
}

TEST(plural_rule, refuses_a_malformed_header_and_keeps_its_rule) {
  for (const char* bad : {"plural=n!=1;", "nplurals=2; plural=n !;", "nplurals=2; plural=(n==1;",
                          "nplurals=9; plural=n;", "nplurals=2; plural=n==1 ? 0;"}) {
    plural_rule p;
    std::string error;
    EXPECT_FALSE(p.parse(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(p.form(1), 0) << bad;
    EXPECT_EQ(p.form(2), 1) << bad;
  }
}

TEST(plural_rule, keeps_an_out_of_range_form_inside_the_forms) {
  plural_rule p;
  std::string error;
  ASSERT_TRUE(p.parse("nplurals=2; plural=n;", error));
  EXPECT_EQ(p.form(7), 0);
  EXPECT_EQ(p.form(1), 1);
}

constexpr const char* k_po = R"(# A comment
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

#. the fact panel's title
msgctxt "fact.title"
msgid "Fun Facts:"
msgstr "Ciekawostki:"

msgctxt "hint.fly"
msgid "Drag here "
"to fly"
msgstr "Przeciągnij "
"tutaj, \"by\" lecieć\n"

#, fuzzy
msgctxt "settings.close"
msgid "Close"
msgstr "Zamknij"

msgctxt "settings.sound"
msgid "Sound"
msgstr ""

msgctxt "missions.stars"
msgid "%d star"
msgid_plural "%d stars"
msgstr[0] "%d gwiazda"
msgstr[1] "%d gwiazdy"
msgstr[2] "%d gwiazd"
)";

TEST(catalogue, reads_translations_by_id_and_leaves_the_rest_english) {
  catalogue c;
  std::string error;
  ASSERT_TRUE(c.load(k_po, error)) << error;
  EXPECT_EQ(c.text("fact.title", "Fun Facts:"), "Ciekawostki:");
  EXPECT_EQ(c.text("hint.fly", "x"), "Przeciągnij tutaj, \"by\" lecieć\n");
  EXPECT_EQ(c.text("settings.close", "Close"), "Close") << "fuzzy entries are not used";
  EXPECT_EQ(c.text("settings.sound", "Sound"), "Sound") << "empty entries are not used";
  EXPECT_EQ(c.text("no.such.id", "Moons: none"), "Moons: none");
  struct row {
    long n;
    const char* want;
  };
  for (const row& r : {row{0, "%d gwiazd"}, row{1, "%d gwiazda"}, row{2, "%d gwiazdy"},
                       row{5, "%d gwiazd"}, row{21, "%d gwiazd"}, row{22, "%d gwiazdy"}})
    EXPECT_EQ(c.plural("missions.stars", "%d star", "%d stars", r.n), r.want) << r.n;
  EXPECT_EQ(c.plural("no.such.id", "%d star", "%d stars", 1), "%d star");
  EXPECT_EQ(c.plural("no.such.id", "%d star", "%d stars", 0), "%d stars");
}

TEST(catalogue, english_is_the_source_byte_for_byte) {
  const catalogue english;
  const std::string texts[] = {"Fun Facts:", "Starfield  ON", "Size: 1/81 x Earth", "", "a\r\nb"};
  for (const std::string& t : texts) {
    const std::string_view got = english.text("any.id", t);
    EXPECT_EQ(got, t);
    EXPECT_EQ(got.data(), t.data()) << "English is handed back, not copied";
  }
}

TEST(po_file, reports_where_a_malformed_file_goes_wrong) {
  struct row {
    const char* text;
    const char* where;
  };
  const row rows[] = {
      {"msgid \"a\"\nmsgstr \"b", "line 2"},
      {"msgid \"a\"\nmsgid \"b\"\nmsgstr \"c\"\n", "line 2"},
      {"msgid \"a\"\nmsgstr[1] \"b\"\n", "line 2"},
      {"msgid a\nmsgstr \"b\"\n", "line 1"},
      {"\"stray\"\n", "line 1"},
      {"msgid \"a\"\nmsgstr \"b\" x\n", "line 2"},
      {"msgid \"a\"\n", "line"},
  };
  for (const row& r : rows) {
    std::vector<po_entry> out;
    std::string error;
    EXPECT_FALSE(read_po(r.text, out, error)) << r.text;
    EXPECT_NE(error.find(r.where), std::string::npos) << r.text << " -> " << error;
    catalogue c;
    EXPECT_FALSE(c.load(r.text, error));
    EXPECT_TRUE(c.empty());
  }
}

// Filled into a buffer as fill() would fill a string, never cutting a character in two.
TEST(fill_into, gives_what_fill_gives_and_cuts_at_a_whole_character) {
  struct row {
    const char* form;
    std::size_t size;
    const char* want;
  };
  const row rows[] = {
      {"1 s = %s days", 64, "1 s = 19 days"},
      {"%2$s में से %1$s", 64, "ab में से 19"},
      {"100%% %s", 64, "100% 19"},
      {"%d %s", 64, "%d ab"},
      {"ab日本", 6, "ab日"},  // 2 + 3 bytes fit, the second character does not
      {"ab日本", 5, "ab"},
      {"%s日", 3, "19"},
  };
  for (const row& r : rows) {
    std::array<char, 64> out{};
    fill_into(out.data(), r.size, r.form, {"19", "ab"});
    EXPECT_STREQ(out.data(), r.want) << r.form;
    if (r.size == 64) {
      EXPECT_EQ(fill(r.form, {"19", "ab"}), r.want) << r.form;
    }
  }
}

}  // namespace
}  // namespace sc
