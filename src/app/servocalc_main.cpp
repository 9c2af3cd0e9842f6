// Entry of the headless report command.
#include <QGuiApplication>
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
  if (options->Kind == TCommandKind::Help || options->Kind == TCommandKind::Version) {
    const QByteArray text = (options->Kind == TCommandKind::Help ? UsageText() : VersionText()).toUtf8();
    const bool written = std::fputs(text.constData(), stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? kExitDone : kExitUsage;
  }
  // Nothing is shown: the reports are documents. Only a PDF needs the fonts to draw with; the
  // report itself (text, colours, weights, sizes, line rows) does not depend on them, so every other
  // form runs on the minimal platform and skips loading the font database.
  setenv("QT_QPA_PLATFORM", options->Format == TReportFormat::Pdf ? "offscreen" : "minimal", 1);
  qInstallMessageHandler(QuietQtMessages);
  QGuiApplication app(argc, argv);
  return RunCommand(*options);
}
