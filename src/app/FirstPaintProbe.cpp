#include "FirstPaintProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>

namespace {

class TFirstPaintProbe final : public QObject {
 public:
  explicit TFirstPaintProbe(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !FSeen) {
      FSeen = true;
      // The window's paint event comes first in the repaint of its frame: its children paint and
      // the frame is flushed to the display within the same call, before queued calls run.
      QTimer::singleShot(0, this, [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf(
            "first-paint-us %lld\n",
            static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool FSeen = false;
};

}  // namespace

bool ExitOnFirstPaintAsked() {
  return qEnvironmentVariable("SERVO_EXIT_ON_SHOW") == QLatin1String("1");
}

void ExitOnFirstPaint(QWidget& window) {
  if (ExitOnFirstPaintAsked()) new TFirstPaintProbe(window);
}
