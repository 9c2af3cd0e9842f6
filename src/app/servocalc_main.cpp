// Entry of the headless command.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QOperatingSystemVersion>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "OutputFormats.h"
#include "ProgramIdentity.h"
#include "ReportFaces.h"
#include "ServoCalcCommand.h"

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// The command speaks for itself on standard error; Qt's own notes about the session (no runtime
// folder, no fonts configured) would only clutter it. Critical and fatal messages still go out.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

// Standard output carries the very bytes of the report, the same on every system: JSON and text with
// LF line ends, RTF and PDF as written. The C runtime of Windows opens it in text mode, which turns
// each LF into CR LF; neither Qt nor the C++ library can switch a standard stream to binary there
// (std::freopen with no file name closes it), so the runtime's own call does.
void UseBinaryStandardOutput() {
#ifdef Q_OS_WIN
  _setmode(_fileno(stdout), _O_BINARY);
#endif
}

// The Qt platform the output format of a report needs to lay out its document (RTF, PDF); empty for
// the other commands and formats, which run on Qt Core alone. Known from the option words (ASCII,
// read the same in any code page), before any application exists.
std::string_view DocumentPlatform(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  QString error;
  const std::optional<TCommandOptions> options = ParseCommandLine(args, error);
  if (!options || options->Kind != TCommandKind::Report) return {};
  return OutputFormatOf(options->Format).Platform;
}

// The arguments after the program name as the system passed them: QCoreApplication reads them in
// Unicode where the system keeps them so (Windows), so that a Chinese path survives any code page.
// Should the Gui application have taken one of them for itself (-platform, -reverse ...), the
// command parses the untouched list and so refuses it, as it refuses any unknown option.
QStringList CommandArguments(int argc, char** argv) {
  QStringList args = QCoreApplication::arguments().mid(1);
  if (args.size() != argc - 1) {
    args.clear();
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  }
  return args;
}

int Run(const QStringList& args) {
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
  return RunCommand(*options);
}

}  // namespace

int main(int argc, char** argv) {
  UseBinaryStandardOutput();
  // The same names as the window: the user's motor file is found in the folder they make.
  SetProgramIdentity();
  // The untouched argument vector: the Gui application removes the options it takes for itself.
  const int count = argc;
  std::vector<char*> original(argv, argv + argc);
  qInstallMessageHandler(QuietQtMessages);
  // Nothing is shown: the reports are documents. Only a PDF needs the fonts to draw with; the
  // report itself (text, colours, weights, sizes, line rows) is document data that no layout or
  // font touches, and the sizing sweep writes no report. So JSON, text, resave and size run without a
  // window system at all. RTF (which names the document's face) and PDF need a Gui application: on
  // Windows its own platform, which needs no display and is the one the package ships; elsewhere the
  // native platform would need a display, so RTF runs on the minimal platform, which loads no fonts,
  // and PDF on the offscreen one.
  const std::string_view platform = DocumentPlatform(argc, argv);
  if (platform.empty()) {
    QCoreApplication app(argc, argv);
    return Run(CommandArguments(count, original.data()));
  }
  if (QOperatingSystemVersion::currentType() != QOperatingSystemVersion::Windows) {
    qputenv("QT_QPA_PLATFORM", QByteArray(platform.data(), static_cast<qsizetype>(platform.size())));
  }
  QGuiApplication app(argc, argv);
  InstallReportFaceFallbacks();
  return Run(CommandArguments(count, original.data()));
}
