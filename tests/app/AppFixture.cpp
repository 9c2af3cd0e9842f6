/*
 * Test support for the application. TScriptedDialogs answers save and printer dialogs from preset
 * fields and records what it was asked. RunServoCalc starts the built command-line program with
 * its data folders pointed into the current folder. AppTest moves each test into its own temporary
 * folder and settings store. StartWindow builds the main window on scripted dialogs and keeps a
 * pointer to them for the test.
 */
#include "AppFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

QString TScriptedDialogs::SaveFileName(QWidget*, const QString& filter, const QString& startDir,
                                       QString* selectedFilter, const QString& caption) {
  SaveFilters << filter;
  SaveCaptions << caption;
  StartFolders << startDir;
  // The filter parts separated by ";;" are the file types offered.
  const QStringList types = filter.split(QStringLiteral(";;"));
  QString chosen = FileTypeAnswer;
  if (chosen.isEmpty()) {
    const QString suffix = QFileInfo(SaveAnswer).suffix();
    for (const QString& type : types) {
      // A later matching type overwrites an earlier one, so the last type whose suffix matches
      // SaveAnswer's (ignoring case) is chosen.
      if (!suffix.isEmpty() && SuffixOfFilter(type).compare(suffix, Qt::CaseInsensitive) == 0) chosen = type;
    }
    // With no preset type and no suffix match, the first type is reported as chosen.
    if (chosen.isEmpty()) chosen = types.value(0);
  }
  if (selectedFilter != nullptr) *selectedFilter = chosen;
  return SaveAnswer;
}

bool TScriptedDialogs::PrinterSetup(QWidget*, QPrinter& printer) {
  ++PrinterDialogs;
  // A false PrinterAnswer behaves like a cancelled dialog, but the call is still counted.
  if (!PrinterAnswer) return false;
  // The printer writes a PDF to PrinterOutput, so a print run leaves a file the test can read.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(PrinterOutput);
  return true;
}

QString ServoCalcDataHome() {
  // Relative to the current folder, which SetUp sets to the test's temporary folder.
  return QDir::current().filePath(QStringLiteral("数据"));
}

TToolRun RunServoCalc(const QStringList& args) {
  QProcess process;
  // The user's data (the motor library's own rows) in the test's folder, never the real one.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QString data = ServoCalcDataHome();
  // All three variables are set, so the data folder is redirected on every platform whichever one
  // the program reads.
  environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
  environment.insert(QStringLiteral("APPDATA"), data);
  environment.insert(QStringLiteral("LOCALAPPDATA"), data);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(SERVOCALC_PATH), args);
  TToolRun run;
  // After two minutes without an exit, the run is returned as constructed, with no output read.
  if (!process.waitForFinished(120000)) return run;
  // A crash is reported as -1 instead of an exit code.
  run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.Out = process.readAllStandardOutput();
  run.Err = process.readAllStandardError();
  return run;
}

void AppTest::SetUp() {
  ASSERT_TRUE(FDir.isValid());
  // The previous folder is kept so that TearDown can return to it.
  FPreviousDir = QDir::currentPath();
  QDir::setCurrent(FDir.path());
  // A settings store of the test's own: CTest runs tests of this program side by side.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FDir.filePath("settings"));
  // A stored XMLPath would carry over between tests, so it is removed before each test and again
  // in TearDown.
  QSettings(QStringLiteral("Velmaront"), QStringLiteral("Movadrix")).remove(QStringLiteral("XMLPath"));
}

void AppTest::TearDown() {
  QSettings(QStringLiteral("Velmaront"), QStringLiteral("Movadrix")).remove(QStringLiteral("XMLPath"));
  QDir::setCurrent(FPreviousDir);
}

std::unique_ptr<TfrmServoCalc> AppTest::StartWindow() {
  auto dialogs = std::make_unique<TScriptedDialogs>();
  // The pointer stays valid only as long as the window, which owns the dialogs through its
  // options, is alive.
  Dialogs = dialogs.get();
  TServoCalcOptions options;
  options.Dialogs = std::move(dialogs);
  return std::make_unique<TfrmServoCalc>(std::move(options));
}

QString AppTest::ReadFile(const QString& path) {
  QFile file(path);
  // An unreadable file gives an empty string.
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

void AppTest::WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // On a failed open the assertion ends the function without writing.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

QString AppTest::RunTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  // A timeout gives the same empty string as a program that printed nothing; standard error is not
  // read.
  if (!process.waitForFinished(60000)) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}
