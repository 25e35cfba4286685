/*
 * Checks a reflow that turns a single CR LF into a blank and keeps two in a row as a paragraph
 * break. One table of texts serves two tests: one compares the exact result, the other reflows
 * that result again and expects no change.
 */
#include "ondrel/memoutils/reflow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* name;
  std::string text;
  std::string reflowed;
};

class ReflowTest : public testing::TestWithParam<Case> {};

TEST_P(ReflowTest, Reflows) {
  EXPECT_EQ(ondrel::memoutils::ReflowText(GetParam().text), GetParam().reflowed);
}

TEST_P(ReflowTest, ReflowingAgainChangesNothing) {
  const std::string once = ondrel::memoutils::ReflowText(GetParam().text);
  EXPECT_EQ(ondrel::memoutils::ReflowText(once), once);
}

// Breaks pair off from the left: three give one paragraph break and a blank, four give two
// paragraph breaks. A pair of bare CRs counts as a pair too, but comes out as CR LF twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReflowTest,
    testing::Values(
        Case{"LineBreakBecomesOneBlank", "one\r\ntwo", "one two"},
        Case{"BlankAtLineEndGivesTwoBlanks", "one \r\ntwo", "one  two"},
        Case{"EmptyLineStaysParagraphBreak", "one\r\n\r\ntwo", "one\r\n\r\ntwo"},
        Case{"TwoEmptyLinesBecomeOneAndABlank", "one\r\n\r\n\r\ntwo", "one\r\n\r\n two"},
        Case{"ThreeEmptyLinesStay", "one\r\n\r\n\r\n\r\ntwo", "one\r\n\r\n\r\n\r\ntwo"},
        Case{"TrailingLineBreakBecomesBlank", "one\r\n", "one "},
        Case{"TrailingEmptyLineStaysParagraphBreak", "one\r\n\r\n", "one\r\n\r\n"},
        Case{"OnlyParagraphBreaksUnchanged", "a\r\n\r\nb\r\n\r\nc", "a\r\n\r\nb\r\n\r\nc"},
        Case{"CrCrBecomesParagraphBreak", "one\r\rtwo", "one\r\n\r\ntwo"},
        Case{"LoneLineFeedsAreLeftAlone", "one\ntwo", "one\ntwo"}, Case{"Empty", "", ""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
