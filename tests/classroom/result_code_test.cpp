#include "classroom/result_code.hpp"

#include <gtest/gtest.h>

namespace sc {
namespace {

using m = result_mark;

TEST(result_code, results_come_back_mark_for_mark) {
  const set_result cases[] = {
      {0u, {}},
      {0xffffffffu,
       {m::right_first, m::right_first, m::right_first, m::right_first, m::right_first,
        m::right_first}},
      {0x8badf00du, {m::not_done, m::done, m::right_later, m::right_first}},
      {1u, {m::done}},
  };
  for (const set_result& r : cases) {
    const std::string code = result_code(r);
    EXPECT_LE(code.size(), 16u) << code;
    const auto back = read_result_code(code);
    ASSERT_TRUE(back) << code;
    EXPECT_EQ(back->set, r.set) << code;
    EXPECT_EQ(back->marks, r.marks) << code;
  }
}

TEST(result_code, a_code_reads_as_a_pupil_may_type_it) {
  const set_result r{0x00c0ffeeu, {m::done, m::right_first}};
  const std::string code = result_code(r);
  std::string typed;
  for (char c : code) {
    if (c == '-') continue;
    typed += c == '0' ? 'o' : c == '1' ? 'l' : static_cast<char>(std::tolower(c));
    typed += ' ';
  }
  const auto back = read_result_code(typed);
  ASSERT_TRUE(back) << typed;
  EXPECT_EQ(back->set, r.set);
  EXPECT_EQ(back->marks, r.marks);
}

TEST(result_code, every_wrong_letter_and_every_swap_of_neighbours_fails_the_check) {
  const std::string code = result_code({0x1234abcdu, {m::right_later, m::done, m::not_done}});
  const std::string letters = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '-') continue;
    for (char c : letters) {
      if (c == code[i]) continue;
      std::string bad = code;
      bad[i] = c;
      EXPECT_FALSE(read_result_code(bad)) << bad;
    }
  }
  std::string plain;
  for (char c : code)
    if (c != '-') plain += c;
  for (std::size_t i = 0; i + 1 < plain.size(); ++i) {
    if (plain[i] == plain[i + 1]) continue;
    std::string bad = plain;
    std::swap(bad[i], bad[i + 1]);
    EXPECT_FALSE(read_result_code(bad)) << bad;
  }
  for (const char* bad : {"", "ABCD", "ABCD-EFGH-JKMN", "UUUU-UUUU-UUU", "0000-0000-00*"})
    EXPECT_FALSE(read_result_code(bad)) << bad;
}

}  // namespace
}  // namespace sc
