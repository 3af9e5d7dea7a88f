// Checks the catalogue the game ships: its counts, format, characters and the UFO story layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/facts/fun_fact_catalogue.hpp"
#include "text/string_helpers.hpp"

namespace sc {
namespace {

// The build's content folder once it holds the texts, else the source tree.
std::string text_path(const std::string& name) {
  if (const char* dir = std::getenv("SC_CONTENT")) {
    const std::filesystem::path built = std::filesystem::path(dir) / "text" / name;
    if (std::filesystem::exists(built)) return built.string();
  }
  return (std::filesystem::path(SC_TEXT_SOURCE_DIR) / name).string();
}

// Split by hand rather than through the catalogue, so a fault there cannot hide here.
std::vector<std::string> facts_of(const std::string& entry) {
  std::vector<std::string> facts;
  std::size_t start = entry.find('|') + 1;
  for (std::size_t bar; (bar = entry.find('|', start)) != std::string::npos; start = bar + 1) {
    facts.push_back(entry.substr(start, bar - start));
  }
  return facts;
}

std::vector<std::string> lines_of(std::string_view fact) {
  std::vector<std::string> lines;
  for (std::size_t at; (at = fact.find("\r\n")) != std::string_view::npos;) {
    lines.emplace_back(fact.substr(0, at));
    fact.remove_prefix(at + 2);
  }
  lines.emplace_back(fact);
  return lines;
}

bool has_lower_case(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}

bool allowed(std::string_view line) {
  for (std::size_t i = 0; i < line.size();) {
    const unsigned char b = static_cast<unsigned char>(line[i]);
    if (b >= 0x20 && b < 0x7f) {
      ++i;
      continue;
    }
    bool known = false;
    for (std::string_view extra : {"°", "’", "×"}) {
      if (line.substr(i, extra.size()) == extra) {
        i += extra.size();
        known = true;
        break;
      }
    }
    if (!known) return false;
  }
  return true;
}

struct expectation {
  const char* key;
  std::size_t facts;
  std::size_t multi_line;
};

constexpr expectation k_expected[] = {
    {"Sun", 11, 0},     {"Mercury", 14, 0}, {"Venus", 20, 1},  {"Earth", 15, 1},
    {"Mars", 12, 1},    {"Jupiter", 13, 1}, {"Saturn", 14, 0}, {"Uranus", 15, 0},
    {"Neptune", 13, 1}, {"Ceres", 3, 0},    {"Pluto", 8, 0},   {"Makemake", 3, 0},
    {"Eris", 4, 0},     {"Haumea", 5, 0},   {"Moon", 10, 3},   {"UFO", 13, 11},
};

class shipped_facts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    loaded_ = catalogue_.load(text_path("facts.txt"), error);
    error_ = error;
  }
  void SetUp() override { ASSERT_TRUE(loaded_) << error_; }

  static inline fun_fact_catalogue catalogue_;
  static inline bool loaded_ = false;
  static inline std::string error_;
};

TEST_F(shipped_facts, every_key_has_its_count_of_facts_and_of_multi_line_facts) {
  EXPECT_EQ(catalogue_.size(), std::size(k_expected));
  for (const expectation& e : k_expected) {
    const std::string* entry = catalogue_.entry(e.key);
    ASSERT_NE(entry, nullptr) << e.key;
    EXPECT_TRUE(entry->starts_with("\r\n|")) << e.key;
    EXPECT_TRUE(entry->ends_with("\r\n|")) << e.key;
    const std::vector<std::string> facts = facts_of(*entry);
    EXPECT_EQ(facts.size(), e.facts) << e.key;
    std::size_t multi = 0;
    for (const std::string& f : facts) {
      EXPECT_TRUE(f.ends_with("\r\n")) << e.key << ": " << f;
      multi += lines_of(f).size() > 2 ? 1 : 0;
    }
    EXPECT_EQ(multi, e.multi_line) << e.key;
  }
  EXPECT_EQ(catalogue_.entry("Halley's Comet"), nullptr);
}

TEST_F(shipped_facts, lines_are_short_and_use_only_the_font_s_characters) {
  for (const expectation& e : k_expected) {
    for (const std::string& f : facts_of(*catalogue_.entry(e.key))) {
      for (const std::string& line : lines_of(f)) {
        EXPECT_LT(utf8_length(line), 200u) << e.key << ": " << line;
        EXPECT_TRUE(allowed(line)) << e.key << ": " << line;
      }
    }
  }
}

TEST_F(shipped_facts, the_moon_repeats_the_earth_s_one_moon_text) {
  const std::vector<std::string> earth = facts_of(*catalogue_.entry("Earth"));
  std::size_t shared = 0;
  for (const std::string& f : facts_of(*catalogue_.entry("Moon"))) {
    shared += std::count(earth.begin(), earth.end(), f);
  }
  EXPECT_EQ(shared, 1u);
}

TEST_F(shipped_facts, ufo_texts_are_capitals_under_one_common_heading) {
  const std::vector<std::string> texts = facts_of(*catalogue_.entry("UFO"));
  std::string heading;
  for (const std::string& t : texts) {
    EXPECT_FALSE(has_lower_case(t)) << t;
    const std::vector<std::string> lines = lines_of(t);
    if (lines.size() == 2) continue;
    ASSERT_GE(lines.size(), 4u) << t;
    if (heading.empty()) heading = lines[0];
    EXPECT_EQ(lines[0], heading) << t;
    EXPECT_EQ(lines[1], "") << t;
    EXPECT_FALSE(lines[2].empty()) << t;
  }
  EXPECT_FALSE(heading.empty());
}

TEST_F(shipped_facts, selection_wraps_per_entry) {
  const std::optional<std::string> sun1 = catalogue_.get("Sun", 0);
  ASSERT_TRUE(sun1.has_value());
  EXPECT_TRUE(sun1->starts_with("The Sun is about 4.6 billion years old"));
  EXPECT_EQ(catalogue_.get("Sun", 11), sun1);
  EXPECT_NE(catalogue_.get("Sun", 10), sun1);
  EXPECT_EQ(catalogue_.get("Ceres", 3), catalogue_.get("Ceres", 0));
  EXPECT_NE(catalogue_.get("Ceres", 2), catalogue_.get("Ceres", 0));
  EXPECT_EQ(catalogue_.get("UFO", 13), catalogue_.get("UFO", 0));
  EXPECT_EQ(catalogue_.get("Halley's Comet", 0), std::nullopt);
}

TEST(shipped_briefing, four_paragraphs_in_capitals) {
  std::FILE* f = std::fopen(text_path("briefing.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string text;
  char buf[512];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  std::vector<std::string> paragraphs;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find("\n\n", start)) != std::string::npos; start = at + 2) {
    paragraphs.push_back(text.substr(start, at - start));
  }
  paragraphs.push_back(text.substr(start));
  ASSERT_EQ(paragraphs.size(), 4u);
  for (const std::string& p : paragraphs) {
    EXPECT_FALSE(p.empty() || p == "\n");
    EXPECT_FALSE(has_lower_case(p)) << p;
    EXPECT_TRUE(allowed(p.back() == '\n' ? p.substr(0, p.size() - 1) : p)) << p;
  }
  EXPECT_NE(text.find("OPERATION H.E.A.L."), std::string::npos);
}

}  // namespace
}  // namespace sc
