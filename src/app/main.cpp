// Entry of the window program.
#include <QApplication>
#include <QTranslator>

#include "FirstPaintProbe.h"
#include "FontConfigPreload.h"
#include "ProgramIdentity.h"
#include "ReportFaces.h"
#include "ServoCalc.h"

int main(int argc, char** argv) {
  // The folder of the user's data (the motor library's file) is named after these, the same for
  // servocalc.
  SetProgramIdentity();
  // The font configuration loads while the application connects to the display.
  TFontConfigPreload fontConfig;
  QApplication app(argc, argv);
  // Every text of the tool is Chinese: so are Qt's own dialogs and buttons (open, save, print, OK,
  // Cancel), whatever the system's language.
  QTranslator qtTexts;
  InstallChineseQtTexts(qtTexts);
  fontConfig.Wait();
  // Chinese report and control text in Tahoma falls back to a CJK face where Tahoma is installed.
  InstallReportFaceFallbacks();
  TfrmServoCalc window;
  ExitOnFirstPaint(window);  // start-up benchmark only (SERVO_EXIT_ON_SHOW=1)
  window.show();
  return app.exec();
}
