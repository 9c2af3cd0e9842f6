#pragma once
// The headless report command: the drive parameter sheets of a configuration file without the window.
//
//   servocalc report CONFIG.xml [--axis X|Y|B]... [--format text|json|rtf|pdf] [--output FILE]
//                               [--fail-on warning|error] [--strict]
//   servocalc resave CONFIG.xml OUTPUT.xml [--strict]
//   servocalc --help | --version
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

enum class TCommandKind { Help, Version, Report, Resave };
enum class TReportFormat { Json, Text, Rtf, Pdf };

struct TCommandOptions {
  TCommandKind Kind = TCommandKind::Help;
  QString ConfigFile;
  QString OutputFile;       // report: empty writes to standard output; resave: the target
  std::vector<QChar> Axes;  // 'X', 'Y', 'B' in the order asked for
  TReportFormat Format = TReportFormat::Json;
  std::optional<int> FailLevel;  // severity (2 warning, 3 error) from which the exit status becomes 1
  bool Strict = false;           // a value of the file that cannot be read stops the command
};

// Exit statuses.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailOn = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitFault = 3;

// Parses the arguments after the program name. On a usage error returns nothing and sets error.
std::optional<TCommandOptions> ParseCommandLine(const QStringList& args, QString& error);

QString UsageText();
// "servocalc " and the four-part program version, with a line break.
QString VersionText();

// Runs the command; expects a QGuiApplication. Output goes to standard output or the output file,
// reasons to standard error. Returns the exit status.
int RunCommand(const TCommandOptions& options);
