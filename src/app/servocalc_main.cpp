// Entry of the headless command.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "OutputFormats.h"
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
  // report itself (text, colours, weights, sizes, line rows) is document data that no layout or
  // font touches, and the sizing sweep writes no report. So JSON, text, resave and size run without a
  // window system at all, RTF (which names
  // the document's face) on the minimal platform, which loads no fonts, and PDF on the offscreen one.
  qInstallMessageHandler(QuietQtMessages);
  const std::string_view platform =
      options->Kind == TCommandKind::Report ? OutputFormatOf(options->Format).Platform : std::string_view();
  if (platform.empty()) {
    QCoreApplication app(argc, argv);
    return RunCommand(*options);
  }
  qputenv("QT_QPA_PLATFORM", QByteArray(platform.data(), static_cast<qsizetype>(platform.size())));
  QGuiApplication app(argc, argv);
  return RunCommand(*options);
}
