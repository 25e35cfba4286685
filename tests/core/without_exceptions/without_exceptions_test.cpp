// The core compiled without exceptions converts and plans as the core does.
#include <gtest/gtest.h>

#include <string>

#include "ondrel/core/convert.h"
#include "ondrel/core/plan/plan.h"

namespace {

// Converting and planning both report failure by return value here, a code and a column or a
// Fault, so the test can check every failure without catching anything.
TEST(WithoutExceptions, ConvertsAndPlans) {
  ondrel::core::ConvertSettings s;
  s.choice.mode = ondrel::core::Mode::Step;
  s.choice.step = 16;
  s.calc = true;
  s.error = true;
  std::string out;
  // The sum is 785.8 mm + 12.7 mm = 798.5 mm, and 31 7/16 in is 798.5125 mm: an error of +0.0125
  // mm, shown as +0.013.
  EXPECT_FALSE(ondrel::core::ConvertValue("785.8 mm + 1/2", s, out));
  EXPECT_EQ(out, "31 7/16\t+0.0005 in\t+0.013 mm");
  out.clear();
  const ondrel::core::ConvertFault fault = ondrel::core::ConvertValue("1/2 @", s, out);
  EXPECT_EQ(fault.ec, ondrel::core::Errc::UnexpectedCharacter);
  // Columns count from 1, and '@' is the fifth character.
  EXPECT_EQ(fault.column, 5);
  out.clear();
  // Seven factors near 10^18 make a product near 10^126.
  EXPECT_EQ(ondrel::core::ConvertValue("999999999999999999 * 999999999999999999 * "
                                       "999999999999999999 * 999999999999999999 * "
                                       "999999999999999999 * 999999999999999999 * "
                                       "999999999999999999",
                                       s, out)
                .ec,
            ondrel::core::Errc::TooLarge);

  // 2 x 3700 + 2200 on 6000 with a 3 kerf: two bars, proven.
  ondrel::core::plan::Problem problem;
  problem.parts = {{ondrel::core::MakeRational(false, 3700, 1), 2, "", 1},
                   {ondrel::core::MakeRational(false, 2200, 1), 1, "", 2}};
  ondrel::core::plan::Stock bar;
  bar.length = ondrel::core::MakeRational(false, 6000, 1);
  problem.stock = {bar};
  problem.kerf = ondrel::core::MakeRational(false, 3, 1);
  const ondrel::core::plan::Result plan = ondrel::core::plan::Solve(problem);
  EXPECT_EQ(plan.fault, ondrel::core::plan::Fault::None);
  // Two 3700 parts cannot share a 6000 bar, but 3700 + 3 + 2200 = 5903 fits, so two bars are the
  // least.
  EXPECT_EQ(plan.boards.size(), 2u);
  EXPECT_TRUE(plan.optimal);
}

}  // namespace
