#include "classroom/result_qr.hpp"

#include <gtest/gtest.h>

#include "classroom/result_code.hpp"

namespace sc {
namespace {

// The finder pattern's first row: seven dark modules at each top corner; a short result code
// fits the smallest code (21 modules) at level M.
TEST(result_qr, a_result_code_makes_the_smallest_code_with_its_finder_patterns) {
  const qr_picture q = result_qr(result_code({0x8badf00du, {result_mark::done}}));
  ASSERT_EQ(q.size, 21);
  ASSERT_GE(q.dark.size(), 2u);
  EXPECT_EQ(q.dark[0].row, 0);
  EXPECT_EQ(q.dark[0].column, 0);
  EXPECT_EQ(q.dark[0].length, 7);
  int covered = 0;
  for (const qr_run& r : q.dark) {
    EXPECT_GE(r.column, 0);
    EXPECT_LE(r.column + r.length, q.size);
    covered += r.length;
  }
  EXPECT_GT(covered, 21 * 21 / 4);  // a code is about half dark
  EXPECT_LT(covered, 21 * 21 * 3 / 4);
  EXPECT_EQ(result_qr("").size, 0);
}

}  // namespace
}  // namespace sc
