#include "SizingTable.h"

#include <algorithm>
#include <cmath>

#include "DriveBrands.h"
#include "ReportFormat.h"
#include "ServoConstants.h"

namespace {

const QString kNoText = QStringLiteral("-");

QString Figure(double Value, int Decimals) {
  return std::isfinite(Value) ? FormatFloat(Value, Decimals) : kNoText;
}

QString MotorText(const TSizingCandidate& Candidate) {
  const std::string_view name = DriveBrandName(Candidate.Brand);
  const QString brand =
      name.empty() ? kNoText : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  return brand + " " + Figure(Candidate.PowerKw, 2) + "kW";
}

QString RatioText(const TSizingCandidate& Candidate) {
  if (!Candidate.Reducer) return kNoText;
  return QString::number(Candidate.RatioNumerator) + ":" + QString::number(Candidate.RatioDenominator);
}

QString LimiterText(const TSizingRow& Row) {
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
    case TSizingColumn::RmsShare:
      return QStringLiteral("有效转矩 (%)");
    case TSizingColumn::Verdict:
      return QStringLiteral("结论");
  }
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
      return Figure(Row.InertiaRatio, 1);
    case TSizingColumn::TopSpeed:
      return Figure(Row.TopSpeed, kSizingTargetDecimals);
    case TSizingColumn::Limiter:
      return LimiterText(Row);
    case TSizingColumn::AccRated:
      return Figure(Row.AccRated, kSizingTargetDecimals);
    case TSizingColumn::AccPeak:
      return Figure(Row.AccPeak, kSizingTargetDecimals);
    case TSizingColumn::RmsShare:
      return Figure(Row.RmsShare, 1);
    case TSizingColumn::Verdict:
      return SizingVerdictText(Row, Targets);
  }
  return {};
}

QString SizingCandidateText(const TSizingRow& Row, const QString& Separator) {
  QStringList parts{MotorText(Row.Candidate)};
  if (Row.Candidate.Brake) parts << QStringLiteral("带制动");
  if (Row.Candidate.Reducer) parts << "减速比 " + RatioText(Row.Candidate);
  return parts.join(Separator);
}

QString SizingVerdictText(const TSizingRow& Row, const TSizingTargets& Targets) {
  if (Row.Faulted()) return "计算出错: " + QString::fromStdString(Row.Fault);
  if (SizingPasses(Row, Targets)) return QStringLiteral("通过");
  QStringList parts;
  if (Row.Verdicts.Warnings > 0) parts << QString::number(Row.Verdicts.Warnings) + " 警告";
  if (Row.Verdicts.Errors > 0) parts << QString::number(Row.Verdicts.Errors) + " 错误";
  if (!SizingReachesTargets(Row, Targets)) parts << QStringLiteral("未达目标");
  return parts.join(' ');
}

int SizingVerdictSeverity(const TSizingRow& Row, const TSizingTargets& Targets) {
  if (Row.Faulted() || Row.Verdicts.Errors > 0) return svError;
  if (Row.Verdicts.Warnings > 0) return svWarning;
  return SizingReachesTargets(Row, Targets) ? 0 : svNote;
}
