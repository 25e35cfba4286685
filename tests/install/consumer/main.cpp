#include <cstdio>
#include <string>

#include "ondrel/core/chooser.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/writers.h"

int main() {
  using namespace ondrel::core;
  const Reading r = Read("5' 3-1/2\"");  // exactly 127/2 inches
  if (!r.ok) return r.error.column;      // and r.error.message says what is wrong
  const Rational up = Choose(r.value, {Mode::Step, 16, Rounding::Up});
  std::string text;
  AppendFeetInches(text, up);
  std::puts(text.c_str());  // 5' 3 1/2"
}
