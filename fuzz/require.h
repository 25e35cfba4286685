// How a fuzz target reports a broken invariant: print what broke and abort, which libFuzzer
// records as a finding with the input that caused it.
#pragma once

#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <string>

// `detail` is only evaluated when the check fails, so it may be costly to build.
#define FUZZ_REQUIRE(condition, detail)                                            \
  do {                                                                             \
    if (!(condition)) {                                                            \
      const std::string fuzzDetail = (detail);                                     \
      std::fprintf(stderr, "broken invariant: %s\n  %s\n  at %s:%d\n", #condition, \
                   fuzzDetail.c_str(), __FILE__, __LINE__);                        \
      std::abort();                                                                \
    }                                                                              \
  } while (false)

namespace ondrel::fuzz {

// The core computes in extended arithmetic where an invalid operation, a division by zero or an
// overflow is a fault, never a NaN or an infinity: none of these flags may rise during a call.
class FpFaultWatch {
 public:
  FpFaultWatch() { std::feclearexcept(FE_ALL_EXCEPT); }
  void Check(const char* call) const {
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    FUZZ_REQUIRE(raised == 0,
                 std::string(call) + " raised floating-point flags " + std::to_string(raised));
  }
};

}  // namespace ondrel::fuzz
