#pragma once
// The headless command: the drive parameter sheets of a configuration file without the window, the
// file saved anew, the sizing sweep of one axis, and the motor library.
//
//   servocalc report CONFIG.xml [--axis X|Y|B]... [--format text|json|rtf|pdf] [--output FILE]
//                               [--fail-on warning|error] [--strict]
//   servocalc resave CONFIG.xml OUTPUT.xml [--strict]
//   servocalc size CONFIG.xml --axis X|Y|B [--speed V] [--accel A] [--margin P] [--inertia-limit X]
//                             [--brake yes|no] [--brand NAME]... [--motors FILE.csv]
//                             [--format json|text] [--output FILE] [--strict]
//   servocalc motors [--format json|text]
//   servocalc --help | --version
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "OutputFormats.h"

enum class TCommandKind { Help, Version, Report, Resave, Size, Motors };

struct TCommandOptions {
  TCommandKind Kind = TCommandKind::Help;
  QString ConfigFile;       // empty for motors, which reads no configuration
  QString OutputFile;       // report, size: empty writes to standard output; resave: the target
  std::vector<QChar> Axes;  // 'X', 'Y', 'B' in the order asked for; size: exactly one
  TReportFormat Format = TReportFormat::Json;  // size, motors: Json or Text
  std::optional<int> FailLevel;  // severity (2 warning, 3 error) from which the exit status becomes 1
  bool Strict = false;           // a value of the file that cannot be read stops the command
  // size: the targets that replace the sweep's defaults, in the units of its table (m/min and g, on
  // the rotary axis RPM and rad/s²), rounded as the sweep compares them.
  std::optional<double> Speed;
  std::optional<double> Accel;
  // size: the rest of the requirement that replaces the axis's own: torque margin (%), highest
  // inertia ratio (times), whether the motor must have a brake.
  std::optional<double> Margin;
  std::optional<double> InertiaLimit;
  std::optional<bool> Brake;
  // size: the brands whose motors take part (TMotorBrand; the house series for 栎澜Q6), in place of
  // the house series and the axis's brand; and a motor file whose rows join the library's.
  std::vector<std::int32_t> Brands;
  QString MotorsFile;
};

// Exit statuses. size: 0 a candidate passes, 1 none does.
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
