// What the voices of Japanese and Chinese are given: espeak-ng reads Japanese only from kana and
// Chinese only from pinyin, so their reading lists are rewritten at build time, and the
// rewritten text is kept beside the built catalogue for a reader to check.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "test_world.hpp"
#include "text/languages.hpp"

namespace sc {
namespace {

namespace fs = std::filesystem;

std::string content() {
  const char* env = std::getenv("SC_CONTENT");
  return env != nullptr ? std::string(env) + "/" : std::string(SC_CONTENT_DIR) + "/";
}

// The converter run on one list, through files of our own: nothing of the text reaches a shell.
std::string converted(const std::string& code, const std::string& list) {
  testing::temp_dir dir;
  const std::string in = dir.path + "/in.list";
  std::ofstream(in, std::ios::binary) << list;
  const std::string command = "sh '" SC_CONTENT_SOURCE_DIR "/../tools/soundgen/spoken_script.sh' " +
                              code + " < '" + in + "' 2>&1";
  std::FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return "(the converter did not start)";
  std::string out;
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), int(buf.size()), p) != nullptr) out += buf.data();
  pclose(p);
  return out;
}

// Whether a text holds a CJK ideograph (U+4E00..U+9FFF): what neither voice can read.
bool has_ideograph(const std::string& s) {
  for (std::size_t i = 0; i + 2 < s.size(); ++i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    if (b(0) >= 0xE4 && b(0) <= 0xE9 && (b(1) & 0xC0) == 0x80 && (b(2) & 0xC0) == 0x80) return true;
  }
  return false;
}

TEST(spoken_script, japanese_kanji_become_kana_and_chinese_becomes_pinyin_by_its_words) {
  struct row {
    const char* code;
    const char* list;
    const char* spoken;
  };
  for (const row& r : {
           row{"ja", "readings/ja/1.ogg\t太陽は星です。\n",
               "readings/ja/1.ogg\tたいようはほしです。\n"},
           // Katakana and figures stay: the voice reads them as they are.
           row{"ja", "readings/ja/2.ogg\t木星のリングは1979年に見つかった。\n",
               "readings/ja/2.ogg\tもくせいのリングは1979ねんにみつかった。\n"},
           // 还 reads hai2 in 还会, 行 xing2 in 行星; the neutral tone is written 5.
           row{"zh", "readings/zh/1.ogg\t太阳还会发光约50亿年。\n",
               "readings/zh/1.ogg\ttai4 yang2 hai2 hui4 fa1 guang1 yue1 50 yi4 nian2 .\n"},
           row{"zh", "readings/zh/2.ogg\t土星是行星吗？\n",
               "readings/zh/2.ogg\ttu3 xing1 shi4 xing2 xing1 ma5 ?\n"},
           // A language its voice reads as written passes through untouched.
           row{"fr", "readings/fr/1.ogg\tLe Soleil est une étoile.\n",
               "readings/fr/1.ogg\tLe Soleil est une étoile.\n"},
       })
    EXPECT_EQ(converted(r.code, r.list), r.spoken) << r.code << ": " << r.list;
}

TEST(spoken_script, the_built_kana_and_pinyin_beside_the_catalogues_hold_no_ideograph) {
  int checked = 0;
  for (const language& l : languages()) {
    const std::string code(l.code);
    if (l.voice.empty() || (code != "ja" && !code.starts_with("zh"))) continue;
    if (!fs::exists(content() + "po/" + code + ".po")) continue;
    SCOPED_TRACE(code);
    std::ifstream in(content() + "po/" + code + ".spoken.txt", std::ios::binary);
    ASSERT_TRUE(in.good()) << "the converted text is kept beside the catalogue";
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
      ++lines;
      EXPECT_TRUE(line.starts_with("readings/" + code + "/")) << line;
      EXPECT_FALSE(has_ideograph(line.substr(line.find('\t') + 1))) << line;
    }
    EXPECT_GT(lines, 100);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace sc
