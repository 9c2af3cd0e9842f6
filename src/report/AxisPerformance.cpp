// The mechanical performance analysis of one axis (CalcParam).
#include <numbers>

#include "AxisCalcRun.h"
#include "PerformanceRules.h"
#include "ReportFormat.h"
#include "ReportWriter.h"
#include "ServoConstants.h"

namespace {

// Messages name the line just written: the caret stands on the line after it.
std::int32_t LastLineRow(const TReportView& mmlogs) {
  return mmlogs.CaretLine() - 1;
}

void AddMsg(TNCErrorList& errList, TNCErrorLevel Level, const TReportView& mmlogs, const QString& Msg) {
  errList.AddMsg(Level, LastLineRow(mmlogs), 0, Msg.toStdString());
}

void AppendRed(TReportView& mmlogs, const QString& Text) {
  AppendLog(mmlogs, Text, QColor(clRed), fsRegular);
}

void InertiaRatio(const TMech& Mech, const QString& L, TReportView& mmlogs, TNCErrorList& errList) {
  const double k = Mech.MInertiaRatio();
  const QString line = "惯量比: " + FormatFloat(k * 100, 2) + " %\\n";
  switch (InertiaRatioLevel(k)) {
    case elError:
      AppendRed(mmlogs, line);
      AddMsg(errList, elError, mmlogs, L + " 轴惯量比超过了500%！该设备的设计存在严重的缺陷。");
      break;
    case elWarning:
      AppendRed(mmlogs, line);
      AddMsg(errList, elWarning, mmlogs, L + " 轴惯量比超过了300%！该设备将工作在重载状态，无法高速加工。");
      break;
    default:
      AppendLogPlain(mmlogs, line);
      break;
  }
}

// One speed of a ball screw, judged against the speed to which the screw's permitted speed limits
// the axis; beyond it the line shows that limit.
void ScrewSpeed(const TScrew& Screw, double Speed, const QString& Caption, const QString& MsgText,
                TReportView& mmlogs, TNCErrorList& errList) {
  const double limit = Screw.SScrewMaxSpeed();
  if (!ScrewSpeedExceeded(Speed, limit)) {
    AppendLogPlain(mmlogs, Caption + FormatFloat(Speed * 60, 3) + " m/min\\n");
    return;
  }
  AppendRed(mmlogs, Caption + FormatFloat(limit * 60, 3) + " m/min\\n");
  const double permittedRpm = Screw.SScrewMaxAV() * 60 / 2 / std::numbers::pi;
  AddMsg(errList, elWarning, mmlogs, MsgText.arg(FormatFloat(permittedRpm, 3)));
}

void Acceleration(const TMech& Mech, double MinG, TReportView& mmlogs, TNCErrorList& errList) {
  const double g = Mech.MAcc() / kAnalysisGravity;
  const QString line = "最大加速度: " + FormatFloat(g, 2) + " g\\n";
  if (AccelerationReached(g, MinG)) {
    AppendLogPlain(mmlogs, line);
    return;
  }
  AppendRed(mmlogs, line);
  AddMsg(errList, elHint, mmlogs, "该设备所能达到的最大加速度偏小，建议改进设计。");
}

void LinearAxisFigures(const TMech& Mech, const QString& L, TReportView& mmlogs, TNCErrorList& errList) {
  if (const auto* screw = dynamic_cast<const TScrew*>(&Mech)) {
    ScrewSpeed(*screw, Mech.MRatedSpeed(),
               "最大切割速度: ", "当 " + L + " 轴电机达到额定转速时，丝杆转速超出了最高容许转速%1PRM", mmlogs,
               errList);
    ScrewSpeed(*screw, Mech.MMaxSpeed(),
               "最大空移速度: ", "当 " + L + " 轴电机达到最大转速时，丝杆转速超出了最高容许转速%1PRM", mmlogs,
               errList);
    Acceleration(Mech, kScrewMinAccelG, mmlogs, errList);
  } else if (dynamic_cast<const TGear*>(&Mech) != nullptr) {
    AppendLogPlain(mmlogs, "最大切割速度: " + FormatFloat(Mech.MRatedSpeed() * 60, 3) + " m/min\\n");
    AppendLogPlain(mmlogs, "最大空移速度: " + FormatFloat(Mech.MMaxSpeed() * 60, 3) + " m/min\\n");
    Acceleration(Mech, kRackMinAccelG, mmlogs, errList);
  }
}

// The rotary axis is judged by its inertia ratio only; traverse speed comes before cutting speed.
void RotaryAxisFigures(const TMech& Mech, TReportView& mmlogs) {
  if (dynamic_cast<const TRot*>(&Mech) == nullptr) return;
  AppendLogPlain(mmlogs, "最大空移速度: " + FormatFloat(Mech.MMaxSpeed() / kRadPerSecPerRpm, 3) + " RPM\\n");
  AppendLogPlain(mmlogs,
                 "最大切割速度: " + FormatFloat(Mech.MRatedSpeed() / kRadPerSecPerRpm, 3) + " RPM\\n");
  AppendLogPlain(mmlogs, "最大角加速度: " + FormatFloat(Mech.MAcc(), 2) + " rad/s²\\n");
}

// The message of a pulse equivalent outside its range.
QString PulseEquivalentMessage(const QString& L, double q) {
  if (q < 500) return L + " 轴脉冲当量小于500，建议设置在1000~2000范围内。";
  if (q > 3000) return L + " 轴脉冲当量大于3000，建议设置在1000~2000范围内。";
  return L + " 轴脉冲当量设计偏小，建议设置在1000~2000范围内。";
}

void PulseEquivalent(const TMech& Mech, const TAxisForm& Form, TReportView& mmlogs, TNCErrorList& errList) {
  if (dynamic_cast<const TScrew*>(&Mech) == nullptr && dynamic_cast<const TGear*>(&Mech) == nullptr) return;
  const QString L = QString::fromStdString(Form.AxisLabel());
  const double q = FDiv(Form.Value(TFormField::edtPulse), Form.Value(TFormField::edtMM));  // pulses per mm
  const QString line = "脉冲当量: " + FormatFloat(q, 2) + "\\n";
  const TNCErrorLevel level = PulseEquivalentLevel(q);
  if (level == elNone) {
    AppendLogPlain(mmlogs, line);
  } else {
    AppendRed(mmlogs, line);
    AddMsg(errList, level, mmlogs, PulseEquivalentMessage(L, q));
  }
  // The pulse rate at maximum speed has no line of its own: the message names the line above.
  if (PulseRateExceeded(Mech.MMaxSpeed(), q)) {
    AddMsg(errList, elWarning, mmlogs, L + " 轴脉冲当量设计过大，超出系统的最高采样频率。");
  }
}

}  // namespace

void CalcParam(const TMech& Mech, const TAxisMechConfig& Axis, const TAxisForm& Form, TReportView& mmlogs,
               TNCErrorList& errList) {
  const QString L = QString::fromStdString(Form.AxisLabel());
  AppendLog(mmlogs, L + "轴 机械性能指标:\\n", QColor(clGreen), fsBold);
  const std::int32_t transMech = Axis.TransMech;
  if (transMech == tmBallScrew || transMech == tmRackPinion || transMech == tmRotary) {
    InertiaRatio(Mech, L, mmlogs, errList);
    LinearAxisFigures(Mech, L, mmlogs, errList);
    RotaryAxisFigures(Mech, mmlogs);
  } else {
    AppendLog(mmlogs, "不支持的机械结构: " + FormatInt(transMech), QColor(clBlack), fsRegular);
  }
  PulseEquivalent(Mech, Form, mmlogs, errList);
  AppendLogPlain(mmlogs, "\\n");
}
