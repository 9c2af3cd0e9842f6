// Screenshot program of the main window: starts it with a fresh settings store, and on each axis tab
// clicks that panel's "开始计算" (found by object name) and writes the window as a PNG file; then the
// dialogs of the panels and the motor library dialog of the toolbar.
// Run it under a real display server (Xvfb), as scripts/screenshots.sh does.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "ServoCalc.h"

namespace {

void Wait(int AMilliseconds) {
  QEventLoop loop;
  QTimer::singleShot(AMilliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// A dialog opened by a panel's button, and the file its picture goes to.
struct TDialogShot {
  int Tab;
  const char* Panel;
  const char* Button;
  const char* File;
};

// Clicks the button and writes the dialog it opens, then closes it; false when nothing was written.
bool GrabDialog(QWidget& AWindow, const TDialogShot& AShot, const QDir& AOut) {
  auto* panel = AWindow.findChild<QWidget*>(QString::fromLatin1(AShot.Panel));
  auto* open = panel != nullptr ? panel->findChild<QPushButton*>(QString::fromLatin1(AShot.Button)) : nullptr;
  if (open == nullptr) return false;
  const QString path = AOut.filePath(QString::fromLatin1(AShot.File));
  bool written = false;
  QTimer::singleShot(500, [&] {
    if (auto* dialog = QApplication::activeModalWidget()) {
      written = dialog->grab().save(path);
      dialog->close();
    }
  });
  open->click();
  std::printf("%s %s\n", written ? "wrote" : "FAILED", qPrintable(path));
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  QStandardPaths::setTestModeEnabled(true);  // a settings store of its own: no remembered file
  QApplication app(argc, argv);
  const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots"));
  QDir().mkpath(out.absolutePath());

  TServoCalcOptions options;
  options.RememberFile = false;
  TfrmServoCalc window(std::move(options));
  window.show();
  Wait(500);

  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("pcCalcTools"));
  const char* panels[] = {"frmAxisParam1", "frmAxisParam2", "frmAxisParamB"};
  const char* names[] = {"x", "y", "b"};
  bool written = tabs != nullptr;
  for (int i = 0; written && i < 3; ++i) {
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    auto* panel = window.findChild<QWidget*>(QString::fromLatin1(panels[i]));
    auto* calc = panel != nullptr ? panel->findChild<QPushButton*>(QStringLiteral("btnCalc")) : nullptr;
    if (calc == nullptr) return 1;
    QTest::mouseClick(calc, Qt::LeftButton);
    Wait(300);
    const QString path = out.filePath(QStringLiteral("window-%1.png").arg(QString::fromLatin1(names[i])));
    written = window.grab().save(path);
    std::printf("%s %s\n", written ? "wrote" : "FAILED", qPrintable(path));
  }
  // The dialogs of a panel, each grabbed while it is open: the extended checks of the X axis, the
  // sizing assistant of the X axis (rack) and of the rotary axis.
  const TDialogShot dialogs[] = {{0, "frmAxisParam1", "btnExtChecks", "extchecks-dialog.png"},
                                 {0, "frmAxisParam1", "btnSizing", "sizing-dialog-x.png"},
                                 {2, "frmAxisParamB", "btnSizing", "sizing-dialog-b.png"}};
  for (const TDialogShot& shot : dialogs) {
    if (!written) break;
    tabs->setCurrentIndex(shot.Tab);
    written = GrabDialog(window, shot, out);
  }
  // The motor library dialog of the toolbar: the shipped rows (the settings store of its own has no
  // user file).
  if (written) {
    const QString path = out.filePath(QStringLiteral("motor-library-dialog.png"));
    written = false;
    QTimer::singleShot(500, [&] {
      if (auto* dialog = QApplication::activeModalWidget()) {
        written = dialog->grab().save(path);
        dialog->close();
      }
    });
    window.btnMotorLibrary->click();
    std::printf("%s %s\n", written ? "wrote" : "FAILED", qPrintable(path));
  }
  return written ? 0 : 1;
}
