// The core's names live in the inline namespace of its major version, and are the same names
// when written without it.
#include <gtest/gtest.h>

#include <type_traits>

#include "ondrel/core/rational.h"
#include "ondrel/core/version.h"

namespace {

TEST(Version, TheInlineNamespaceIsTheMajorsAndTransparent) {
  static_assert(std::is_same_v<ondrel::core::Rational, ondrel::core::v4::Rational>);
  EXPECT_EQ(&ondrel::core::MakeRational, &ondrel::core::v4::MakeRational);
  EXPECT_EQ(&ondrel::core::kVersionMajor, &ondrel::core::v4::kVersionMajor);
  EXPECT_EQ(ondrel::core::kNamespaceMajor, ONDREL_VERSION_MAJOR);
}

}  // namespace
