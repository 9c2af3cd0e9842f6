#pragma once
// The dialogs and message boxes of the main window, reached through an interface so that every
// command can run headless in tests with a replacement that answers without a modal window.
#include <QString>

#include "ServoConstants.h"

class QPrinter;
class QWidget;

// What a message box says: a notice, a warning (a command could not be done), or an error (a
// floating-point fault stopped a calculation). Each has its own icon.
enum class TMessageKind { Information, Warning, Error };

// The answer to "参数已修改，是否保存？".
enum class TSaveChoice { Save, Discard, Cancel };

class TServoDialogs {
 public:
  virtual ~TServoDialogs() = default;
  // Returns the chosen file, or an empty text on cancel. filter is in Qt's form ("参数配置文件 (*.xml)");
  // the dialog starts in startDir.
  virtual QString OpenFileName(QWidget* parent, const QString& filter, const QString& startDir) = 0;
  // Returns the chosen file, or empty on cancel. The chosen file type (one of filter's types, also
  // returned in selectedFilter) decides the extension added to a name typed without one; replacing
  // an existing file is confirmed first. The dialog starts in startDir (a folder, or a file there
  // whose name it offers) and is titled caption (empty: the platform's own title).
  virtual QString SaveFileName(QWidget* parent, const QString& filter, const QString& startDir,
                               QString* selectedFilter, const QString& caption) = 0;
  // Printer set-up: true when the user confirms; printer then holds the choice.
  virtual bool PrinterSetup(QWidget* parent, QPrinter& printer) = 0;
  // Modal message box with one OK button, titled with the application title, with the icon of kind.
  virtual void ShowMessage(QWidget* parent, const QString& text, TMessageKind kind) = 0;
  // "参数已修改，是否保存？" with 保存 / 不保存 / 取消.
  virtual TSaveChoice AskSaveChanges(QWidget* parent) = 0;
};

// The real dialogs of the desktop.
class TQtServoDialogs final : public TServoDialogs {
 public:
  QString OpenFileName(QWidget* parent, const QString& filter, const QString& startDir) override;
  QString SaveFileName(QWidget* parent, const QString& filter, const QString& startDir,
                       QString* selectedFilter, const QString& caption) override;
  bool PrinterSetup(QWidget* parent, QPrinter& printer) override;
  void ShowMessage(QWidget* parent, const QString& text, TMessageKind kind) override;
  TSaveChoice AskSaveChanges(QWidget* parent) override;
};

// Caption of every message box of the program.
inline QString AppTitle() {
  return QString::fromUtf8(kAppTitle.data(), static_cast<qsizetype>(kAppTitle.size()));
}

// The extension of the first pattern of a file type ("PDF文件 (*.pdf)" gives "pdf").
QString SuffixOfFilter(const QString& filter);
