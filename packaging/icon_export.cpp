// Turns the program's 32 x 32 XPM icon into the PNG and the SVG that the icon theme installs.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdio>

namespace {

// One rectangle per horizontal run of equal pixels keeps the file small; crisp edges keep the
// squares sharp at any size, so the larger icon is the same picture and not a blurred one.
bool WriteSvg(const QImage& image, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream out(&file);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << image.width()
      << "\" height=\"" << image.height() << "\" viewBox=\"0 0 " << image.width() << ' '
      << image.height() << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < image.height(); ++y) {
    int x = 0;
    while (x < image.width()) {
      const QRgb pixel = image.pixel(x, y);
      int end = x + 1;
      while (end < image.width() && image.pixel(end, y) == pixel) ++end;
      if (qAlpha(pixel) != 0) {
        out << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
            << "\" height=\"1\" fill=\"" << QColor(pixel).name(QColor::HexRgb) << '"';
        if (qAlpha(pixel) != 255) out << " fill-opacity=\"" << qAlpha(pixel) / 255.0 << '"';
        out << "/>\n";
      }
      x = end;
    }
  }
  out << "</svg>\n";
  out.flush();
  return file.error() == QFile::NoError;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s icon.xpm icon.png icon.svg\n", argv[0]);
    return 2;
  }
  QImage image(QString::fromLocal8Bit(argv[1]), "XPM");
  if (image.isNull()) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  image = image.convertToFormat(QImage::Format_ARGB32);
  if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  if (!WriteSvg(image, QString::fromLocal8Bit(argv[3]))) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
    return 1;
  }
  return 0;
}
