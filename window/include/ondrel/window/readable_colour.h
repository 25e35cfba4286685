// Text colours that stay readable on their background under any desktop palette, light or dark.
#pragma once

#include <QColor>

namespace ondrel::window {

// The WCAG contrast ratio of two colours: 1 (the same luminance) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// `wanted` where it reaches a contrast of `ratio` on `background`; otherwise the least mix of it
// with black or white (whichever lies farther from the background) that does.
QColor ReadableOn(const QColor& wanted, const QColor& background, double ratio = 7.0);

}  // namespace ondrel::window
