// The answer as the chooser gives it and the writers take it: a sign, a whole number and a
// fraction below one, on machine words when all three fit them, as every answer to a value on
// words does, and on BigNatural past that. The chooser's fraction is in lowest terms in limit
// and step mode and over 10^places in decimal mode, where the writer wants its digits.
#pragma once

#include <cstdint>
#include <string>

#include "ondrel/core/chooser.h"
#include "ondrel/core/errc.h"
#include "ondrel/core/internal/exact.h"

namespace ondrel::core {
inline namespace v4 {

struct MixedNumber {
  // Never negative for zero.
  bool negative = false;
  std::uint64_t whole = 0, numerator = 0, denominator = 1;  // when !wide
  struct Wide {
    BigNatural whole, numerator, denominator;
  };
  WideSlot<Wide> wide;

  // The number as one fraction; false where BigNatural cannot hold its numerator.
  bool ToExact(Exact& out) const;
};

// The answer for `value` by `choice` (which IsValid takes): Errc::TooLarge, `answer` undefined,
// when the value is too wide for the wide arithmetic, which a value on words never is. The one
// place where the chooser decides between words and BigNatural.
Errc ChooseMixed(const Exact& value, const Choice& choice, MixedNumber& answer);

// The value itself as a mixed number, its fraction in lowest terms; Errc::TooLarge as above.
Errc ExactMixed(const Exact& value, MixedNumber& mixed);

// The writers of writers.h on a mixed number; the decimal ones need a fraction whose
// denominator divides 10^places, as the chooser's decimal answers have. Each appends nothing
// and returns Errc::TooLarge where the wide arithmetic overflows.
void AppendMixedFraction(std::string& out, const MixedNumber& m);
void AppendMixedFeetInches(std::string& out, const MixedNumber& m);
void AppendMixedDecimal(std::string& out, const MixedNumber& m, int places, char separator);
void AppendMixedFeetInchesDecimal(std::string& out, const MixedNumber& m, int places,
                                  char separator);

// answer - value in inches and millimetres, or alone (`withUnits` false, for a number that is no
// length), as AppendError and AppendDifference write them. `answer` may be worked in place: it
// leaves as the difference or as it came.
Errc AppendExactError(std::string& out, Exact& answer, const Exact& value, char separator,
                      bool withUnits);

// The error of the chooser's answer as AppendExactError writes it, as the fields of a line that
// follow the answer: a tab before them, and without units a tab after for an empty millimetre
// field.
Errc AppendErrorFields(std::string& out, const MixedNumber& answer, const Exact& value,
                       char separator, bool withUnits);

}  // namespace v4
}  // namespace ondrel::core
