// The locale's decimal and thousands separators, handed to the core by whoever knows the locale.
#pragma once

namespace ondrel::window::answer {

struct Separators {
  char32_t Decimal = U'.';
  char32_t Thousands = U',';
};

}  // namespace ondrel::window::answer
