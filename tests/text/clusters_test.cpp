#include "text/clusters.hpp"

#include <gtest/gtest.h>

#include <string>

namespace sc {
namespace {

TEST(clusters, typing_out_never_splits_a_letter_from_its_marks_or_a_conjunct) {
  struct row {
    std::string s;
    long n;
    std::string want;
  };
  const row rows[] = {
      {"MARS", 2, "MA"},
      {"MARS", 9, "MARS"},
      {"MARS", 0, ""},
      {"MARS", -3, ""},
      // क्ष (ka, virama, ssa) is one letter; then ि (a vowel sign) stays on its consonant.
      {"क्षितिज", 1, "क्षि"},
      {"क्षितिज", 2, "क्षिति"},
      // स्+त+े: a conjunct with its vowel sign.
      {"नमस्ते", 3, "नमस्ते"},
      {"नमस्ते", 2, "नम"},
      // An Arabic letter keeps its harakat: بَ then تُ.
      {"بَتُ", 1, "بَ"},
      {"e\u0301a", 1, "e\u0301"},
      {"A\r\nB", 2, "A\r\n"},
      {"日本語", 2, "日本"},
  };
  for (const row& r : rows) EXPECT_EQ(clusters_left(r.s, r.n), r.want) << r.s << " " << r.n;
  EXPECT_EQ(cluster_count("नमस्ते"), 3u);
  EXPECT_EQ(cluster_count("AUTOPILOT: MARS"), 15u);
  EXPECT_EQ(cluster_count(""), 0u);
}

TEST(upper_case, cases_by_code_point_with_the_languages_rules) {
  struct row {
    std::string s;
    bool turkish;
    std::string want;
  };
  const row rows[] = {
      {"Piloto automático: Júpiter", false, "PILOTO AUTOMÁTICO: JÚPITER"},
      {"niño", false, "NIÑO"},
      {"żółć łódź", false, "ŻÓŁĆ ŁÓDŹ"},
      {"istanbul ığdır", true, "İSTANBUL IĞDIR"},
      {"istanbul", false, "ISTANBUL"},
      {"юпитер", false, "ЮПИТЕР"},
      {"їжак", false, "ЇЖАК"},
      {"ζεύς", false, "ΖΕΎΣ"},
      {"المشتري 木星 बृहस्पति", false, "المشتري 木星 बृहस्पति"},
      {"ÿ ß", false, "Ÿ ß"},
  };
  std::string out;
  for (const row& r : rows) {
    upper_case(r.s, out, r.turkish);
    EXPECT_EQ(out, r.want) << r.s;
  }
}

}  // namespace
}  // namespace sc
