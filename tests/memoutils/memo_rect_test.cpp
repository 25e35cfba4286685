/*
 * Checks the rectangle that four margins leave of a width and height, a negative margin counting
 * as zero.
 */
#include "ondrel/memoutils/memo_rect.h"

#include <gtest/gtest.h>

namespace {

using ondrel::memoutils::MemoRect;
using ondrel::memoutils::MemoRectFor;

TEST(MemoRectTest, MarginsMeasureInwardFromEachEdge) {
  EXPECT_EQ(MemoRectFor(325, 437, 10, 10, 10, 10), (MemoRect{10, 10, 315, 427}));
  // Right is 325 - 3, bottom 437 - 4.
  EXPECT_EQ(MemoRectFor(325, 437, 1, 2, 3, 4), (MemoRect{1, 2, 322, 433}));
}

TEST(MemoRectTest, NegativeMarginLeavesItsSideOnTheEdge) {
  EXPECT_EQ(MemoRectFor(325, 437, -1, -1, -1, -1), MemoRectFor(325, 437, 0, 0, 0, 0));
  EXPECT_EQ(MemoRectFor(325, 437, -1, 10, -5, 10), (MemoRect{0, 10, 325, 427}));
}

TEST(MemoRectTest, OversizedMarginsComeAsTheyAre) {
  // Right, 100 - 80 = 20, stays below left, 80: no clamping.
  EXPECT_EQ(MemoRectFor(100, 50, 80, 40, 80, 40), (MemoRect{80, 40, 20, 10}));
}

}  // namespace
