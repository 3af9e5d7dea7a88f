// The shaper against HarfBuzz's own hb-shape on the same subset fonts the game ships, and the
// way it breaks and orders lines.
#include "render/shaping/shaper.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace sc {
namespace {

std::string content() {
  const char* c = std::getenv("SC_CONTENT");
  return c != nullptr ? std::string(c) + "/" : std::string("content/");
}

struct hb_glyph {
  std::uint32_t glyph;
  double x;  // pen position plus offset, in font units
};

// hb-shape's "[gid=cluster@dx,dy+advance|...]", as positions along the line.
std::vector<hb_glyph> hb_shape(const std::string& font, const std::string& text) {
  const std::string cmd = "hb-shape --no-glyph-names '" + font + "' '" + text + "'";
  std::vector<hb_glyph> out;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  std::string line;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p) != nullptr) line += buf;
  pclose(p);
  double pen = 0;
  std::stringstream items(line.substr(line.find('[') + 1));
  std::string item;
  while (std::getline(items, item, '|')) {
    unsigned gid = 0, cluster = 0;
    int dx = 0, dy = 0, adv = 0;
    if (std::sscanf(item.c_str(), "%u=%u@%d,%d+%d", &gid, &cluster, &dx, &dy, &adv) == 5 ||
        (dx = dy = 0, std::sscanf(item.c_str(), "%u=%u+%d", &gid, &cluster, &adv) == 3)) {
      out.push_back({gid, pen + dx});
      pen += adv;
    }
  }
  return out;
}

TEST(shaper, shapes_as_hb_shape_does_for_the_same_font) {
  struct row {
    const char* language;
    const char* font;
    const char* text;
    bool rtl;
    double upem;
  };
  // An Arabic word (joined letters), Devanagari conjuncts (स्प, क्र), a Japanese line.
  const row rows[] = {
      {"ar", "script.ttf", "المشتري", true, 1000},
      {"hi", "script.ttf", "बृहस्पति", false, 1000},
      {"hi", "script.ttf", "शुक्र", false, 1000},
      {"ja", "script.otf", "はじめの手順をもう一度", false, 1000},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const std::string font = content() + "fonts/" + r.language + "/" + r.font;
    shaper s;
    std::string error;
    ASSERT_TRUE(s.load({font}, 24, r.rtl, error)) << error;
    const std::vector<hb_glyph> want = hb_shape(font, r.text);
    ASSERT_FALSE(want.empty()) << "hb-shape (libharfbuzz-bin) gave nothing for " << font;
    const shaped_block& b = s.layout(r.text, -1);
    ASSERT_EQ(b.lines.size(), 1u);
    ASSERT_EQ(b.lines[0].count, want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(b.glyphs[i].glyph, want[i].glyph) << i;
      EXPECT_NEAR(b.glyphs[i].x, want[i].x * 24 / r.upem, 1e-3) << i;
    }
  }
}

TEST(shaper, breaks_lines_at_spaces_and_between_japanese_and_chinese_characters) {
  struct row {
    const char* language;
    const char* line;
    const char* before_stop;
  };
  const row rows[] = {
      {"ja", "このバージョンでは絵を保存できません。", "このバージョンでは絵を保存できません"},
      {"zh", "这个版本的游戏不能保存图片。", "这个版本的游戏不能保存图片"},
  };
  std::string error;
  for (const row& r : rows) {
    SCOPED_TRACE(r.language);
    const std::string dir = content() + "fonts/" + r.language + "/";
    shaper cjk;
    ASSERT_TRUE(cjk.load({dir + "script.otf", dir + "latin.ttf"}, 24, false, error)) << error;
    const double whole = cjk.width(r.line);
    const shaped_block& b = cjk.layout(r.line, whole / 2);
    ASSERT_GE(b.lines.size(), 2u) << "no space, yet it wraps";
    for (const shaped_line& l : b.lines) EXPECT_LE(l.width, whole / 2 + 1e-9);
    // Kinsoku: the closing full stop never starts a line, even where it alone overflows.
    const double before_stop = cjk.width(r.before_stop);
    const shaped_block& tight = cjk.layout(r.line, before_stop + 0.5);
    EXPECT_EQ(tight.lines.size(), 2u);
    EXPECT_GT(tight.lines.back().count, 1u) << "the stop went down with the character before it";
  }

  shaper hi;
  ASSERT_TRUE(hi.load({content() + "fonts/hi/script.ttf", content() + "fonts/hi/latin.ttf"}, 24,
                      false, error))
      << error;
  const std::string words = "पहले कदम फिर से दिखाओ";
  const double w = hi.width("पहले कदम फिर");
  const shaped_block& h = hi.layout(words, w + 1);
  ASSERT_EQ(h.lines.size(), 2u);
  EXPECT_NEAR(h.lines[0].width, w, 1e-6) << "the space at the break is not drawn";
  EXPECT_NEAR(h.lines[1].width, hi.width("से दिखाओ"), 1e-6);
}

// The same characters are drawn differently in Japan and in China: each language ships its
// own face of the collection.
TEST(shaper, chinese_and_japanese_each_draw_with_their_own_face) {
  struct row {
    const char* language;
    const char* family;
  };
  for (const row& r : {row{"ja", "Noto Sans CJK JP"}, row{"zh", "Noto Sans CJK SC"}}) {
    FT_Library ft = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&ft), 0);
    FT_Face face = nullptr;
    const std::string font = content() + "fonts/" + r.language + "/script.otf";
    ASSERT_EQ(FT_New_Face(ft, font.c_str(), 0, &face), 0) << font;
    EXPECT_STREQ(face->family_name, r.family) << font;
    FT_Done_Face(face);
    FT_Done_FreeType(ft);
  }
}

TEST(shaper, orders_right_to_left_runs_and_falls_back_for_latin) {
  shaper ar;
  std::string error;
  ASSERT_TRUE(ar.load({content() + "fonts/ar/script.ttf", content() + "fonts/ar/latin.ttf"}, 24,
                      true, error))
      << error;
  // "Moons: 95" with Arabic words: the number stays left to right, at the line's left end
  // after the words read from the right.
  const shaped_block& b = ar.layout("الأقمار: 95", -1);
  ASSERT_EQ(b.lines.size(), 1u);
  EXPECT_TRUE(b.lines[0].right_to_left);
  const shaped_block& digits = ar.layout("95", -1);
  const std::uint32_t nine = digits.glyphs[0].glyph, five = digits.glyphs[1].glyph;
  ASSERT_GE(b.lines[0].count, 3u);
  EXPECT_EQ(b.glyphs[0].glyph, nine) << "the number comes first from the left";
  EXPECT_EQ(b.glyphs[1].glyph, five);
  // An English fact in the Arabic game reads left to right.
  EXPECT_FALSE(ar.layout("Venus is hot.", -1).lines[0].right_to_left);
  // A text laid out again is the same block, not a new one.
  EXPECT_EQ(&ar.layout("الأقمار: 95", -1), &b);
}

TEST(shaper, refuses_a_missing_font_and_stays_empty) {
  shaper s;
  std::string error;
  EXPECT_FALSE(s.load({content() + "fonts/no-such.ttf"}, 24, false, error));
  EXPECT_NE(error.find("no-such"), std::string::npos);
  EXPECT_FALSE(s.loaded());
  EXPECT_TRUE(s.layout("abc", -1).lines.empty());
}

}  // namespace
}  // namespace sc
