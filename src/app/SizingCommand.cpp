/*
 * Runs the size command for one axis. RunSize reads the optional --motors file, and RunSweep
 * builds the axis's targets from its form plus the command-line overrides. RunSweep then sweeps
 * the library and imported motors, orders the rows and picks a recommendation into a
 * TSizingOutcome. JsonOf or TextOf render that outcome, and RunSize turns it into the exit status.
 * The outcome is the only state the writers share, and both expect its rows already ordered so
 * that the recommended index points at the right row.
 */
#include "SizingCommand.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "AxisSizing.h"
#include "DriveBrands.h"
#include "JsonWriter.h"
#include "LibraryMotor.h"
#include "MotorLibrary.h"
#include "ReportFormat.h"
#include "ServoConstants.h"
#include "SizingSweep.h"
#include "SizingTable.h"

namespace {

// The sweep of one axis, ordered for its targets.
struct TSizingOutcome {
  QChar Axis;
  bool Rotary = false;
  TSizingTargets Targets;
  std::vector<TSizingRow> Rows;
  // An index into Rows after ordering, so the JSON "recommended" value and the text "*" marker
  // both count positions in the ordered list.
  std::optional<std::size_t> Recommended;
  QStringList Faults;           // the distinct texts of the floating-point faults of the rows
  bool CurrentFaulted = false;  // the axis as the file holds it faults, as the report would
};

// A row faulted by the arithmetic (a pulse count of 0 faults before the transmission is looked at);
// on an unsupported transmission every other row is faulted as unsupported, which counts as an
// error, not as a fault.
bool FloatFault(const TSizingRow& row) {
  return row.Faulted() && !row.Unsupported();
}

// The motors of the sweep: the library's rows and those of --motors, of the default brands or those
// of --brand.
TSizingMotors MotorsOf(const TCommandOptions& options, TMachine& machine, const TAxisForm& form,
                       const std::vector<TMotorRow>& extra) {
  // Imported rows are appended after the library's rows before DefaultSizingMotors picks the
  // default brands for the form.
  std::vector<TMotorRow> rows = LibraryRows(machine.Library());
  rows.insert(rows.end(), extra.begin(), extra.end());
  TSizingMotors motors = DefaultSizingMotors(form, std::move(rows));
  // --brand replaces the default brand list as a whole rather than adding to it.
  if (!options.Brands.empty()) motors.Brands = options.Brands;
  return motors;
}

TSizingOutcome RunSweep(const TCommandOptions& options, TMachine& machine,
                        const std::vector<TMotorRow>& extra) {
  TSizingOutcome outcome;
  // Only the first axis is read; the parser is relied on to leave exactly one for size, since
  // front() on an empty vector is undefined.
  outcome.Axis = options.Axes.front();
  const TAxisForm& form = machine.FormOf(AxisIndexOf(outcome.Axis));
  outcome.Rotary = form.IsRotary();
  // Each override replaces one field of the axis's defaults; a field not given on the command line
  // keeps the value derived from the form.
  outcome.Targets = DefaultSizingTargets(form);
  if (options.Speed) outcome.Targets.Speed = *options.Speed;
  if (options.Accel) outcome.Targets.Accel = *options.Accel;
  if (options.Margin) outcome.Targets.TorqueMargin = *options.Margin;
  if (options.InertiaLimit) outcome.Targets.InertiaLimit = *options.InertiaLimit;
  if (options.Brake) outcome.Targets.Brake = *options.Brake;
  TSizingSweep sweep = RunSizingSweep(form, outcome.Targets, MotorsOf(options, machine, form, extra));
  outcome.Rows = std::move(sweep.Rows);
  // Ordering must precede the pick, because RecommendedSizingRow returns a position in the ordered
  // rows.
  OrderSizingRows(outcome.Rows, outcome.Targets);
  outcome.Recommended = RecommendedSizingRow(outcome.Rows, outcome.Targets);
  // The axis as the form holds it gives the default targets: its fault voids them, and it is the
  // fault the report command would stop at. A candidate's fault only fails that candidate.
  outcome.CurrentFaulted = FloatFault(sweep.Current);
  // Collects each distinct fault text once, in the order first met: the current axis first, then
  // the rows in sorted order. Rows faulted only as unsupported are left out.
  const auto noteFault = [&outcome](const TSizingRow& row) {
    const QString fault = QString::fromStdString(row.Fault);
    if (FloatFault(row) && !outcome.Faults.contains(fault)) outcome.Faults << fault;
  };
  noteFault(sweep.Current);
  for (const TSizingRow& row : outcome.Rows) noteFault(row);
  return outcome;
}

// ---- JSON ---------------------------------------------------------------------------------------

const char* LimiterKey(TExtSpeedLimiter limiter) {
  // The return after the switch covers values outside the enumerators and falls back to "motor".
  switch (limiter) {
    case TExtSpeedLimiter::Motor:
      return "motor";
    case TExtSpeedLimiter::ScrewDN:
      return "screw_dn";
    case TExtSpeedLimiter::CriticalSpeed:
      return "critical_speed";
    case TExtSpeedLimiter::FeedbackRate:
      return "feedback_rate";
  }
  return "motor";
}

// A brand with no known name is written as JSON null rather than as an empty string.
std::string BrandJson(std::int32_t brand) {
  const std::string_view name = DriveBrandName(brand);
  if (name.empty()) return "null";
  return JsonQuote(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

const char* RuleKey(TSizingRule rule) {
  switch (rule) {
    case TSizingRule::Speed:
      return "speed";
    case TSizingRule::PeakTorque:
      return "peak_torque";
    case TSizingRule::Rms:
      return "rms";
    case TSizingRule::InertiaRatio:
      return "inertia_ratio";
    case TSizingRule::Error:
      return "error";
  }
  return "error";
}

std::string FailsJson(const TSizingFails& fails) {
  std::string out = "[";
  // Rules are listed in enumerator order. The size test only holds after the opening bracket, so a
  // row failing speed and rms gives ["speed", "rms"].
  for (std::size_t i = 0; i < kSizingRuleCount; ++i) {
    const auto rule = static_cast<TSizingRule>(i);
    if (!fails.Has(rule)) continue;
    if (out.size() > 1) out += ", ";
    out += "\"" + std::string(RuleKey(rule)) + "\"";
  }
  return out + "]";
}

std::string RowJson(const TSizingRow& row, const TSizingTargets& targets) {
  const TSizingCandidate& c = row.Candidate;
  const auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
  // A negative size becomes null, and so does the model of a candidate without a library motor.
  std::string out =
      "{\"motor\": {\"brand\": " + BrandJson(c.Brand) +
      ", \"size\": " + (c.Size >= 0 ? std::to_string(c.Size) : std::string("null")) + ", \"model\": " +
      (c.LibraryMotor ? JsonQuote(QString::fromStdString(c.LibraryMotor->Model)) : std::string("null")) +
      ", \"power_kw\": " + JsonNumber(c.PowerKw) + ", \"brake\": " + flag(c.Brake) + "}";
  // Without a reducer the ratio is written as [1, 1] whatever the numerator and denominator fields
  // hold.
  out += ", \"ratio\": [" + JsonNumber(c.Reducer ? c.RatioNumerator : 1) + ", " +
         JsonNumber(c.Reducer ? c.RatioDenominator : 1) + "]";
  out += ", \"inertia_ratio\": " + JsonNumber(row.InertiaRatio);
  out += ", \"top_speed\": " + JsonNumber(row.TopSpeed);
  // limited_by is null when the top speed is not finite, so a limiter is only named when a finite
  // speed exists for it to cap.
  out +=
      ", \"limited_by\": " + (std::isfinite(row.TopSpeed) ? "\"" + std::string(LimiterKey(row.Limiter)) + "\""
                                                          : std::string("null"));
  out += ", \"acc_rated\": " + JsonNumber(row.AccRated);
  out += ", \"acc_peak\": " + JsonNumber(row.AccPeak);
  out += ", \"peak_share\": " + JsonNumber(row.PeakShare);
  out += ", \"rms_share\": " + JsonNumber(row.RmsShare);
  out += ", \"regen_j\": " + JsonNumber(row.RegenEnergy);
  out += ", \"warnings\": " + std::to_string(row.Verdicts.Warnings);
  out += ", \"errors\": " + std::to_string(row.Verdicts.Errors);
  out += ", \"passes\": " + flag(SizingPasses(row, targets));
  out += ", \"fails\": " + FailsJson(SizingFails(row, targets));
  // The fault key appears on every faulted row, including rows faulted as unsupported, which
  // FloatFault leaves out of the collected faults.
  if (row.Faulted()) out += ", \"fault\": " + JsonQuote(QString::fromStdString(row.Fault));
  return out + "}";
}

QByteArray JsonOf(const QString& configFile, const TSizingOutcome& o) {
  std::string out = "{\"file\": " + JsonQuote(configFile) + ", \"axis\": " + JsonQuote(QString(o.Axis)) +
                    ",\n \"targets\": {\"speed\": " + JsonNumber(o.Targets.Speed) +
                    ", \"accel\": " + JsonNumber(o.Targets.Accel) +
                    ", \"torque_margin\": " + JsonNumber(o.Targets.TorqueMargin) +
                    ", \"inertia_limit\": " + JsonNumber(o.Targets.InertiaLimit) +
                    ", \"brake\": " + (o.Targets.Brake ? "true" : "false") + "},\n \"rows\": [";
  for (std::size_t i = 0; i < o.Rows.size(); ++i) {
    out += (i > 0 ? ",\n  " : "\n  ") + RowJson(o.Rows[i], o.Targets);
  }
  // The recommendation is written as the row's index in the "rows" array above, or null when none
  // was picked.
  out += "],\n \"recommended\": " + (o.Recommended ? std::to_string(*o.Recommended) : std::string("null")) +
         "}\n";
  return QByteArray::fromStdString(out);
}

// ---- Text ---------------------------------------------------------------------------------------

// Figures stand right-aligned under their titles, words left-aligned.
bool RightAligned(TSizingColumn column) {
  return column != TSizingColumn::Motor && column != TSizingColumn::Brake &&
         column != TSizingColumn::Limiter && column != TSizingColumn::Verdict;
}

QString RecommendationText(const TSizingOutcome& o) {
  if (!o.Recommended) return QStringLiteral("无满足条件的方案");
  return "推荐方案: " + SizingCandidateText(o.Rows[*o.Recommended], QStringLiteral("，"));
}

// The targets' line, the column titles, one line per row (the recommended one marked with "*" in the
// leading column) aligned by display width, and the recommendation.
QByteArray TextOf(const QString& configFile, const TSizingOutcome& o) {
  std::vector<QStringList> table;
  QStringList titles;
  // Row 0 of the table holds the titles, so the titles count toward each column's width just as
  // the cells do.
  for (const TSizingColumn column : kSizingColumns) titles << SizingColumnTitle(column, o.Rotary);
  table.push_back(titles);
  for (const TSizingRow& row : o.Rows) {
    QStringList cells;
    for (const TSizingColumn column : kSizingColumns) cells << SizingCellText(row, column, o.Targets);
    table.push_back(cells);
  }
  // Widths are display widths, so wide characters such as the Chinese titles take two places each
  // and the columns still line up.
  std::array<int, kSizingColumnCount> widths{};
  for (const QStringList& cells : table) {
    for (std::size_t c = 0; c < kSizingColumnCount; ++c) {
      widths[c] = std::max(widths[c], DisplayWidth(cells[static_cast<qsizetype>(c)]));
    }
  }

  QString out = QStringLiteral(
                    "配置文件 %1，%2 轴，目标: 空移速度 %3 %4，加速度 %5 %6，转矩余量 %7%，"
                    "惯量比上限 %8，%9\n")
                    .arg(configFile, QString(o.Axis), FormatFloat(o.Targets.Speed, kSizingTargetDecimals),
                         SizingSpeedUnit(o.Rotary), FormatFloat(o.Targets.Accel, kSizingTargetDecimals),
                         SizingAccelUnit(o.Rotary), QString::number(o.Targets.TorqueMargin),
                         QString::number(o.Targets.InertiaLimit),
                         o.Targets.Brake ? QStringLiteral("需要抱闸") : QStringLiteral("不需要抱闸"));
  for (std::size_t r = 0; r < table.size(); ++r) {
    // Row 0 is the titles, so table row r holds outcome row r - 1. With Recommended at 2, table
    // row 3 gets the "*"; an empty optional never compares equal.
    const bool recommended = r > 0 && o.Recommended == r - 1;
    QString line = recommended ? QStringLiteral("*") : QStringLiteral(" ");
    for (std::size_t c = 0; c < kSizingColumnCount; ++c) {
      const QString& cell = table[r][static_cast<qsizetype>(c)];
      const bool last = c + 1 == kSizingColumnCount;
      const bool right = RightAligned(kSizingColumns[c]);
      // A left-aligned last column is not padded, which keeps trailing spaces off each line.
      line += QStringLiteral("  ") + (last && !right ? cell : Padded(cell, widths[c], right));
    }
    out += line + u'\n';
  }
  out += RecommendationText(o) + u'\n';
  return out.toUtf8();
}

}  // namespace

int RunSize(const TCommandOptions& options, TMachine& machine) {
  TMotorCsvFile extra;
  // A motor file that cannot be read stops the command with kExitUsage before any sweep. Bad lines
  // only print their reasons, and the good rows still take part.
  if (!options.MotorsFile.isEmpty()) {
    extra = ParseMotorImport(options.MotorsFile);
    if (extra.State != TMotorCsvFile::TState::Read) {
      PrintError(
          QStringLiteral("--motors %1: %2").arg(options.MotorsFile, QString::fromStdString(extra.Failure)));
      return kExitUsage;
    }
    for (const TMotorLineError& bad : extra.Csv.Errors) {
      PrintError(QStringLiteral("%1 第 %2 行: %3")
                     .arg(options.MotorsFile)
                     .arg(bad.Line)
                     .arg(QString::fromStdString(bad.Reason)));
    }
  }
  // Without --motors, extra stays default-constructed and its rows are presumably empty, so only
  // the library's motors are swept.
  const TSizingOutcome outcome = RunSweep(options, machine, extra.Csv.Rows);
  for (const QString& fault : outcome.Faults) {
    PrintError(QStringLiteral("%1 轴选型计算出错: %2").arg(QString(outcome.Axis), fault));
  }
  try {
    // Any format other than Text, including the report-only ones, produces JSON.
    WriteOutput(options.OutputFile, options.Format == TReportFormat::Text
                                        ? TextOf(options.ConfigFile, outcome)
                                        : JsonOf(options.ConfigFile, outcome));
  } catch (const ESaveError& failure) {
    PrintError(failure);
    return kExitUsage;
  }
  // A fault in the axis as the file holds it outranks the recommendation, but the output has
  // already been written by this point. Otherwise the status is 0 when a row is recommended and 1
  // when none passes.
  if (outcome.CurrentFaulted) return kExitFault;
  return outcome.Recommended ? kExitDone : kExitFailOn;
}
