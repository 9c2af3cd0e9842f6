#pragma once
// The dialogs and message boxes of the main window, reached through an interface so that every
// command can run headless in tests with a replacement that answers without a modal window.
#include <QString>

#include "ServoConstants.h"

class QPrinter;
class QWidget;

class TServoDialogs {
 public:
  virtual ~TServoDialogs() = default;
  // Returns the chosen file, or an empty text on cancel. filter is in Qt's form ("参数配置文件 (*.xml)").
  virtual QString OpenFileName(QWidget* parent, const QString& filter) = 0;
  // Returns the chosen file with defaultSuffix added when the typed name has none, or empty on cancel.
  virtual QString SaveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix) = 0;
  // Printer set-up: true when the user confirms; printer then holds the choice.
  virtual bool PrinterSetup(QWidget* parent, QPrinter& printer) = 0;
  // Modal message box with one OK button, titled with the application title.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
};

// The real dialogs of the desktop.
class TQtServoDialogs final : public TServoDialogs {
 public:
  QString OpenFileName(QWidget* parent, const QString& filter) override;
  QString SaveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix) override;
  bool PrinterSetup(QWidget* parent, QPrinter& printer) override;
  void ShowMessage(QWidget* parent, const QString& text) override;
};

// Caption of every message box of the program.
inline QString AppTitle() {
  return QString::fromUtf8(kAppTitle.data(), static_cast<qsizetype>(kAppTitle.size()));
}
