// The drive parameters of one axis for the chosen brand (CalcServo).
#include <cmath>
#include <numbers>

#include "AxisCalcRun.h"
#include "PerformanceRules.h"
#include "ReportFormat.h"
#include "ReportWriter.h"
#include "ServoConstants.h"
#include "uQ6TechData.h"

namespace {

// What the parameter lines are computed from.
struct TServoInputs {
  const TMech& Mech;
  std::int32_t S1, S2, S3;  // tuning numbers of the stiffness level

  double InertiaPercent() const { return Mech.MInertiaRatio() * 100; }
  double QuarterPulses() const { return Mech.MEncNum() / 4; }
  double SpeedRatio() const { return FDiv(Mech.MMotorRatedSpeed(), Mech.MMotorMaxSpeed()) * 1000; }
  double MaxRpm() const { return Mech.MMotorMaxSpeed() * 60 / (2 * std::numbers::pi); }
};

// Appends one parameter line: name, value and the line-break marker. Lines are appended one by one,
// so a floating-point fault in a value leaves the lines before it in the report.
void Param(TReportView& mmlogs, const char* Name, const QString& Value) {
  AppendLogPlain(mmlogs, Name + (": " + Value) + "\\n");
}

void Yaskawa(const TServoInputs& In, TReportView& mmlogs) {
  Param(mmlogs, "Pn000", FormatInt(0, 4));
  Param(mmlogs, "Pn100", FormatInt(In.S1));
  Param(mmlogs, "Pn101", FormatInt(In.S2 * 10));
  Param(mmlogs, "Pn103", FormatFloat(In.InertiaPercent(), 2) + "%");
  Param(mmlogs, "Pn170", FormatInt(1400));
  Param(mmlogs, "Pn212", FormatFloat(In.QuarterPulses(), 0));
  Param(mmlogs, "Pn300", FormatFloat(In.SpeedRatio(), 0));
  Param(mmlogs, "Pn401", FormatInt(In.S3));
  Param(mmlogs, "Pn50A", FormatInt(8100));
  Param(mmlogs, "Pn50B", FormatInt(6548));
}

void Panasonic(const TServoInputs& In, TReportView& mmlogs) {
  Param(mmlogs, "Pr000", FormatInt(1));
  Param(mmlogs, "Pr001", FormatInt(1));
  Param(mmlogs, "Pr002", FormatInt(0));
  Param(mmlogs, "Pr004", FormatFloat(In.InertiaPercent(), 2) + "%");
  Param(mmlogs, "Pr011", FormatFloat(In.QuarterPulses(), 0));
  Param(mmlogs, "Pr012", FormatInt(0));
  Param(mmlogs, "Pr101", FormatInt(In.S1));
  Param(mmlogs, "Pr102", FormatInt(In.S2));
  Param(mmlogs, "Pr104", FormatInt(In.S3));
  Param(mmlogs, "Pr302", FormatInt(TruncRounded(In.MaxRpm() / 10)));
}

void Delta(const TServoInputs& In, TReportView& mmlogs) {
  Param(mmlogs, "P1-01", FormatInt(2, 4));
  Param(mmlogs, "P1-37", FormatFloat(In.InertiaPercent(), 2) + "%");
  Param(mmlogs, "P1-40", FormatInt(TruncRounded(In.MaxRpm())));
  Param(mmlogs, "P1-46", FormatFloat(In.QuarterPulses(), 0));
  Param(mmlogs, "P2-04", FormatFloat(In.S1 * 0.1 * 2 * std::numbers::pi, 0));
  Param(mmlogs, "P2-06", FormatFloat(In.S1 * 0.1 * 1.2, 0));
  Param(mmlogs, "P2-10", FormatInt(101));
  Param(mmlogs, "P2-12", FormatInt(114));
  Param(mmlogs, "P2-13", FormatInt(115));
  Param(mmlogs, "P2-14", FormatInt(102));
  Param(mmlogs, "P2-22", FormatInt(7, 3));
  Param(mmlogs, "P2-32", FormatInt(0));
}

// The GrC.05 numerator, as printed (rounded to a whole number), is checked against the printed
// denominator 32768; beyond it the line is red and an error names that line. The message text is
// the established one and stays as it is.
void Sanyo(const TServoInputs& In, TReportView& mmlogs, TNCErrorList& errList) {
  Param(mmlogs, "SY08", FormatInt(1, 2));
  Param(mmlogs, "Gr0.00", FormatInt(2, 2));
  Param(mmlogs, "Gr1.13", FormatInt(In.S1 / 10));
  Param(mmlogs, "Gr1.14", FormatFloat(In.S2 / 10.0, 1));
  Param(mmlogs, "Gr1.15", FormatFloat(In.InertiaPercent(), 2) + "%");
  Param(mmlogs, "Gr8.25", FormatInt(TruncRounded(In.MaxRpm() / 10)));
  Param(mmlogs, "Gr8.28", FormatInt(TruncRounded(In.MaxRpm())));
  Param(mmlogs, "Gr9.00", FormatInt(0, 2));
  Param(mmlogs, "Gr9.01", FormatInt(0, 2));
  Param(mmlogs, "Gr9.26", FormatInt(0, 2));
  Param(mmlogs, "GrB.13", FormatInt(0));
  Param(mmlogs, "GrB.14", FormatInt(0));
  const QString numerator = FormatFloat(In.QuarterPulses(), 0);
  const QString line = "GrC.05: " + numerator + " / 32768\\n";
  if (!GrC05NumeratorExceeded(In.QuarterPulses())) {
    AppendLogPlain(mmlogs, line);
    return;
  }
  AppendLog(mmlogs, line, QColor(clRed), fsRegular);
  errList.AddMsg(
      elError, mmlogs.CaretLine() - 1, 0,
      ("GrC.05 分子的计算值 " + numerator + " 超出了最大设置范围8192，建议减小脉冲当量!").toStdString());
}

}  // namespace

void CalcServo(const TMech* Mech, const TAxisMechConfig& Axis, const TAxisForm& Form, TReportView& mmlogs,
               TNCErrorList& errList) {
  if (Mech == nullptr) {
    AppendLogPlain(mmlogs, "计算式尚未赋值，无结果显示");
    return;
  }
  const QString L = QString::fromStdString(Form.AxisLabel());
  AppendLog(mmlogs, "注: 以下参数仅适用于 闭环卡 伺服参数设置\\n", QColor(clPurple), fsBold);
  AppendLog(mmlogs, L + "轴 " + QString::fromStdString(Form.MotorTypeText()) + "伺服参数:\\n",
            QColor(clGreen), fsBold);

  // Without a stiffness selection the medium level applies.
  const std::int32_t stiffness = Form.ListIndex(TFormList::cbInflexibility);
  const bool validStiffness = stiffness >= 0 && stiffness < kInflexibilityLevels;
  const auto& row =
      InflexibilityTable[static_cast<std::size_t>(validStiffness ? stiffness : kMediumStiffness)];
  const TServoInputs in{*Mech, row[0], row[1], row[2]};
  switch (Axis.MotorType) {
    case mbQ6:
      AppendLogPlain(mmlogs, "栎澜Q6已深度支持，无需额外设置伺服参数\\n");
      break;
    case mbYaskawa:
      Yaskawa(in, mmlogs);
      break;
    case mbPanasonic:
      Panasonic(in, mmlogs);
      break;
    case mbDelta:
      Delta(in, mmlogs);
      break;
    case mbSanyo:
      Sanyo(in, mmlogs, errList);
      break;
    default:
      break;  // no brand: no parameter lines
  }
  if (Axis.GantryDualDrive != 0) {
    AppendLog(mmlogs, "请将" + L + "1 轴和" + L + "2 轴的伺服参数设置成相同的！", QColor(clGreen), fsBold);
  }
  AppendLogPlain(mmlogs, "\\n");
}
