/*
 * Keeps a colour legible by mixing it towards black or white until its contrast with the
 * background reaches the requested ratio. ReadableOn tries growing shares from Mix and measures
 * each with ContrastRatio, which rests on Luminance.
 */
#include "ondrel/window/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace ondrel::window {
namespace {

// Relative luminance of an sRGB colour (WCAG 2).
double Luminance(const QColor& colour) {
  const auto linear = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share) {
  const auto channel = [share](int a, int b) {
    return static_cast<int>(std::lround(a + (b - a) * share));
  };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Lighter over darker makes the argument order irrelevant: black and white give 1.05 / 0.05 =
  // 21, equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background, double ratio) {
  if (ContrastRatio(wanted, background) >= ratio) return wanted;
  const QColor black(0, 0, 0), white(255, 255, 255);
  const QColor extreme =
      ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
  // Twenty steps of 5 %: the contrast grows with every step towards the extreme.
  for (int step = 1; step < 20; ++step) {
    const QColor mixed = Mix(wanted, extreme, step / 20.0);
    if (ContrastRatio(mixed, background) >= ratio) return mixed;
  }
  // Returned even if it misses the ratio too, so a caller asking for more than 21 gets plain black
  // or white.
  return extreme;
}

}  // namespace ondrel::window
