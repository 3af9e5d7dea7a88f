#include "combat/facts/fun_fact_catalogue.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

namespace sc {
namespace {

TEST(fun_fact_catalogue, builds_entries_in_the_entry_format) {
  fun_fact_catalogue c;
  std::string error;
  ASSERT_TRUE(c.parse("# comment\n\n@A\none\n{\ntwo\n\n# kept\n}\nthree\n@B b\nonly\n", error))
      << error;
  EXPECT_EQ(c.size(), 2u);
  ASSERT_NE(c.entry("A"), nullptr);
  EXPECT_EQ(*c.entry("A"), "\r\n|one\r\n|two\r\n\r\n# kept\r\n|three\r\n|");
  ASSERT_NE(c.entry("B b"), nullptr);
  EXPECT_EQ(*c.entry("B b"), "\r\n|only\r\n|");

  fun_fact_catalogue crlf;
  ASSERT_TRUE(crlf.parse("@A\r\none\r\n{\r\ntwo\r\n\r\n# kept\r\n}\r\nthree", error)) << error;
  EXPECT_EQ(*crlf.entry("A"), *c.entry("A"));
}

TEST(fun_fact_catalogue, get_picks_counter_mod_n_plus_one) {
  fun_fact_catalogue c;
  std::string error;
  ASSERT_TRUE(c.parse("@A\none\n{\ntwo\n\nlines\n}\nthree\n", error)) << error;
  const std::pair<long, std::string> rows[] = {{0, "one\r\n"},
                                               {1, "two\r\n\r\nlines\r\n"},
                                               {2, "three\r\n"},
                                               {3, "one\r\n"},
                                               {5, "three\r\n"}};
  for (const auto& [counter, want] : rows) EXPECT_EQ(c.get("A", counter), want) << counter;
  EXPECT_EQ(c.get("a", 0), std::nullopt);
  EXPECT_EQ(c.get("A ", 0), std::nullopt);

  // An entry without facts, only possible when set by hand, must not divide by zero.
  c.set_entry("empty", "\r\n|");
  EXPECT_EQ(c.get("empty", 4), std::nullopt);
}

TEST(fun_fact_catalogue, malformed_text_fails_with_a_line_and_leaves_it_empty) {
  struct row {
    const char* text;
    const char* error;
  };
  const row rows[] = {
      {"@A\n@B\nx\n", "line 1: entry \"A\" has no facts"},
      {"@A\nx\n@B\n", "line 3: entry \"B\" has no facts"},
      {"@A\nx|y\n", "line 2: '|' inside a fact"},
      {"@A\n{\nx\ny|\n}\n", "line 4: '|' inside a fact"},
      {"x\n@A\ny\n", "line 1: fact before the first @key line"},
      {"@A\n{\nx\n", "line 2: a fact opened with '{' is not closed"},
      {"@A\nx\n}\n", "line 3: '}' without '{'"},
      {"@A\n{\n\n}\n", "line 2: empty fact"},
      {"@A\nx\n@A\ny\n", "line 3: key \"A\" given twice"},
      {"@\nx\n", "line 1: empty key"},
      {"# nothing\n", "no entries"},
      {"", "no entries"},
  };
  for (const row& r : rows) {
    fun_fact_catalogue c;
    c.set_entry("old", "\r\n|kept?\r\n|");
    std::string error;
    EXPECT_FALSE(c.parse(r.text, error)) << r.text;
    EXPECT_NE(error.find(r.error), std::string::npos) << r.text << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(c.size(), 0u) << r.text;
  }
}

TEST(fun_fact_catalogue, load_reports_a_missing_or_bad_file) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::string missing = (dir / "sc_no_such_facts.txt").string();
  fun_fact_catalogue c;
  std::string error;
  EXPECT_FALSE(c.load(missing, error));
  // The reason is the system's own wording, which differs between systems.
  EXPECT_EQ(error.rfind("cannot open " + missing + ": ", 0), 0u) << error;
  EXPECT_GT(error.size(), ("cannot open " + missing + ": ").size()) << "the line says why";
  EXPECT_EQ(c.size(), 0u);

  const std::string bad = (dir / "sc_bad_facts.txt").string();
  {
    std::FILE* f = std::fopen(bad.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("@Sun\nhot | bright\n", f);
    std::fclose(f);
  }
  EXPECT_FALSE(c.load(bad, error));
  EXPECT_EQ(error, bad + ": line 2: '|' inside a fact");
  EXPECT_EQ(c.size(), 0u);
  std::filesystem::remove(bad);
}

}  // namespace
}  // namespace sc
