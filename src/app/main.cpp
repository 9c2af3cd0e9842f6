// Entry of the window program.
#include <QApplication>

#include "ServoCalc.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TfrmServoCalc window;
  window.show();
  return app.exec();
}
