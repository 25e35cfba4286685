// The program itself, started as a user starts it, on a real X server with a window manager:
// where the window manager puts its window and boxes, what it offers on them, how readable its
// texts are under a light and a dark desktop theme, and what a screen reader hears.
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>
#include <memory>

#include "x_desktop.h"

namespace {

constexpr int kTimeoutMs = 15000;
const QString kProgram = QStringLiteral(ONDREL_PROGRAM);
const QString kWindowTitle = QStringLiteral("^Ondrel  V3$");
// The boxes' caption: the application's title, from the executable's name (xdotool's search
// ignores case).
const QString kBoxTitle = QStringLiteral("^Ondrel$");

// The layout's controls that show text, in the client area at 1x: where each one's text and its
// own background lie.
struct TextArea {
  const char* name;
  QRect rect;
};
const TextArea kTextAreas[] = {
    {"help text", QRect(18, 18, 325, 437)},
    {"attribution line", QRect(0, 502, 792, 20)},
    {"input caption", QRect(384, 16, 150, 13)},
    {"examples caption", QRect(384, 64, 78, 13)},
    {"answer", QRect(392, 448, 100, 20)},
    {"input box", QRect(387, 35, 171, 15)},
    {"examples", QRect(387, 91, 363, 115)},
    {"solve button", QRect(390, 405, 63, 15)},
    {"report modes", QRect(414, 305, 150, 75)},
    {"decimal places caption", QRect(544, 260, 103, 17)},
};

double Distance(const QPointF& a, const QPointF& b) {
  return QLineF(a, b).length();
}

// The centre of a rectangle of whole pixels, halves included.
QPointF Centre(const QRect& rect) {
  return QRectF(rect).center();
}

}  // namespace

class ProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();

  void WindowStandsCentred_data();
  void WindowStandsCentred();
  void BoxIsACentredDialog_data();
  void BoxIsACentredDialog();
  void TextsAreReadable_data();
  void TextsAreReadable();
  void ScreenReaderHearsTheAnswer();

 private:
  // Starts the program with these environment settings and waits for its main window; 0 when
  // none appeared.
  unsigned long Start(const QStringList& environment) {
    program_ = std::make_unique<QProcess>();
    QProcessEnvironment settings = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : environment)
      settings.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    program_->setProcessEnvironment(settings);
    program_->setProcessChannelMode(QProcess::ForwardedChannels);
    program_->start(kProgram, {});
    if (!program_->waitForStarted(kTimeoutMs)) return 0;
    QList<unsigned long> found;
    if (!QTest::qWaitFor([&] { return !(found = Windows(kWindowTitle)).isEmpty(); }, kTimeoutMs))
      return 0;
    window_ = found.value(0);
    return window_;
  }
  // The program's visible windows with this title, the main window left out unless asked for.
  QList<unsigned long> Windows(const QString& title) const {
    QList<unsigned long> found = ondrel::desktop::Search(
        {QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
         QString::number(program_->processId()), QStringLiteral("--name"), title});
    if (title != kWindowTitle) found.removeAll(window_);
    return found;
  }
  // Replaces the input box's text (it has the focus at start) and presses Enter.
  static bool TypeAndEnter(const QString& text) {
    return ondrel::desktop::Xdotool({QStringLiteral("key"), QStringLiteral("--repeat"),
                                     QStringLiteral("12"), QStringLiteral("BackSpace")}) &&
           ondrel::desktop::Xdotool({QStringLiteral("key"), QStringLiteral("--repeat"),
                                     QStringLiteral("12"), QStringLiteral("Delete")}) &&
           ondrel::desktop::Xdotool({QStringLiteral("type"), text}) &&
           ondrel::desktop::Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  }

  std::unique_ptr<QProcess> program_;
  unsigned long window_ = 0;
  std::unique_ptr<QProcess> probe_;
};

void ProgramTest::cleanup() {
  if (probe_) {
    probe_->closeWriteChannel();  // the probe ends when its input closes
    if (!probe_->waitForFinished(kTimeoutMs)) probe_->kill();
    probe_.reset();
  }
  if (program_) {
    program_->kill();
    program_->waitForFinished(kTimeoutMs);
    program_.reset();
  }
}

void ProgramTest::WindowStandsCentred_data() {
  QTest::addColumn<QString>("scale");
  QTest::newRow("1x") << "1";
  QTest::newRow("2x") << "2";
}

void ProgramTest::WindowStandsCentred() {
  QFETCH(QString, scale);
  const unsigned long window = Start({QStringLiteral("QT_SCALE_FACTOR=") + scale});
  QVERIFY(window != 0);
  const QPointF centre = Centre(ondrel::desktop::WorkArea());
  // Within one of the program's pixels, which is `scale` pixels of the screen: the program
  // places its windows in its own pixels.
  const double within = scale.toInt();
  QRect frame;
  QTRY_VERIFY2_WITH_TIMEOUT(
      (frame = ondrel::desktop::FrameOf(window)).isValid() &&
          Distance(Centre(frame), centre) <= within,
      qPrintable(QStringLiteral("frame %1,%2 %3x%4 around centre %5,%6, screen's at %7,%8")
                     .arg(frame.x())
                     .arg(frame.y())
                     .arg(frame.width())
                     .arg(frame.height())
                     .arg(Centre(frame).x())
                     .arg(Centre(frame).y())
                     .arg(centre.x())
                     .arg(centre.y())),
      kTimeoutMs);
}

void ProgramTest::BoxIsACentredDialog_data() {
  QTest::addColumn<QString>("scale");
  QTest::addColumn<QString>("input");
  QTest::newRow("reader message, 1x") << "1"
                                      << "1/0";
  QTest::newRow("error report, 1x") << "1"
                                    << "9000000000000000000 9000000000000000000/1";
  QTest::newRow("reader message, 2x") << "2"
                                      << "1/0";
}

// A box stands centred by its frame, offers neither minimise nor maximise, and is wide enough
// that the window manager can show its caption whole beside the title bar's buttons.
void ProgramTest::BoxIsACentredDialog() {
  QFETCH(QString, scale);
  QFETCH(QString, input);
  QVERIFY(Start({QStringLiteral("QT_SCALE_FACTOR=") + scale}) != 0);
  QVERIFY(TypeAndEnter(input));
  QList<unsigned long> boxes;
  QTRY_VERIFY_WITH_TIMEOUT(!(boxes = Windows(kBoxTitle)).isEmpty(), kTimeoutMs);
  QCOMPARE(boxes.size(), 1);
  const QPointF centre = Centre(ondrel::desktop::WorkArea());
  const double within = scale.toInt();  // one of the program's pixels
  QRect frame;
  QTRY_VERIFY2_WITH_TIMEOUT(
      (frame = ondrel::desktop::FrameOf(boxes[0])).isValid() &&
          Distance(Centre(frame), centre) <= within,
      qPrintable(QStringLiteral("box frame centred at %1,%2, the screen's at %3,%4")
                     .arg(Centre(frame).x())
                     .arg(Centre(frame).y())
                     .arg(centre.x())
                     .arg(centre.y())),
      kTimeoutMs);
  // A dialog that asks for no minimise and no maximise button or function in its Motif hints
  // (flags, functions, decorations). Openbox still offers to minimise every dialog, by a policy
  // of its own that no hint of the window's changes; maximise it leaves out.
  QCOMPARE(ondrel::desktop::AtomsOf(boxes[0], QStringLiteral("_NET_WM_WINDOW_TYPE")).value(0),
           QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"));
  const QStringList motif = ondrel::desktop::AtomsOf(boxes[0], QStringLiteral("_MOTIF_WM_HINTS"));
  QVERIFY(motif.size() >= 3);
  const uint functions = motif[1].toUInt(nullptr, 0), decorations = motif[2].toUInt(nullptr, 0);
  constexpr uint kFunctionsMinimiseMaximise = 8 | 16, kDecorationsMinimiseMaximise = 32 | 64;
  QVERIFY((motif[0].toUInt(nullptr, 0) & 3) == 3);
  QCOMPARE(functions & kFunctionsMinimiseMaximise, 0u);
  QCOMPARE(decorations & kDecorationsMinimiseMaximise, 0u);
  const QStringList actions =
      ondrel::desktop::AtomsOf(boxes[0], QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
  QVERIFY(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")));
  for (const char* offered : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
    QVERIFY2(!actions.contains(QString::fromLatin1(offered)), offered);
  // The title bar holds the icon, the caption and the close button, and pads them: the caption
  // in the window manager's bold title font (openbox: 8 point) is at most as wide as it is in a
  // bold font of 16 pixels, and the icon, the button and the padding take less than four times
  // the title bar's height of about 24 pixels.
  QFont title;
  title.setPixelSize(16 * scale.toInt());
  title.setBold(true);
  const int titleBar = 24 * scale.toInt();
  const int needed = QFontMetrics(title).horizontalAdvance(QStringLiteral("ondrel")) + 4 * titleBar;
  QVERIFY2(frame.width() >= needed, qPrintable(QStringLiteral("box %1 pixels wide, the caption "
                                                              "needs %2")
                                                   .arg(frame.width())
                                                   .arg(needed)));
}

void ProgramTest::TextsAreReadable_data() {
  QTest::addColumn<QStringList>("environment");
  QTest::addColumn<bool>("light");
  QTest::newRow("light palette") << QStringList{} << true;
  QTest::newRow("dark palette (GTK's Adwaita dark)")
      << QStringList{QStringLiteral("QT_QPA_PLATFORMTHEME=gtk3"),
                     QStringLiteral("GTK_THEME=Adwaita:dark")}
      << false;
}

// Every text reaches a contrast of 4.5:1 against its own background, measured on the screen.
void ProgramTest::TextsAreReadable() {
  QFETCH(QStringList, environment);
  QFETCH(bool, light);
  const unsigned long window = Start(environment);
  QVERIFY(window != 0);
  // Painted once the answer's label shows ink.
  const auto shot = [&](const QRect& area) {
    return ondrel::desktop::Grab(area.translated(ondrel::desktop::Geometry(window).topLeft()));
  };
  const QRect answer = kTextAreas[4].rect;
  QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        const QImage painted = shot(answer);
        return ondrel::desktop::HighestContrast(painted,
                                                ondrel::desktop::MostCommonColour(painted)) > 2;
      }(),
      kTimeoutMs);
  for (const TextArea& area : kTextAreas) {
    const QImage image = shot(area.rect);
    const QColor background = ondrel::desktop::MostCommonColour(image);
    const double contrast = ondrel::desktop::HighestContrast(image, background);
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: contrast %2:1 on %3")
                                             .arg(QString::fromLatin1(area.name))
                                             .arg(contrast, 0, 'f', 2)
                                             .arg(background.name())));
  }
  if (light) {
    // The layout's own colours: the memo's pale yellow, and the line's blue (its underline).
    QCOMPARE(ondrel::desktop::MostCommonColour(shot(kTextAreas[0].rect)), QColor(255, 255, 221));
    const QImage line = shot(kTextAreas[1].rect);
    bool blue = false;
    for (int y = 0; y < line.height() && !blue; ++y)
      for (int x = 0; x < line.width() && !blue; ++x)
        blue = line.pixelColor(x, y) == QColor(0, 0, 255);
    QVERIFY2(blue, "the attribution line shows no pixel of its blue");
  }
}

// Over AT-SPI, as a screen reader listens: the controls are named, and a new answer is announced.
void ProgramTest::ScreenReaderHearsTheAnswer() {
  QVERIFY(Start({QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")}) != 0);
  probe_ = std::make_unique<QProcess>();
  QProcess& probe = *probe_;
  probe.setProcessChannelMode(QProcess::SeparateChannels);
  probe.setReadChannel(QProcess::StandardOutput);
  // Debian's own Python, which python3-pyatspi installs into.
  probe.start(QStringLiteral("/usr/bin/python3"),
              {QStringLiteral(ONDREL_SCREEN_READER_PROBE), QFileInfo(kProgram).fileName()});
  QVERIFY(probe.waitForStarted(kTimeoutMs));
  QString heard;
  QTRY_VERIFY2_WITH_TIMEOUT((heard += QString::fromUtf8(probe.readAllStandardOutput()))
                                .contains(QStringLiteral("answer: ")),
                            qPrintable(heard + QString::fromUtf8(probe.readAllStandardError())),
                            kTimeoutMs);
  const QString controls = heard.section(QStringLiteral("controls: "), 1).section(u'\n', 0, 0);
  for (const char* name : {"Input value", "Solve it", "Largest denominator", "Examples", "Help",
                           "Decimal places", "Report input as"})
    QVERIFY2(controls.split(u'|').contains(QString::fromLatin1(name)), qPrintable(controls));
  QVERIFY2(heard.contains(QStringLiteral("0.142857")), qPrintable(heard));
  QVERIFY(TypeAndEnter(QStringLiteral("1/4")));
  QTRY_VERIFY2_WITH_TIMEOUT((heard += QString::fromUtf8(probe.readAllStandardOutput()))
                                .contains(QStringLiteral("0.250000")),
                            qPrintable(QStringLiteral("heard: ") + heard), kTimeoutMs);
}

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
