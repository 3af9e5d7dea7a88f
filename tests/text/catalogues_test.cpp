// Every shipped catalogue against the template the code and content files make: each id
// present, no stale ids, placeholders that match the English ones, and as many plural forms
// as the language's rule has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "text/catalogue.hpp"
#include "text/languages.hpp"
#include "text/plural_rule.hpp"
#include "text/po_file.hpp"

namespace sc {
namespace {

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The printf conversions a text holds, in the order the arguments are taken: %s, %d, %.0f
// and the numbered %1$s kinds (sorted by number), "%%" and a per cent sign in text left out.
std::vector<std::string> placeholders(const std::string& s) {
  std::map<int, std::string> numbered;
  std::vector<std::string> plain;
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] != '%') continue;
    if (s[i + 1] == '%') {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    int number = 0;
    if (j + 1 < s.size() && s[j] >= '1' && s[j] <= '9' && s[j + 1] == '$') {
      number = s[j] - '0';
      j += 2;
    }
    while (j < s.size() && (s[j] == '.' || (s[j] >= '0' && s[j] <= '9') || s[j] == 'l')) ++j;
    if (j >= s.size()) break;
    // A per cent sign before a space or a letter of another script ("71%は") is text.
    if (std::string_view("sdifuxc").find(s[j]) == std::string_view::npos) continue;
    const std::string kind = s.substr(i + 1, j - i).substr(number > 0 ? 2 : 0);
    if (number > 0)
      numbered[number] = kind;
    else
      plain.push_back(kind);
    i = j;
  }
  for (auto& [n, k] : numbered) plain.push_back(k);
  return plain;
}

std::map<std::string, po_entry> by_id(const std::vector<po_entry>& entries) {
  std::map<std::string, po_entry> out;
  for (const po_entry& e : entries)
    if (!e.id.empty()) out[e.context.empty() ? e.id : e.context] = e;
  return out;
}

TEST(catalogues, placeholders_are_read_as_printf_takes_its_arguments) {
  EXPECT_EQ(placeholders("Size: %s x Earth"), (std::vector<std::string>{"s"}));
  EXPECT_EQ(placeholders("%2$s de %1$s, 100%%"), (std::vector<std::string>{"s", "s"}));
  EXPECT_EQ(placeholders("Moons: %d, %.0f"), (std::vector<std::string>{"d", ".0f"}));
  EXPECT_NE(placeholders("Moons: %s"), placeholders("Moons: %d"));
}

TEST(catalogues, every_language_has_every_id_with_matching_placeholders_and_forms) {
  std::vector<po_entry> pot;
  std::string error;
  ASSERT_TRUE(read_po(read(SC_PO_TEMPLATE), pot, error)) << error;
  const auto source = by_id(pot);
  ASSERT_GT(source.size(), 100u);
  for (const language& l : languages()) {
    if (l.code == "en") continue;
    SCOPED_TRACE(std::string(l.code));
    const std::filesystem::path path =
        std::filesystem::path(SC_PO_DIR) / (std::string(l.code) + ".po");
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    std::vector<po_entry> po;
    ASSERT_TRUE(read_po(read(path), po, error)) << path << ": " << error;
    plural_rule rule;
    const std::string forms = po_header_field(po, "Plural-Forms");
    ASSERT_FALSE(forms.empty()) << "no Plural-Forms header";
    ASSERT_TRUE(rule.parse(forms, error)) << error;
    const auto have = by_id(po);
    for (const auto& [id, e] : source) {
      const auto it = have.find(id);
      if (it == have.end()) {
        ADD_FAILURE() << id << " is missing";
        continue;
      }
      EXPECT_EQ(it->second.id, e.id) << id << ": the English source differs from the template's";
      const std::vector<std::string> want = placeholders(e.id);
      const std::size_t n = e.id_plural.empty() ? 1 : static_cast<std::size_t>(rule.forms());
      EXPECT_EQ(it->second.strs.size(), n) << id;
      for (const std::string& s : it->second.strs) {
        if (!s.empty()) {
          EXPECT_EQ(placeholders(s), want) << id << ": " << s;
        }
      }
    }
    for (const auto& [id, e] : have)
      EXPECT_TRUE(source.count(id) != 0) << id << " is in no template entry";
  }
}

// The languages whose counts take several forms, as their shipped catalogues say the
// certificate's stars: the form the header's rule picks and the words it gives.
TEST(catalogues, counts_take_the_form_their_language_gives_them) {
  struct row {
    const char* code;
    long n;
    int form;
    const char* text;
  };
  const row rows[] = {
      {"pl", 0, 2, "%s z %s gwiazdek"},  {"pl", 1, 0, "%s z %s gwiazdki"},
      {"pl", 2, 1, "%s z %s gwiazdek"},  {"pl", 5, 2, "%s z %s gwiazdek"},
      {"pl", 21, 2, "%s z %s gwiazdek"}, {"ar", 0, 0, "%s من %s نجمة"},
      {"ar", 1, 1, "%s من %s نجمة"},     {"ar", 2, 2, "%s من %s نجمة"},
      {"ar", 5, 3, "%s من %s نجوم"},     {"ar", 21, 4, "%s من %s نجمة"},
      {"uk", 1, 0, "%s з %s зірки"},     {"uk", 2, 1, "%s з %s зірок"},
      {"uk", 11, 2, "%s з %s зірок"},    {"uk", 21, 0, "%s з %s зірки"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.code) + " n=" + std::to_string(r.n));
    const std::string text = read(std::filesystem::path(SC_PO_DIR) / (std::string(r.code) + ".po"));
    std::vector<po_entry> po;
    std::string error;
    ASSERT_TRUE(read_po(text, po, error)) << error;
    plural_rule rule;
    ASSERT_TRUE(rule.parse(po_header_field(po, "Plural-Forms"), error)) << error;
    EXPECT_EQ(rule.form(r.n), r.form);
    catalogue c;
    ASSERT_TRUE(c.load(text, error)) << error;
    EXPECT_EQ(c.plural("certificate.stars", "%s of %s star", "%s of %s stars", r.n), r.text);
  }
}

}  // namespace
}  // namespace sc
