// The planner on the shop cases people report, on random short lists against an exhaustive
// search, and on its faults; every plan through the independent checker, every bound recomputed
// from its duals.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "checker.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/plan/plan.h"

namespace {

using ondrel::core::Rational;
using namespace ondrel::core::plan;
namespace plan_check = ondrel::plan_check;
using plan_check::Ratio;
using plan_check::Whole;

// Builds cutting problems, solves them and compares the plans with answers worked out by hand or
// by a small exhaustive search. Most tests go through Checked, which puts a plan through CheckPlan
// and CheckDuals before the test looks at it; those that must know whether the duals alone prove
// the bound call Solve and the two checks themselves. Expectations are exact rationals, so a cost
// or an offcut has to match without tolerance. The parameterized suites keep their cases in tables
// and name each test after its row.
Rational Length(const char* text) {
  const ondrel::core::ReadResult r = ondrel::core::Read(text);
  EXPECT_TRUE(r) << text;
  return r.inches;
}

// Every plan the tests see goes through the checker, its bound through the duals.
Result Checked(const Problem& problem, const Rational& cost_unit = Whole(1)) {
  const Result result = Solve(problem);
  // A fault has no plan to check, so it goes back as it is and the caller decides whether it was
  // expected.
  if (!result) return result;
  EXPECT_EQ(plan_check::CheckPlan(problem, result), "");
  bool searched = false;
  // The unit must divide the cost of every possible plan. Too large a unit would round the proven
  // bound up past what the duals support; the default of 1 suits board counts and whole costs.
  EXPECT_EQ(plan_check::CheckDuals(problem, result, cost_unit, searched), "");
  return result;
}

std::size_t Boards(const Result& r) {
  return r.boards.size();
}

// Lengths are kept as text and read by Length, so a row can mix millimetres, feet and fractions as
// a shop would write them.
struct ShopCase {
  const char* name;
  std::vector<std::pair<const char*, unsigned>> parts;
  const char* stock;
  const char* kerf;
  std::size_t boards;
};

class ShopCases : public testing::TestWithParam<ShopCase> {};

TEST_P(ShopCases, AreOptimalWithTheirBoards) {
  const ShopCase& c = GetParam();
  Problem problem;
  for (const auto& [length, count] : c.parts)
    problem.parts.push_back({Length(length), count, "", 0});
  // Unlimited stock, so its count of 0 is not a limit. No cost is needed while the problem is not
  // costed.
  problem.stock.push_back({Length(c.stock), false, 0, {}});
  problem.kerf = Length(c.kerf);
  problem.seconds = 5;
  const Result result = Checked(problem);
  ASSERT_TRUE(result) << Message(result.fault);
  EXPECT_EQ(Boards(result), c.boards);
  EXPECT_TRUE(result.optimal);
  // Each board costs 1 here, so a bound equal to the number of boards proves that no plan uses
  // fewer.
  EXPECT_EQ(result.lower_bound, Whole(static_cast<long long>(c.boards)));
}

// 96 parts of 1739 inches in all. That is more than 18 boards of 96 can hold (1728), so 19 is the
// least. A kerf of 1/8 for each part adds 12 inches and leaves the answer at 19.
const std::vector<std::pair<const char*, unsigned>> kCabinet = {
    {"11", 28}, {"21", 14}, {"84", 8}, {"3 1/2", 42}, {"79 1/2", 4}};

// The rows sit close to a limit. 3700 + 3 + 2200 mm is 5903, which fits a 6000 bar. 1219.2 mm is
// exactly 48 inches, so two fill 8' with no kerf and need a second board once a kerf of 1/8 lies
// between them. Two of 47 15/16 with that kerf come to exactly 96, which fits only if no kerf is
// charged after the last part.
INSTANTIATE_TEST_SUITE_P(
    Reported, ShopCases,
    testing::Values(
        ShopCase{"TwoBarsNotThree", {{"3700 mm", 2}, {"2200 mm", 1}}, "6000 mm", "3 mm", 2},
        ShopCase{"FourLongPartsOnTwoBoards", {{"66", 4}}, "140", "1/8", 2},
        ShopCase{"CabinetListWithoutKerf", kCabinet, "96", "0", 19},
        ShopCase{"CabinetListWithKerf", kCabinet, "96", "1/8", 19},
        ShopCase{"FourFeetMetricTwiceWithoutKerf", {{"1219.2 mm", 2}}, "8'", "0", 1},
        ShopCase{"FourFeetMetricTwiceWithKerf", {{"1219.2 mm", 2}}, "8'", "1/8", 2},
        ShopCase{"PartAsLongAsTheBoard", {{"96", 3}}, "8'", "1/8", 3},
        ShopCase{"NoKerfAfterTheLastPart", {{"47 15/16", 2}}, "96", "1/8", 1}),
    [](const testing::TestParamInfo<ShopCase>& info) { return std::string(info.param.name); });

TEST(Plan, TrimCostsItsOwnKerf) {
  Problem problem;
  problem.parts.push_back({Whole(48), 2, "", 0});
  problem.stock.push_back({Whole(97), false, 0, {}});
  problem.kerf = Ratio(1, 8);
  problem.trim = Ratio(1, 2);
  // 1/2 + 1/8 + 48 + 1/8 + 48 = 96 3/4: fits 97.
  EXPECT_EQ(Boards(Checked(problem)), 1u);
  problem.trim = Ratio(3, 4);  // 97 exactly: still fits, the last part ends at the board's end
  EXPECT_EQ(Boards(Checked(problem)), 1u);
  // 7/8 + 1/8 + 48 + 1/8 + 48 is 97 1/8, an eighth too long, so the second part moves to another
  // board.
  problem.trim = Ratio(7, 8);
  EXPECT_EQ(Boards(Checked(problem)), 2u);
}

// Marks are measured from the end left after the trim cut, so the first part starts at 0 although
// 3/8 of the raw board lies before it. The parts are listed shortest first on purpose, to show
// that the layout sorts them itself.
TEST(Plan, LayOutMarksFromTheSquaredEnd) {
  Problem problem;
  problem.parts.push_back({Whole(10), 1, "a", 0});
  problem.parts.push_back({Whole(20), 1, "b", 0});
  problem.stock.push_back({Whole(40), false, 0, {}});
  problem.kerf = Ratio(1, 8);
  problem.trim = Ratio(1, 4);
  problem.keep = Whole(6);
  const Result result = Checked(problem);
  ASSERT_EQ(Boards(result), 1u);
  const Layout layout = LayOut(problem, result.boards[0]);
  ASSERT_EQ(layout.starts.size(), 2u);
  EXPECT_EQ(layout.starts[0], Whole(0));
  // Longest first: b at 0, a after b and one kerf.
  EXPECT_EQ(layout.starts[1], Ratio(161, 8));
  // 40 - (1/4 + 1/8) - 20 - 1/8 - 10 - 1/8 = 9 3/8
  EXPECT_EQ(layout.offcut, Ratio(75, 8));
  // The offcut of 9 3/8 is at least the 6 set in keep.
  EXPECT_TRUE(layout.kept);
}

// Among plans of the least cost: the fewest boards, then the longest offcut kept, then one
// pattern repeated. Each board as "STOCK: PART PART ..." in cutting order, whole inches.
struct TieCase {
  const char* name;
  std::vector<std::pair<long long, unsigned>> parts;
  // The second number counts only when costed is set; otherwise every board costs 1.
  std::vector<std::pair<long long, long long>> stock;  // length, cost
  Rational kerf, keep;
  bool costed;
  // Must be given in string order, because the test sorts what it found before comparing.
  std::vector<std::string> boards;  // sorted
};

class TieBreaks : public testing::TestWithParam<TieCase> {};

TEST_P(TieBreaks, PickThePlanToCut) {
  const TieCase& c = GetParam();
  Problem problem;
  for (const auto& [length, count] : c.parts)
    problem.parts.push_back({Whole(length), count, "", 0});
  for (const auto& [length, cost] : c.stock)
    problem.stock.push_back({Whole(length), false, 0, Whole(cost)});
  problem.kerf = c.kerf;
  problem.keep = c.keep;
  problem.costed = c.costed;
  const Result result = Checked(problem);
  ASSERT_TRUE(result) << Message(result.fault);
  EXPECT_TRUE(result.optimal);
  std::vector<std::string> boards;
  for (const Board& board : result.boards) {
    // The numerator alone is the length, since Whole gives a denominator of 1. A fractional length
    // in a row would be printed wrongly here.
    std::string text = problem.stock[board.stock].length.numerator.ToDecimal() + ":";
    for (const std::size_t p : board.parts) {
      text += ' ';
      text += problem.parts[p].length.numerator.ToDecimal();
    }
    boards.push_back(text);
  }
  // Makes the order in which the planner lists its boards irrelevant; the order of parts within a
  // board still counts.
  std::sort(boards.begin(), boards.end());
  EXPECT_EQ(boards, c.boards);
}

// The plans a row chooses between cost the same. With 40, 40, 20, 20 on boards of 100, pairing 40
// with 20 twice leaves two offcuts of 40, while 40 40 20 and 20 leave one of 80. A keep of 24
// makes the 80 win; a keep of 90 lets no offcut count, and the repeated pattern wins again. In the
// last row two 60s at 5 and one 100 at 10 both cost 10, and the single board is taken.
INSTANTIATE_TEST_SUITE_P(
    Plan, TieBreaks,
    testing::Values(TieCase{"OnePatternTwice",
                            {{50, 2}, {25, 4}},
                            {{100, 1}},
                            Whole(0),
                            Whole(0),
                            false,
                            {"100: 50 25 25", "100: 50 25 25"}},
                    // 50 + 50 and 25 four times would leave an offcut of 3/4, too short to keep.
                    TieCase{"OnePatternTwiceBeforeALongerScrap",
                            {{50, 2}, {25, 4}},
                            {{101, 1}},
                            Ratio(1, 8),
                            Whole(0),
                            false,
                            {"101: 50 25 25", "101: 50 25 25"}},
                    TieCase{"OnePatternTwiceWhenNothingIsKept",
                            {{40, 2}, {20, 2}},
                            {{100, 1}},
                            Whole(0),
                            Whole(0),
                            false,
                            {"100: 40 20", "100: 40 20"}},
                    TieCase{"TheLongestKeptOffcutBeforeOnePatternTwice",
                            {{40, 2}, {20, 2}},
                            {{100, 1}},
                            Whole(0),
                            Whole(24),
                            false,
                            {"100: 20", "100: 40 40 20"}},
                    TieCase{"OnePatternTwiceWhenNoOffcutIsLongEnoughToKeep",
                            {{40, 2}, {20, 2}},
                            {{100, 1}},
                            Whole(0),
                            Whole(90),
                            false,
                            {"100: 40 20", "100: 40 20"}},
                    TieCase{"TheFewestBoardsAmongEqualCosts",
                            {{50, 2}},
                            {{60, 5}, {100, 10}},
                            Whole(0),
                            Whole(0),
                            true,
                            {"100: 50 50"}}),
    [](const testing::TestParamInfo<TieCase>& info) { return std::string(info.param.name); });

TEST(Plan, CheapestStockWins) {
  Problem problem;
  problem.parts.push_back({Whole(30), 4, "", 0});
  problem.stock.push_back({Whole(96), false, 0, Whole(10)});
  problem.stock.push_back({Whole(144), false, 0, Whole(13)});
  problem.costed = true;
  // The default unit of 1 is right, as 10 and 13 have no larger common divisor.
  const Result result = Checked(problem);
  ASSERT_TRUE(result);
  // One 144 (four parts) for 13 beats two 96s for 20.
  EXPECT_EQ(result.cost, Whole(13));
  EXPECT_TRUE(result.optimal);
}

TEST(Plan, EveryPlanCostsAWholeNumberOfTheCostsDivisor) {
  // Two 40s a board: 15 1/2 boards at 2 each bound the cost by 31, and no plan costs an odd sum.
  Problem problem;
  problem.parts.push_back({Whole(40), 31, "", 0});
  problem.stock.push_back({Whole(100), false, 0, Whole(2)});
  problem.costed = true;
  // Solved directly and not through Checked, because the test has to see searched for itself.
  const Result result = Solve(problem);
  ASSERT_TRUE(result);
  EXPECT_EQ(plan_check::CheckPlan(problem, result), "");
  bool searched = false;
  // With the unit of 2 the bound of 31 rounds up to 32, the plan's cost. A unit of 1 would leave
  // it at 31, and the duals would seem to fall short.
  EXPECT_EQ(plan_check::CheckDuals(problem, result, Whole(2), searched), "");
  EXPECT_FALSE(searched);
  EXPECT_EQ(result.cost, Whole(32));
  EXPECT_TRUE(result.optimal);
}

// The free 45 takes two of the 20s and the other three go on one 96, for 12 1/2. Five 20s are 100
// and do not fit one 96, so a plan that left the offcut unused would pay for two boards.
TEST(Plan, CountsOnHandAreUsedFirstWhenFree) {
  Problem problem;
  problem.parts.push_back({Whole(20), 5, "", 0});
  problem.stock.push_back({Whole(45), true, 1, Whole(0)});  // an offcut on hand
  problem.stock.push_back({Whole(96), false, 0, Ratio(25, 2)});
  problem.costed = true;
  // A unit of 1/2 divides 12 1/2; the default of 1 would round the proven bound up to 13, above
  // the cost of a real plan.
  const Result result = Checked(problem, Ratio(1, 2));
  ASSERT_TRUE(result);
  EXPECT_EQ(result.cost, Ratio(25, 2));
  EXPECT_TRUE(result.optimal);
}

TEST(Plan, AtTheTimeLimitTheBestPlanSoFarAndItsBound) {
  // Triplets that fill 1000 exactly, the kind a first plan misses: whatever the search reaches
  // when its time is gone is a plan the checker holds, with a bound its duals prove.
  std::mt19937 random(3);
  Problem problem;
  for (int t = 0; t < 20; ++t) {
    const long long a = std::uniform_int_distribution<long long>(380, 490)(random);
    // The upper end keeps the third piece at least as long as b. Even for the largest a, 490, it
    // is 255, so the range is never empty.
    const long long b = std::uniform_int_distribution<long long>(250, (1000 - a) / 2)(random);
    for (const long long s : {a, b, 1000 - a - b}) problem.parts.push_back({Whole(s), 1, "", 0});
  }
  problem.stock.push_back({Whole(1000), false, 0, {}});
  problem.seconds = 0.01;  // less than the search keeps back for writing the plan
  const Result result = Checked(problem);
  ASSERT_TRUE(result) << Message(result.fault);
  // The twenty triplets add up to 20 x 1000, so no plan has fewer boards. More are allowed, and
  // optimality is not asked for, since the time may end first.
  EXPECT_GE(Boards(result), 20u);
}

// Lists whose relaxation's bound is a board short of their optimum, padded past the complete
// search over single parts with parts that share no board: only a search of every way to cut
// them proves the plan.
struct GapCase {
  const char* name;
  std::vector<long long> core;
  // The boards the core needs alone. The pads add one each, which is how the test gets its
  // expected total.
  std::size_t core_boards;
  long long pads;
};

class BoundShortByABoard : public testing::TestWithParam<GapCase> {};

// No kerf is set, so lengths add up plainly. CheckDuals must report that the duals were not
// enough, and the plan must still be optimal, which leaves search as the only proof.
TEST_P(BoundShortByABoard, IsProvenBySearch) {
  const GapCase& c = GetParam();
  Problem problem;
  for (const long long s : c.core) problem.parts.push_back({Whole(s), 1, "", 0});
  // Pads run from 801 up to 1000, so no two share a board of 1000. Nor can a core part join one,
  // the shortest in the table being 205. As 37 and 200 have no common divisor, the first 200 pads
  // all differ.
  for (long long k = 0; k < c.pads; ++k)
    problem.parts.push_back({Whole(801 + (k * 37) % 200), 1, "", 0});
  problem.stock.push_back({Whole(1000), false, 0, {}});
  const Result result = Solve(problem);
  ASSERT_TRUE(result) << Message(result.fault);
  EXPECT_EQ(plan_check::CheckPlan(problem, result), "");
  bool searched = false;
  EXPECT_EQ(plan_check::CheckDuals(problem, result, Whole(1), searched), "");
  EXPECT_TRUE(searched);  // the duals alone prove a board less
  const std::size_t boards = c.core_boards + static_cast<std::size_t>(c.pads);
  EXPECT_EQ(Boards(result), boards);
  EXPECT_TRUE(result.optimal);
  EXPECT_EQ(result.lower_bound, Whole(static_cast<long long>(boards)));
}

// By length alone one board fewer would do. The first core adds up to 4945, under five boards of
// 1000, yet takes six; the second adds up to 5924, under six, yet takes seven.
INSTANTIATE_TEST_SUITE_P(
    Plan, BoundShortByABoard,
    testing::Values(GapCase{"FourteenParts",
                            {360, 349, 219, 251, 327, 406, 498, 355, 500, 342, 224, 304, 491, 319},
                            6,
                            17},
                    GapCase{"SeventeenParts",
                            {499, 336, 230, 391, 211, 364, 362, 260, 467, 314, 317, 388, 486, 387,
                             491, 205, 216},
                            7,
                            40}),
    [](const testing::TestParamInfo<GapCase>& info) { return std::string(info.param.name); });

// A shop's orders past the complete search over single parts, in sixteenths, on 8', 10', 12' and
// 16' boards at 12.50, 15, 17.75 and 24: the bound from the relaxation, which mixes the boards in
// fractions, is below the cheapest plan by less than a board; only a search over how many boards
// of each length a cheaper plan could take proves it.
struct CostedGapCase {
  const char* name;
  std::vector<long long> parts;
  Rational cost;
};

class CostedBoundBelowThePlan : public testing::TestWithParam<CostedGapCase> {};

// Works like BoundShortByABoard, but with four priced lengths, so what has to be proven is a cost
// and not a number of boards.
TEST_P(CostedBoundBelowThePlan, IsProvenBySearch) {
  const CostedGapCase& c = GetParam();
  Problem problem;
  for (const long long s : c.parts) problem.parts.push_back({Whole(s), 1, "", 0});
  // Lengths are multiplied by 16 to match parts in sixteenths; costs are left as they are.
  problem.stock.push_back({Whole(96 * 16), false, 0, Ratio(25, 2)});
  problem.stock.push_back({Whole(120 * 16), false, 0, Whole(15)});
  problem.stock.push_back({Whole(144 * 16), false, 0, Ratio(71, 4)});
  problem.stock.push_back({Whole(192 * 16), false, 0, Whole(24)});
  problem.costed = true;
  const Result result = Solve(problem);
  ASSERT_TRUE(result) << Message(result.fault);
  EXPECT_EQ(plan_check::CheckPlan(problem, result), "");
  bool searched = false;
  // A quarter divides all four costs, 17 3/4 being 71 quarters, so each plan's cost is a whole
  // number of them.
  EXPECT_EQ(plan_check::CheckDuals(problem, result, Ratio(1, 4), searched), "");
  EXPECT_TRUE(searched);  // the duals alone prove less
  EXPECT_EQ(result.cost, c.cost);
  EXPECT_TRUE(result.optimal);
}

// The expected costs are 177 1/2 and 183 3/4, both whole numbers of quarters.
INSTANTIATE_TEST_SUITE_P(
    Plan, CostedBoundBelowThePlan,
    testing::Values(CostedGapCase{"ThirtyThreeParts",
                                  {334,  738, 186, 609, 1327, 763,  255, 889,  973, 274,  872,
                                   1171, 443, 696, 479, 533,  1188, 767, 505,  526, 1119, 746,
                                   552,  572, 304, 312, 248,  1049, 989, 1172, 662, 838,  670},
                                  Ratio(355, 2)},
                    CostedGapCase{"ThirtyThreeOtherParts",
                                  {924, 1298, 634,  209, 522,  1294, 495, 826,  185, 809,  1439,
                                   939, 1351, 1277, 367, 1179, 793,  865, 1093, 177, 736,  394,
                                   232, 405,  175,  268, 160,  331,  455, 1327, 898, 1343, 191},
                                  Ratio(735, 4)}),
    [](const testing::TestParamInfo<CostedGapCase>& info) { return std::string(info.param.name); });

struct FaultCase {
  const char* name;
  std::vector<std::pair<long long, unsigned>> parts;
  std::vector<std::pair<long long, long long>> stock;  // length, count (-1: unlimited)
  Fault fault;
};

class Faults : public testing::TestWithParam<FaultCase> {};

// Compares the fault alone, so a row has to break just the rule it names.
TEST_P(Faults, AreSaid) {
  const FaultCase& c = GetParam();
  Problem problem;
  for (const auto& [l, n] : c.parts) problem.parts.push_back({Whole(l), n, "", 0});
  // A negative count means unlimited and is passed on as 0; a count of zero or more makes the
  // stock limited.
  for (const auto& [l, n] : c.stock)
    problem.stock.push_back(
        {Whole(l), n >= 0, n < 0 ? 0u : static_cast<unsigned long long>(n), {}});
  problem.seconds = 2;
  EXPECT_EQ(Solve(problem).fault, c.fault);
}

// In TooFewBoards one board of 96 holds a single 50, so two boards leave the third part over
// although each part fits by itself. TooLong puts a part that fits first, so the check has to go
// past it. TooManyParts reaches its number through one entry's count, which shows that pieces are
// counted and not entries.
INSTANTIATE_TEST_SUITE_P(
    Plan, Faults,
    testing::Values(FaultCase{"NoParts", {}, {{96, -1}}, Fault::NoParts},
                    FaultCase{"NoStock", {{10, 1}}, {}, Fault::NoStock},
                    FaultCase{"ZeroLength", {{0, 1}}, {{96, -1}}, Fault::NotPositive},
                    FaultCase{"TooLong", {{10, 1}, {97, 1}}, {{96, -1}}, Fault::PartTooLong},
                    FaultCase{"TooFewBoards", {{50, 3}}, {{96, 2}}, Fault::NotEnoughStock},
                    FaultCase{"TooManyParts", {{1, 200000}}, {{96, -1}}, Fault::TooManyParts}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(Plan, PartTooLongIsNamed) {
  Problem problem;
  problem.parts.push_back({Whole(10), 1, "", 3});
  problem.parts.push_back({Whole(97), 1, "", 4});
  problem.stock.push_back({Whole(96), false, 0, {}});
  const Result r = Solve(problem);
  EXPECT_EQ(r.fault, Fault::PartTooLong);
  // The index into problem.parts, not the 4 given with the part.
  EXPECT_EQ(r.part, 1u);
}

TEST(Plan, TooLittleStockSaysWhatIsLeftOver) {
  Problem problem;
  problem.parts.push_back({Whole(50), 3, "", 0});
  problem.stock.push_back({Whole(96), true, 2, {}});
  problem.kerf = Ratio(1, 8);
  const Result r = Solve(problem);
  ASSERT_EQ(r.fault, Fault::NotEnoughStock);
  // Two 50s with a kerf need 100 1/8, so each board of 96 takes one and the third part cannot be
  // placed in any plan.
  EXPECT_TRUE(r.proven);
}

// The least cost by trying every assignment of parts to boards: the parts' integer lengths,
// each with the kerf, onto boards of each stock, no board holding more than its room nor any
// stock used beyond its count (-1: unlimited); -1 when no assignment holds every part.
long long Exhaustive(const std::vector<long long>& parts, const std::vector<long long>& rooms,
                     const std::vector<long long>& costs, std::vector<long long> counts) {
  // Stays -1 until an assignment is complete, which keeps "none found" apart from a plan that
  // costs 0.
  long long best = -1;
  std::vector<std::pair<std::size_t, long long>> open;  // stock, room left
  std::function<void(std::size_t, long long)> go = [&](std::size_t k, long long cost) {
    // Costs are not negative, so a partial cost that has reached the best cannot lead to a lower
    // one.
    if (best >= 0 && cost >= best) return;
    if (k == parts.size()) {
      best = cost;
      return;
    }
    // Goes by index because the calls below push onto open and may move its storage. Each call
    // pops what it pushed, so the size is the same again when the loop goes on.
    for (std::size_t b = 0; b < open.size(); ++b) {
      if (open[b].second < parts[k]) continue;
      open[b].second -= parts[k];
      go(k + 1, cost);
      // Undoes the placement before the next board is tried.
      open[b].second += parts[k];
    }
    for (std::size_t s = 0; s < rooms.size(); ++s) {
      // An unlimited count starts at -1 and only moves further down while boards are open, so it
      // never meets this test for 0.
      if (rooms[s] < parts[k] || counts[s] == 0) continue;
      --counts[s];
      open.push_back({s, rooms[s] - parts[k]});
      go(k + 1, cost + costs[s]);
      open.pop_back();
      ++counts[s];
    }
  };
  go(0, 0);
  return best;
}

// Solves small random problems twice, by the planner and by Exhaustive, and wants the same cost or
// the same finding that the stock is too little. The round number decides which features are on,
// so trims, costs and limited stock each appear in some rounds and are absent from others.
TEST(Plan, RandomShortListsMatchAnExhaustiveSearch) {
  std::mt19937 random(29);
  int infeasible = 0;
  for (int round = 0; round < 200; ++round) {
    const long long kerf = std::uniform_int_distribution<long long>(0, 2)(random);
    const long long trim =
        round % 4 == 1 ? std::uniform_int_distribution<long long>(1, 3)(random) : 0;
    // What squaring the end takes from a board: the trim and its kerf, or nothing without a trim.
    const long long squaring = trim > 0 ? trim + kerf : 0;
    const int stocks = std::uniform_int_distribution<int>(1, 2)(random);
    const bool costed = stocks == 2 && round % 2 == 0;
    Problem problem;
    problem.kerf = Whole(kerf);
    problem.trim = Whole(trim);
    problem.costed = costed;
    problem.seconds = 2;
    std::vector<long long> rooms, costs, counts;
    long long longest = 0;
    for (int s = 0; s < stocks; ++s) {
      const long long length = std::uniform_int_distribution<long long>(40, 100)(random);
      // When costs are off each board counts as 1 for Exhaustive, so its answer is a number of
      // boards like the planner's.
      const long long cost = costed ? std::uniform_int_distribution<long long>(0, 9)(random) : 1;
      const bool limited = round % 3 == 2 && s == 0;
      // Zero is possible, and then this stock is listed but cannot be used.
      const long long count = limited ? std::uniform_int_distribution<long long>(0, 3)(random) : -1;
      problem.stock.push_back({Whole(length), limited,
                               static_cast<unsigned long long>(limited ? count : 0), Whole(cost)});
      // The extra kerf pays for the one counted with the last part. A length of 40 with kerf 2 and
      // trim 1 gives 40 + 2 - 3 = 39.
      rooms.push_back(length + kerf - squaring);
      costs.push_back(cost);
      counts.push_back(count);
      // The longest part that fits some board: with its own kerf it fills the room exactly. Parts
      // are drawn up to this length, so none is too long for every stock.
      longest = std::max(longest, length - squaring);
    }
    std::vector<long long> weights;
    // pieces is the number still to hand out, 12 at the most, which keeps the exhaustive search
    // short. The minimum with it stops the last entry from going over.
    for (int pieces = std::uniform_int_distribution<int>(1, 12)(random), k = 0; pieces > 0; ++k) {
      const long long length = std::uniform_int_distribution<long long>(5, longest)(random);
      const int count = std::min(pieces, std::uniform_int_distribution<int>(1, 3)(random));
      problem.parts.push_back({Whole(length), static_cast<unsigned>(count), "", k + 1});
      // Exhaustive takes single pieces, so a part with a count of 3 goes in three times, each with
      // its kerf.
      for (int c = 0; c < count; ++c) weights.push_back(length + kerf);
      pieces -= count;
    }
    const long long best = Exhaustive(weights, rooms, costs, counts);
    const Result result = Checked(problem);
    if (best < 0) {
      ++infeasible;
      EXPECT_EQ(result.fault, Fault::NotEnoughStock) << "round " << round;
      // There is no plan whose cost could be compared.
      continue;
    }
    ASSERT_TRUE(result) << Message(result.fault) << " round " << round;
    EXPECT_EQ(result.cost, Whole(best)) << "round " << round;
    EXPECT_TRUE(result.optimal) << "round " << round;
  }
  EXPECT_GT(infeasible, 0);  // the table holds lists the stock on hand cannot take
}

}  // namespace
