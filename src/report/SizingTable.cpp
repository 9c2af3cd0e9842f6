/*
 * Turns sizing sweep rows into the texts of the sizing table. Column titles carry speed and
 * acceleration units chosen by whether the axis is rotary, and each column has one cell text. A
 * candidate gets a one-line description, and verdicts come from the rules SizingFails reports.
 * Severity maps those same fails to 0, svWarning or svError, and any value that cannot be shown
 * prints as "-".
 */
#include "SizingTable.h"

#include <algorithm>
#include <cmath>

#include "AxisCalcRun.h"
#include "DriveBrands.h"
#include "ReportFormat.h"
#include "ServoConstants.h"

namespace {

// Stands for every value that cannot be shown: a non-finite figure, an unnamed brand, a missing
// reducer, a limiter without a top speed.
const QString kNoText = QStringLiteral("-");

// Non-finite values print as "-" instead of reaching FormatFloat, which throws on them.
QString Figure(double Value, int Decimals) {
  return std::isfinite(Value) ? FormatFloat(Value, Decimals) : kNoText;
}

QString MotorText(const TSizingCandidate& Candidate) {
  const std::string_view name = DriveBrandName(Candidate.Brand);
  // A brand without a name still prints a placeholder, e.g. "- 0.40kW".
  const QString brand =
      name.empty() ? kNoText : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  // A library motor shows its model; any other motor shows its power with two decimals, e.g. 0.4
  // gives "<brand> 0.40kW".
  if (Candidate.LibraryMotor) return brand + " " + QString::fromStdString(Candidate.LibraryMotor->Model);
  return brand + " " + Figure(Candidate.PowerKw, 2) + "kW";
}

QString RatioText(const TSizingCandidate& Candidate) {
  // The ratio shows only for a candidate with a reducer, e.g. numerator 5 and denominator 1 give
  // "5:1".
  if (!Candidate.Reducer) return kNoText;
  return QString::number(Candidate.RatioNumerator) + ":" + QString::number(Candidate.RatioDenominator);
}

QString LimiterText(const TSizingRow& Row) {
  // The limiter is named only next to a finite top speed.
  if (!std::isfinite(Row.TopSpeed)) return kNoText;
  return QString::fromUtf8(ExtSpeedLimiterName(Row.Limiter));
}

}  // namespace

QString SizingSpeedUnit(bool Rotary) {
  return Rotary ? QStringLiteral("RPM") : QStringLiteral("m/min");
}

QString SizingAccelUnit(bool Rotary) {
  return Rotary ? QStringLiteral("rad/s²") : QStringLiteral("g");
}

QString SizingColumnTitle(TSizingColumn Column, bool Rotary) {
  switch (Column) {
    case TSizingColumn::Motor:
      return QStringLiteral("电机");
    case TSizingColumn::Brake:
      return QStringLiteral("制动");
    case TSizingColumn::Ratio:
      return QStringLiteral("减速比");
    case TSizingColumn::InertiaRatio:
      return QStringLiteral("惯量比 (%)");
    case TSizingColumn::TopSpeed:
      return "空移速度 (" + SizingSpeedUnit(Rotary) + ")";
    case TSizingColumn::Limiter:
      return QStringLiteral("速度受限于");
    case TSizingColumn::AccRated:
      return "额定加速度 (" + SizingAccelUnit(Rotary) + ")";
    case TSizingColumn::AccPeak:
      return "峰值加速度 (" + SizingAccelUnit(Rotary) + ")";
    case TSizingColumn::PeakShare:
      return QStringLiteral("峰值转矩 (%)");
    case TSizingColumn::RmsShare:
      return QStringLiteral("有效转矩 (%)");
    case TSizingColumn::Verdict:
      return QStringLiteral("结论");
  }
  // Reached only for a value outside the enumeration; it gives an empty title.
  return {};
}

QString SizingCellText(const TSizingRow& Row, TSizingColumn Column, const TSizingTargets& Targets) {
  switch (Column) {
    case TSizingColumn::Motor:
      return MotorText(Row.Candidate);
    case TSizingColumn::Brake:
      return Row.Candidate.Brake ? QStringLiteral("带制动") : kNoText;
    case TSizingColumn::Ratio:
      return RatioText(Row.Candidate);
    case TSizingColumn::InertiaRatio:
      // The inertia ratio and both torque shares use one decimal; the top speed and both
      // accelerations use kSizingTargetDecimals.
      return Figure(Row.InertiaRatio, 1);
    case TSizingColumn::TopSpeed:
      return Figure(Row.TopSpeed, kSizingTargetDecimals);
    case TSizingColumn::Limiter:
      return LimiterText(Row);
    case TSizingColumn::AccRated:
      return Figure(Row.AccRated, kSizingTargetDecimals);
    case TSizingColumn::AccPeak:
      return Figure(Row.AccPeak, kSizingTargetDecimals);
    case TSizingColumn::PeakShare:
      return Figure(Row.PeakShare, 1);
    case TSizingColumn::RmsShare:
      return Figure(Row.RmsShare, 1);
    case TSizingColumn::Verdict:
      return SizingVerdictText(Row, Targets);
  }
  return {};
}

// The motor always comes first; "带制动" is added only with a brake, and the ratio only with a
// reducer, all joined by Separator.
QString SizingCandidateText(const TSizingRow& Row, const QString& Separator) {
  QStringList parts{MotorText(Row.Candidate)};
  if (Row.Candidate.Brake) parts << QStringLiteral("带制动");
  if (Row.Candidate.Reducer) parts << "减速比 " + RatioText(Row.Candidate);
  return parts.join(Separator);
}

QString SizingRuleText(TSizingRule Rule) {
  switch (Rule) {
    case TSizingRule::Speed:
      return QStringLiteral("速度不足");
    case TSizingRule::PeakTorque:
      return QStringLiteral("峰值转矩不足");
    case TSizingRule::Rms:
      return QStringLiteral("有效转矩过大");
    case TSizingRule::InertiaRatio:
      return QStringLiteral("惯量比过大");
    case TSizingRule::Error:
      return QStringLiteral("有错误");
  }
  return {};
}

QString SizingFailText(const TSizingRow& Row, const TSizingTargets& Targets) {
  const TSizingFails fails = SizingFails(Row, Targets);
  QStringList parts;
  // Walks every rule value from 0 up to kSizingRuleCount, so each failed rule appears once, in the
  // order of the rule values, joined by "、".
  for (std::size_t i = 0; i < kSizingRuleCount; ++i) {
    const auto rule = static_cast<TSizingRule>(i);
    if (fails.Has(rule)) parts << SizingRuleText(rule);
  }
  return parts.join(QStringLiteral("、"));
}

QString SizingVerdictText(const TSizingRow& Row, const TSizingTargets& Targets) {
  // A faulted row shows its fault before any pass check; a passing row shows "通过", and any other
  // row shows its failed rules.
  if (Row.Faulted()) return "计算出错: " + QString::fromStdString(Row.Fault);
  if (SizingPasses(Row, Targets)) return QStringLiteral("通过");
  return SizingFailText(Row, Targets);
}

int SizingVerdictSeverity(const TSizingRow& Row, const TSizingTargets& Targets) {
  const TSizingFails fails = SizingFails(Row, Targets);
  // 0 when no rule fails; an Error failure gives svError, and any other set of failures gives
  // svWarning.
  if (fails.None()) return 0;
  return fails.Has(TSizingRule::Error) ? svError : svWarning;
}

QString SizingMessagesText(const TSizingRow& Row, const QString& AxisLabel) {
  QStringList lines;
  const std::string label = AxisLabel.toStdString();
  // Extended messages go through ExtNoteText with the label as std::string, the rest through
  // AnalysisMessageText. The row's fault comes last, and all lines are joined with a newline.
  for (const TSizingMessage& message : Row.Messages) {
    lines << (message.Extended ? QString::fromStdString(ExtNoteText(label, message.Ext))
                               : AnalysisMessageText(AxisLabel, message.Analysis));
  }
  if (Row.Faulted()) lines << QString::fromStdString(Row.Fault);
  return lines.join(u'\n');
}
