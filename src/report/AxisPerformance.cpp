// The mechanical performance analysis of one axis (CalcParam) and the drive parameters of its brand
// (CalcServo): both write the model's results (AnalysePerformance, AnalyseDriveParameters) line by
// line, with their messages.
#include <array>

#include "AxisCalcRun.h"
#include "DriveBrands.h"
#include "PerformanceRules.h"
#include "ReportFormat.h"
#include "ReportWriter.h"
#include "ServoConstants.h"

namespace {

// Messages name the line just written: the caret stands on the line after it.
std::int32_t LastLineRow(const TReportView& mmlogs) {
  return mmlogs.CaretLine() - 1;
}

}  // namespace

QString AnalysisMessageText(const QString& L, const TAnalysisNote& Note) {
  switch (Note.Msg) {
    case TAnalysisMsg::InertiaRatioOverError:
      return L + " 轴惯量比超过了500%！该设备的设计存在严重的缺陷。";
    case TAnalysisMsg::InertiaRatioOverWarning:
      return L + " 轴惯量比超过了300%！该设备将工作在重载状态，无法高速加工。";
    case TAnalysisMsg::CuttingSpeedOverScrew:
      return "当 " + L + " 轴电机达到额定转速时，丝杆转速超出了最高容许转速" + FormatFloat(Note.Arg, 3) +
             "PRM";
    case TAnalysisMsg::TraverseSpeedOverScrew:
      return "当 " + L + " 轴电机达到最大转速时，丝杆转速超出了最高容许转速" + FormatFloat(Note.Arg, 3) +
             "PRM";
    case TAnalysisMsg::AccelerationLow:
      return "该设备所能达到的最大加速度偏小，建议改进设计。";
    case TAnalysisMsg::PulseEquivalentBelow500:
      return L + " 轴脉冲当量小于500，建议设置在1000~2000范围内。";
    case TAnalysisMsg::PulseEquivalentAbove3000:
      return L + " 轴脉冲当量大于3000，建议设置在1000~2000范围内。";
    case TAnalysisMsg::PulseEquivalentSmall:
      return L + " 轴脉冲当量设计偏小，建议设置在1000~2000范围内。";
    case TAnalysisMsg::PulseRateOverLimit:
      return L + " 轴脉冲当量设计过大，超出系统的最高采样频率。";
    case TAnalysisMsg::GrC05NumeratorOverLimit:
      // The established text, which names 8192 though the limit is the printed denominator.
      return "GrC.05 分子的计算值 " + FormatFloat(Note.Arg, 0) + " 超出了最大设置范围8192，建议减小脉冲当量!";
  }
  return {};
}

namespace {

// Caption, decimals and unit of each figure of the performance analysis, in TAnalysisFigure order.
struct TFigureText {
  const char* Caption;
  int Decimals;
  const char* Unit;
};
constexpr std::array<TFigureText, 8> kFigureTexts = {{
    {"惯量比: ", 2, " %"},
    {"最大切割速度: ", 3, " m/min"},
    {"最大空移速度: ", 3, " m/min"},
    {"最大加速度: ", 2, " g"},
    {"脉冲当量: ", 2, ""},
    {"最大空移速度: ", 3, " RPM"},
    {"最大切割速度: ", 3, " RPM"},
    {"最大角加速度: ", 2, " rad/s²"},
}};

// The text of a line of the performance analysis.
QString PerformanceLineText(const TAnalysisLine& Line) {
  const TFigureText& text = kFigureTexts.at(static_cast<std::size_t>(Line.Figure));
  return text.Caption + FormatFloat(Line.Value, text.Decimals) + text.Unit + "\\n";
}

// The text of a parameter line of Brand: name, value as its row prints it, and the line-break marker.
QString DriveParameterText(const TDriveBrand& Brand, const TAnalysisLine& Line) {
  const TDriveParamRow& row = Brand.Rows[static_cast<std::size_t>(Line.Row)];
  QString value;
  switch (row.Format) {
    case TParamFormat::Whole:
    case TParamFormat::Rounded:
      value = FormatInt(static_cast<std::int64_t>(Line.Value), row.Digits);
      break;
    case TParamFormat::Fixed:
      value = FormatFloat(Line.Value, row.Digits);
      break;
  }
  return QString::fromUtf8(row.Name.data(), static_cast<qsizetype>(row.Name.size())) + (": " + value) +
         QString::fromUtf8(row.Suffix.data(), static_cast<qsizetype>(row.Suffix.size())) + "\\n";
}

// Writes the lines of Result (red or plain) with their messages naming them, then stops with the
// result's fault, if any: so a fault leaves the lines before it in the report.
template <typename TLineText>
void WriteResult(const TAnalysisResult& Result, const QString& L, TLineText&& LineText, TReportView& mmlogs,
                 TNCErrorList& errList) {
  for (const TAnalysisLine& line : Result.Lines) {
    const QString text = LineText(line);
    if (line.Red) {
      AppendLog(mmlogs, text, QColor(clRed), fsRegular);
    } else {
      AppendLogPlain(mmlogs, text);
    }
    for (std::uint8_t i = 0; i < line.NoteCount; ++i) {
      const TAnalysisNote& note = line.Notes[i];
      errList.AddMsg(note.Level, LastLineRow(mmlogs), 0, AnalysisMessageText(L, note).toStdString());
    }
  }
  Result.ThrowFault();
}

}  // namespace

void CalcParam(const TMech& Mech, const TAxisMechConfig& Axis, const TAxisForm& Form, TReportView& mmlogs,
               TNCErrorList& errList) {
  const QString L = QString::fromStdString(Form.AxisLabel());
  AppendLog(mmlogs, L + "轴 机械性能指标:\\n", QColor(clGreen), fsBold);
  const TAnalysisResult result = AnalysePerformance(Mech, Form.PulseCount());
  if (!TransmissionSupported(Axis.TransMech)) {
    AppendLog(mmlogs, "不支持的机械结构: " + FormatInt(Axis.TransMech), QColor(clBlack), fsRegular);
  }
  WriteResult(result, L, PerformanceLineText, mmlogs, errList);
  AppendLogPlain(mmlogs, "\\n");
}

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
  const TAnalysisResult result = AnalyseDriveParameters(
      *Mech, Axis.MotorType, TuningOfStiffness(Form.ListIndex(TFormList::cbInflexibility)));
  if (const TDriveBrand* brand = DriveBrandOf(Axis.MotorType)) {
    if (!brand->Notice.empty()) {
      AppendLogPlain(
          mmlogs,
          QString::fromUtf8(brand->Notice.data(), static_cast<qsizetype>(brand->Notice.size())) + "\\n");
    }
    WriteResult(
        result, L, [brand](const TAnalysisLine& Line) { return DriveParameterText(*brand, Line); }, mmlogs,
        errList);
  }
  if (Axis.GantryDualDrive != 0) {
    AppendLog(mmlogs, "请将" + L + "1 轴和" + L + "2 轴的伺服参数设置成相同的！", QColor(clGreen), fsBold);
  }
  AppendLogPlain(mmlogs, "\\n");
}
