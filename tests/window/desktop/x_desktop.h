// The real X desktop as the desktop tests see it: XTEST key and mouse events through xdotool,
// windows and their frames as xwininfo and xprop report them, and pixels read back from the
// X server. Every call waits for the tool it runs and fails the test when the tool fails.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace ondrel::desktop {

// Runs `program` with `arguments`; its standard output, or nothing when it failed.
std::optional<QString> Run(const QString& program, const QStringList& arguments);

// xdotool with these arguments, e.g. {"key", "Return"}; false when it failed.
bool Xdotool(const QStringList& arguments);

// The point `local` of `widget` in the X server's (device) pixels.
QPoint OnScreen(const QWidget* widget, QPoint local);
// Moves the pointer there and clicks `button` (1 left, 3 right), holding `modifiers` (xdotool
// names such as "ctrl"); false when xdotool failed.
bool Click(const QWidget* widget, QPoint local, int button = 1, const QString& modifiers = {});

// Presses the left button at `from` of `widget`, moves the pointer to `to` and releases it there;
// false when xdotool failed.
bool Drag(const QWidget* widget, QPoint from, QPoint to);

// The window manager's frame around the top-level X window `client`: the ancestor that is a
// child of the root window, in device pixels. Invalid when the window is not reparented.
QRect FrameOf(unsigned long client);
// Where X window `window` stands inside its border, in root coordinates and device pixels, and the
// width of that border; invalid when xwininfo does not know the window.
QRect Geometry(unsigned long window, int* border = nullptr);
// The root window's _NET_WORKAREA, the screen's area left free of panels.
QRect WorkArea();
// The atoms of an X property of `window`, e.g. _NET_WM_ALLOWED_ACTIONS.
QStringList AtomsOf(unsigned long window, const QString& property);
// The window ids that `xdotool search` finds, e.g. {"--onlyvisible", "--pid", "42", "--name",
// "^Ondrel$"}.
QList<unsigned long> Search(const QStringList& arguments);

// The X server's pixels in `rect` (device pixels, root coordinates).
QImage Grab(const QRect& rect);

// The colour that most pixels of `image` have.
QColor MostCommonColour(const QImage& image);
// The WCAG contrast ratio of two colours, from 1 to 21.
double Contrast(const QColor& a, const QColor& b);
// The highest contrast of any pixel of `image` against `background`.
double HighestContrast(const QImage& image, const QColor& background);
// The bounding box of the pixels that differ from `background` by more than `tolerance` in
// some channel; null when there are none.
QRect InkBox(const QImage& image, const QColor& background, int tolerance = 48);

}  // namespace ondrel::desktop
