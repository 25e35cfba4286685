/*
 * Reads a length, rounds it up to a sixteenth and prints it in feet and inches, returning 1 as
 * soon as a step fails.
 */
#include <cstdio>
#include <string>

#include "ondrel/core/chooser.h"
#include "ondrel/core/notation.h"
#include "ondrel/core/writers.h"

int main() {
  using namespace ondrel::core;
  const ReadResult r = Read("5' 3-1/2\"");  // exactly 127/2 inches
  if (!r) {
    std::puts(Message(r).c_str());  // "unexpected character 'x'", ... and r.column says where
    return 1;
  }
  Choice sixteenths{.mode = Mode::Step, .step = 16, .rounding = Rounding::Up};
  const ChooseResult up = Choose(r.inches, sixteenths);
  std::string text;
  // 3 1/2 is already 3 8/16, so rounding up changes nothing.
  if (!up || AppendFeetInches(text, up.answer) != Errc::Ok) return 1;
  std::puts(text.c_str());  // 5' 3 1/2"
}
