/*
 * Runs command-line X tools and turns their printed text into numbers, rectangles and window ids,
 * then measures colours in images of the screen. Most queries go through Run, whose empty result
 * becomes an empty text, so a failed tool ends as an invalid rectangle or an empty list. Mouse
 * input goes the other way: a widget's point becomes device pixels in OnScreen, then arguments for
 * one xdotool run. The functions share no state, and the pixel functions work on whatever image
 * they are given.
 */
#include "x_desktop.h"

#include <QGuiApplication>
#include <QHash>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ondrel::desktop {
namespace {

// Every tool here answers at once; a tool still running after this long is stuck.
constexpr int kToolTimeoutMs = 20000;

// The number after "label:" in a tool's text, or -1 when the label is absent or the number does
// not fit. Base 0 lets the 0x prefix choose the base: "Root window id: 0x1e3" gives 483 and
// "Width: 640" gives 640.
long Number(const QString& text, const QString& label) {
  const QRegularExpression pattern(QRegularExpression::escape(label) +
                                   QStringLiteral(R"(:\s*(-?(0x[0-9a-fA-F]+|\d+)))"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return -1;
  bool ok = false;
  const long value = match.captured(1).toLong(&ok, 0);
  return ok ? value : -1;
}

QString Id(unsigned long window) {
  return QStringLiteral("0x") + QString::number(window, 16);
}

// Relative luminance from 0 for black to 1 for white. Each channel is first made linear, because
// the weights, which add up to 1, hold for light and not for the stored sRGB values.
double Luminance(const QColor& colour) {
  const auto channel = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

}  // namespace

// A tool that did not start, ran out of time, crashed or returned a code other than 0 counts as
// failed.
std::optional<QString> Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(kToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    std::fprintf(stderr, "%s %s failed: %s\n", qPrintable(program),
                 qPrintable(arguments.join(u' ')), process.readAllStandardError().constData());
    // A tool that ran out of time is still alive here; it is ended and waited for before the
    // QProcess object goes away.
    process.kill();
    process.waitForFinished();
    return std::nullopt;
  }
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

bool Xdotool(const QStringList& arguments) {
  return Run(QStringLiteral("xdotool"), arguments).has_value();
}

// Qt's coordinates are scaled by the widget's pixel ratio: at 1.5, the global point (101, 20)
// becomes (152, 30).
QPoint OnScreen(const QWidget* widget, QPoint local) {
  const QPoint global = widget->mapToGlobal(local);
  const qreal ratio = widget->devicePixelRatioF();
  return QPoint(qRound(global.x() * ratio), qRound(global.y() * ratio));
}

// The whole click is one xdotool command, so its steps keep their order. The keyup must follow the
// click, or the modifier would stay pressed for whatever comes next.
bool Click(const QWidget* widget, QPoint local, int button, const QString& modifiers) {
  const QPoint at = OnScreen(widget, local);
  QStringList arguments{QStringLiteral("mousemove"), QString::number(at.x()),
                        QString::number(at.y())};
  if (!modifiers.isEmpty()) arguments << QStringLiteral("keydown") << modifiers;
  arguments << QStringLiteral("click") << QString::number(button);
  if (!modifiers.isEmpty()) arguments << QStringLiteral("keyup") << modifiers;
  return Xdotool(arguments);
}

bool Drag(const QWidget* widget, QPoint from, QPoint to) {
  const QPoint start = OnScreen(widget, from), end = OnScreen(widget, to);
  return Xdotool({QStringLiteral("mousemove"), QString::number(start.x()),
                  QString::number(start.y()), QStringLiteral("mousedown"), QStringLiteral("1"),
                  QStringLiteral("mousemove"), QString::number(end.x()), QString::number(end.y()),
                  QStringLiteral("mouseup"), QStringLiteral("1")});
}

// Climbs from the client through its parents until the parent is the root window; the window
// reached then is the frame. The limit of eight steps ends the climb in any case, with an invalid
// rectangle.
QRect FrameOf(unsigned long client) {
  long window = static_cast<long>(client);
  for (int depth = 0; depth < 8; ++depth) {
    const QString tree = Run(QStringLiteral("xwininfo"),
                             {QStringLiteral("-tree"), QStringLiteral("-id"), Id(window)})
                             .value_or(QString());
    const long root = Number(tree, QStringLiteral("Root window id"));
    const long parent = Number(tree, QStringLiteral("Parent window id"));
    if (root < 0 || parent < 0) return {};
    if (parent == root) {
      if (window == static_cast<long>(client)) return {};  // not reparented: no frame
      int border = 0;
      // Geometry leaves the border out, so it is added on all four sides: 640 by 480 with a border
      // of 2 becomes 644 by 484.
      const QRect inside = Geometry(static_cast<unsigned long>(window), &border);
      return inside.isValid() ? inside.marginsAdded(QMargins(border, border, border, border))
                              : QRect();
    }
    window = parent;
  }
  return {};
}

QRect Geometry(unsigned long window, int* border) {
  const QString info =
      Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), Id(window)}).value_or(QString());
  const long x = Number(info, QStringLiteral("Absolute upper-left X"));
  const long y = Number(info, QStringLiteral("Absolute upper-left Y"));
  // An empty text from a failed run gives -1 for both numbers and ends here, with border left as
  // the caller set it.
  if (x < 0 || y < 0) return {};
  if (border != nullptr) *border = int(Number(info, QStringLiteral("Border width")));
  return QRect(int(x), int(y), int(Number(info, QStringLiteral("Width"))),
               int(Number(info, QStringLiteral("Height"))));
}

QRect WorkArea() {
  const QString text =
      Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")})
          .value_or(QString());
  // The values come in fours, x, y, width and height, one set for each virtual desktop; the first
  // set is used.
  const QStringList values = text.section(u'=', 1).split(u',', Qt::SkipEmptyParts);
  if (values.size() < 4) return {};
  return QRect(values[0].trimmed().toInt(), values[1].trimmed().toInt(),
               values[2].trimmed().toInt(), values[3].trimmed().toInt());
}

QStringList AtomsOf(unsigned long window, const QString& property) {
  const QString text = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), Id(window), property})
                           .value_or(QString());
  // xprop prints an equals sign only before a value, so a text without one means there are no
  // atoms to list.
  if (!text.contains(u'=')) return {};
  QStringList atoms = text.section(u'=', 1).split(u',', Qt::SkipEmptyParts);
  for (QString& atom : atoms) atom = atom.trimmed();
  return atoms;
}

// Does not go through Run: the exit code is not looked at, and a search that prints nothing gives
// an empty list.
QList<unsigned long> Search(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("search")} + arguments);
  process.waitForFinished(kToolTimeoutMs);
  QList<unsigned long> windows;
  const QStringList lines =
      QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  for (const QString& line : lines) windows << line.trimmed().toULong();
  return windows;
}

QImage Grab(const QRect& rect) {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QColor MostCommonColour(const QImage& image) {
  QHash<QRgb, int> counts;
  // The mask drops the alpha byte, so pixels that differ only in alpha count as one colour.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) & 0xFFFFFF];
  QRgb best = 0;
  int bestCount = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > bestCount) {
      best = it.key();
      bestCount = it.value();
    }
  }
  // An image without pixels gives black, and a tie goes to whichever colour the hash yields first.
  return QColor(best);
}

// Dividing the lighter by the darker makes the order of the arguments irrelevant. White on black
// gives 1.05 / 0.05 = 21.
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double HighestContrast(const QImage& image, const QColor& background) {
  // Equal colours have contrast 1, the lowest there is, so an empty image gives 1 as well.
  double highest = 1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      highest = std::max(highest, Contrast(QColor(image.pixel(x, y)), background));
  return highest;
}

QRect InkBox(const QImage& image, const QColor& background, int tolerance) {
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c(image.pixel(x, y));
      const int difference =
          std::max({std::abs(c.red() - background.red()), std::abs(c.green() - background.green()),
                    std::abs(c.blue() - background.blue())});
      // With a tolerance of 48, a difference of 48 is still background and 49 is ink. Uniting the
      // null box with the first pixel gives just that pixel.
      if (difference > tolerance) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

}  // namespace ondrel::desktop
