#pragma once
// A main window started headless in a temporary working directory, with dialogs that answer from
// the test and a settings store of its own.
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "ServoCalc.h"

// Dialog answers queued by the test; an empty answer is a cancel.
class TScriptedDialogs final : public TServoDialogs {
 public:
  QString OpenAnswer;
  QString SaveAnswer;
  QString
      FileTypeAnswer;  // the chosen file type; empty: the type whose extension the answer has, else the first
  bool PrinterAnswer = false;
  QString PrinterOutput;  // PDF file the "printer" writes to when confirmed
  TSaveChoice SaveChangesAnswer = TSaveChoice::Discard;
  QStringList Messages;
  QList<TMessageKind> MessageKinds;
  QStringList SaveFilters;
  QStringList StartFolders;  // where each file dialog started
  QStringList SaveCaptions;  // the title of each save dialog
  int PrinterDialogs = 0;
  int OpenDialogs = 0;
  int SaveChangesQuestions = 0;

  QString OpenFileName(QWidget*, const QString&, const QString& startDir) override {
    ++OpenDialogs;
    StartFolders << startDir;
    return OpenAnswer;
  }
  QString SaveFileName(QWidget*, const QString& filter, const QString& startDir, QString* selectedFilter,
                       const QString& caption) override;
  bool PrinterSetup(QWidget*, QPrinter& printer) override;
  void ShowMessage(QWidget*, const QString& text, TMessageKind kind) override {
    Messages << text;
    MessageKinds << kind;
  }
  TSaveChoice AskSaveChanges(QWidget*) override {
    ++SaveChangesQuestions;
    return SaveChangesAnswer;
  }
};

// One run of the headless command built with the tests.
struct TToolRun {
  int Status = -1;  // -1 when it did not finish normally
  QByteArray Out;
  QByteArray Err;
};
// Runs servocalc with the user's data folder (XDG_DATA_HOME, APPDATA) set to ServoCalcDataHome().
TToolRun RunServoCalc(const QStringList& args);
// The user's data folder of servocalc runs: "数据" in the current folder (an AppTest's own folder).
QString ServoCalcDataHome();

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a window the way the desktop program does; the fixture keeps the dialogs' pointer.
  std::unique_ptr<TfrmServoCalc> StartWindow();
  QString Path(const QString& name) const { return FDir.filePath(name); }
  static QString ReadFile(const QString& path);
  static void WriteFile(const QString& path, const QByteArray& bytes);
  // Runs a program and returns its standard output (empty when it could not run).
  static QString RunTool(const QString& program, const QStringList& args);

  TScriptedDialogs* Dialogs = nullptr;

 private:
  QTemporaryDir FDir;
  QString FPreviousDir;
};
