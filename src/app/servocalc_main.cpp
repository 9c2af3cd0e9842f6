// Entry of the headless report command.
#include <QApplication>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "ServoCalcCommand.h"

namespace {

// The command speaks for itself on standard error; Qt's own notes about the session (no runtime
// folder, no fonts configured) would only clutter it. Critical and fatal messages still go out.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  QString error;
  const std::optional<TCommandOptions> options = ParseCommandLine(args, error);
  if (!options) {
    std::fprintf(stderr, "%s\n%s", error.toUtf8().constData(), UsageText().toUtf8().constData());
    return kExitUsage;
  }
  if (options->Kind == TCommandKind::Help) {
    std::fputs(UsageText().toUtf8().constData(), stdout);
    return kExitDone;
  }
  // The panels are built and driven without a display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler(QuietQtMessages);
  QApplication app(argc, argv);
  return RunCommand(*options);
}
