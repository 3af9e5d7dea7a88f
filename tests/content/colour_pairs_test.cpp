// Colours that carry meaning stay apart for a child with a colour vision deficiency: each pair,
// as drawn, is simulated for protanopia, deuteranopia and tritanopia (Machado, Oliveira and
// Fernandes 2009, severity 1, in linear RGB) and compared in CIELAB.
#include <gtest/gtest.h>

#include "colour_vision.hpp"
#include "missions/mission_colours.hpp"

namespace sc {
namespace {

using testing::colour3;
using testing::deficiency;
using testing::k_deficiencies;

colour3 of(rgb c) {
  return {double(c.r), double(c.g), double(c.b)};
}

TEST(colour_pairs, every_meaningful_pair_stays_apart_under_each_deficiency) {
  // CIELAB distance 20 is far beyond a just-noticeable difference (about 2.3): the two are
  // told apart at a glance, on a small screen.
  struct pair {
    const char* what;
    colour3 a, b;
  };
  const pair pairs[] = {
      {"a right answer and a wrong one", of(k_right_colour), of(k_wrong_colour)},
      {"a star won and not", of(k_star_won_colour), of(k_star_not_won_colour)},
  };
  for (const pair& p : pairs)
    for (const deficiency& d : k_deficiencies)
      EXPECT_GT(testing::distance(p.a, p.b, d.m), 20.0) << p.what << " under " << d.name;
}

}  // namespace
}  // namespace sc
