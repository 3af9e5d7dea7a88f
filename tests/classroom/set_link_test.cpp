#include "classroom/set_link.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace sc {
namespace {

const char* const k_set =
    "level Our class trip\n"
    "mission mars_visit\n"
    "name A visit to Mars\n"
    "goal Fly to the red planet \xE2\x80\x99\n"  // a curly apostrophe: UTF-8 goes through
    "check near Mars 8\n";

// A payload as a link would carry it, built by hand so a test can get any part of it wrong.
std::string b64(const std::string& bytes) {
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  unsigned acc = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 6) out += a[(acc >> (bits -= 6)) & 63];
  }
  if (bits > 0) out += a[(acc << (6 - bits)) & 63];
  return out;
}

std::string raw_deflate(const std::string& text) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, text.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

std::string payload(const std::string& packed, unsigned char version = 1) {
  const auto crc =
      crc32(0, reinterpret_cast<const Bytef*>(packed.data()), static_cast<uInt>(packed.size()));
  std::string head(1, static_cast<char>(version));
  for (int s = 24; s >= 0; s -= 8) head += static_cast<char>((crc >> s) & 0xff);
  return b64(head + packed);
}

TEST(set_link, a_set_goes_through_a_whole_address_and_comes_back_the_same) {
  const std::string value = set_link_value(k_set);
  EXPECT_EQ(value, payload(raw_deflate(k_set)));  // the format the teacher's page writes
  for (const std::string& link :
       {"https://school.example/solar/index.html#set=" + value, "#set=" + value, "set=" + value,
        "#lang=en&set=" + value + "&ufo=0"}) {
    std::string text, why;
    ASSERT_TRUE(read_set_link(link, text, why)) << link << ": " << why;
    EXPECT_EQ(text, k_set);
  }
}

TEST(set_link, links_that_are_not_whole_sets_are_refused_with_their_reason) {
  const std::string good = set_link_value(k_set);
  std::string flipped = good;
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  const std::string packed = raw_deflate(k_set);
  const std::string damaged = "This link is damaged. Ask for the link again.";
  const std::string not_set = "This link does not hold a mission set.";
  const std::string too_long = "This link is too long to hold a mission set.";
  struct {
    std::string link, why;
  } cases[] = {
      {"#set=" + flipped, damaged},                          // a letter changed: the checksum
      {"#set=" + good.substr(0, good.size() - 3), damaged},  // cut short
      {"#set=" + good + "%20", damaged},                     // a character no link of ours has
      {"#set=../../etc/passwd", damaged},                    // no path is ever read
      {"#set=" + payload(packed + "xyz"), damaged},          // bytes after the deflated end
      {"#set=" + payload(packed.substr(0, 10)), damaged},    // deflated stream cut short
      {"#set=" + payload(packed, 2), not_set},               // a later kind of link
      {"#set=" + payload(raw_deflate(std::string("a\0b", 3))), not_set},
      {"#lang=fr", not_set},  // settings only
      {"#set=", damaged},
      {"#set=" + std::string(k_link_chars, 'A'), too_long},
  };
  for (const auto& c : cases) {
    std::string text = "left over", why;
    EXPECT_FALSE(read_set_link(c.link, text, why)) << c.link;
    EXPECT_EQ(why, c.why) << c.link;
    EXPECT_TRUE(text.empty() || text == "left over") << c.link;
  }
}

TEST(set_link, a_small_link_that_would_inflate_past_the_limit_is_refused) {
  // 4 MB of one letter deflates to a few kilobytes: a link that is small but a zip bomb.
  const std::string bomb = payload(raw_deflate(std::string(4 << 20, 'a')));
  ASSERT_LT(bomb.size(), k_link_chars);
  std::string text, why;
  EXPECT_FALSE(read_set_link("#set=" + bomb, text, why));
  EXPECT_EQ(why, "This link is too long to hold a mission set.");
  // A set as large as any may be still reads.
  const std::string largest(k_link_text_bytes, 'b');
  EXPECT_TRUE(read_set_link("#set=" + set_link_value(largest), text, why)) << why;
  EXPECT_EQ(text, largest);
  EXPECT_FALSE(read_set_link("#set=" + set_link_value(largest + "b"), text, why));
}

TEST(set_link, fields_of_a_fragment_keep_their_order_and_malformed_ones_are_refused) {
  link_fields f;
  std::string why;
  ASSERT_TRUE(read_link_fields("x.html#a=1&&b=two&c=", f, why)) << why;
  ASSERT_EQ(f.fields.size(), 3u);
  EXPECT_EQ(f.fields[1].first, "b");
  EXPECT_EQ(*f.find("b"), "two");
  EXPECT_EQ(*f.find("c"), "");
  EXPECT_EQ(f.find("d"), nullptr);
  for (const char* bad : {"#a", "#=1", "#a=1&b", "#a=<script>", "#a=1#b=2"})
    EXPECT_FALSE(read_link_fields(bad, f, why)) << bad;
}

TEST(set_link, a_set_id_follows_the_text) {
  EXPECT_EQ(set_id(k_set), set_id(std::string(k_set)));
  EXPECT_NE(set_id(k_set), set_id(std::string(k_set) + "\n"));
  EXPECT_EQ(set_id_text(0x0012abcfu), "0012abcf");
}

}  // namespace
}  // namespace sc
