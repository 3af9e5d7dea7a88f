// Every character of every shipped catalogue has a glyph of its own in the fonts its language
// draws with: Courier Prime's atlas for the Latin languages, the subset fonts' chain for the
// others (a character no font covers would shape as the lead font's empty box).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/font.hpp"
#include "render/shaping/shaper.hpp"
#include "text/languages.hpp"
#include "text/po_file.hpp"

namespace sc {
namespace {

std::string content() {
  const char* c = std::getenv("SC_CONTENT");
  return c != nullptr ? std::string(c) + "/" : std::string("content/");
}

std::vector<std::string> translations(const language& l) {
  std::ifstream in(content() + "po/" + std::string(l.code) + ".po", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::vector<po_entry> po;
  std::string error;
  EXPECT_TRUE(read_po(s.str(), po, error)) << error;
  std::vector<std::string> out;
  for (const po_entry& e : po)
    if (!e.id.empty())
      for (const std::string& t : e.strs)
        if (!t.empty()) out.push_back(t);
  return out;
}

char32_t next_code_point(const std::string& s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
  char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
  ++i;
  for (int k = 0; k < extra && i < s.size(); ++k, ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return cp;
}

TEST(catalogue_glyphs, every_character_of_every_language_has_its_glyph) {
  font_face courier;
  std::string error;
  ASSERT_TRUE(courier.load(content() + "fonts/CourierPrime-Regular.otf", 24, error)) << error;
  for (const language& l : languages()) {
    if (l.code == "en") continue;
    SCOPED_TRACE(std::string(l.code));
    const std::vector<std::string> texts = translations(l);
    ASSERT_GT(texts.size(), 100u);
    if (l.fonts[0].empty()) {
      for (const std::string& t : texts)
        for (std::size_t i = 0; i < t.size();) {
          const char32_t cp = next_code_point(t, i);
          if (cp == '\n' || cp == '\r') continue;
          const font_glyph* g = courier.find(cp);
          EXPECT_TRUE(g != nullptr && g->cp == cp)
              << "U+" << std::hex << static_cast<unsigned>(cp) << " in \"" << t << "\"";
        }
      continue;
    }
    shaper s;
    std::vector<std::string> chain;
    for (std::string_view f : l.fonts)
      if (!f.empty())
        chain.push_back(content() + "fonts/" + std::string(l.code) + "/" + std::string(f));
    ASSERT_TRUE(s.load(chain, 24, l.right_to_left, error)) << error;
    for (const std::string& t : texts) {
      const shaped_block& b = s.layout(t, -1);
      for (const shaped_glyph& g : b.glyphs) EXPECT_NE(g.glyph, 0u) << "in \"" << t << "\"";
    }
  }
}

}  // namespace
}  // namespace sc
