// The extended checks section of one axis (CalcExtChecks).
#include "AxisExtChecks.h"

#include "ReportFormat.h"
#include "ReportWriter.h"
#include "Units.h"

namespace {

// Messages name the line just written: the caret stands on the line after it.
std::int32_t LastLineRow(const TReportView& mmlogs) {
  return mmlogs.CaretLine() - 1;
}

// The message column is always 0; its text comes from ExtNoteText, which joins the axis label L
// with the note.
void AddNote(TNCErrorList& errList, std::int32_t Row, const std::string& L, const TExtNote& Note) {
  errList.AddMsg(Note.Level, Row, 0, ExtNoteText(L, Note));
}

// Writes one judged line, red or plain, followed by its messages with the row of that line.
void WriteLine(TReportView& mmlogs, TNCErrorList& errList, const std::string& L, const TExtLine& Line,
               const QString& Text) {
  if (Line.Red) {
    AppendLog(mmlogs, Text, QColor(clRed), fsRegular);
  } else {
    AppendLogPlain(mmlogs, Text);
  }
  // The row is read after the append, so it is the row of this line whichever branch wrote it.
  const std::int32_t row = LastLineRow(mmlogs);
  // Only the first NoteCount entries of Notes are used, so a line with a NoteCount of 0 adds no
  // message.
  for (std::uint8_t i = 0; i < Line.NoteCount; ++i) AddNote(errList, row, L, Line.Notes[i]);
}

// A visitor made of one lambda per line type.
template <typename... TLambdas>
struct TOverloaded : TLambdas... {
  using TLambdas::operator()...;
};
// This deduction guide lets TOverloaded{lambda, ...} take its base types from the lambdas it is
// given.
template <typename... TLambdas>
TOverloaded(TLambdas...) -> TOverloaded<TLambdas...>;

// Writes the section of the result r.
void WriteExtChecks(const TExtCheckResult& r, const TExtCheckInputs& Inputs, const QString& AxisLabel,
                    TReportView& mmlogs, TNCErrorList& errList) {
  // L is the std::string form of the label that every message of the section passes to
  // ExtNoteText.
  const std::string L = AxisLabel.toStdString();

  AppendLog(mmlogs, AxisLabel + "轴 扩展校核:\\n", QColor(clGreen), fsBold);
  // The heading's row is read right after the heading is written, so the hints about inputs and
  // model quantities point at the heading and not at a check line.
  const std::int32_t headingRow = LastLineRow(mmlogs);
  for (const TExtNote& hint : r.HeadingNotes()) AddNote(errList, headingRow, L, hint);

  // write binds the report and the message list, so each lambda below supplies only the line and
  // its text.
  const auto write = [&](const TExtLine& Line, const QString& Text) {
    WriteLine(mmlogs, errList, L, Line, Text);
  };
  // Each line goes to the lambda that matches its type; the order of the lambdas does not affect
  // which one is called.
  r.ForEachLine(TOverloaded{
      [&](const TExtCriticalSpeed& c) {
        // Speed is multiplied by 60 to print m/min, so it is held per second: 0.5 prints as 30.000
        // m/min.
        write(c, "丝杆临界转速: " + FormatFloat(c.Rpm, 1) +
                     " RPM, 速度上限: " + FormatFloat(c.Speed * 60, 3) + " m/min\\n");
      },
      [&](const TExtAxialLoad& a) {
        write(a, "丝杆许用轴向载荷: " + FormatFloat(a.Permissible, 0) +
                     " N, 电机峰值推力: " + FormatFloat(a.PeakThrust, 0) + " N\\n");
      },
      [&](const TExtRackForce& f) {
        write(f,
              "齿条切向力: 额定 " + FormatFloat(f.Rated, 0) + " N, 峰值 " + FormatFloat(f.Peak, 0) + " N\\n");
      },
      [&](const TExtLoadTorque& t) { write(t, "负载转矩: " + FormatFloat(t.Torque, 3) + " N·m\\n"); },
      [&](const TExtPeakAccel& a) {
        // Dividing by kGravity prints the acceleration in g: an Accel of twice kGravity prints as
        // 2.00 g.
        write(a, "峰值转矩可达加速度: " + FormatFloat(a.Accel / kGravity, 2) + " g\\n");
      },
      [&](const TExtTargetTorque& t) {
        // The target is shown as typed, in g.
        write(t, "目标加速度 " + FormatFloat(Inputs.MoveAccel, 2) +
                     " g 所需转矩: " + FormatFloat(t.Torque, 3) + " N·m, 为 " + FormatFloat(t.CommandRpm, 0) +
                     " RPM 时峰值转矩的 " + FormatFloat(t.Share, 1) + " %\\n");
      },
      [&](const TExtRmsTorque& m) {
        write(m, "行程 " + FormatFloat(m.DistanceMm, 0) + " mm 周期 " + FormatFloat(m.Profile.CycleTime, 2) +
                     " s, 有效转矩: " + FormatFloat(m.Torque, 3) + " N·m, 为额定转矩的 " +
                     FormatFloat(m.Share, 1) + " %\\n");
      },
      [&](const TExtStopEnergy& e) {
        write(e, "制动能量: 每次停止 " + FormatFloat(e.Energy, 1) + " J, 平均再生功率 " +
                     FormatFloat(e.Power, 1) + " W\\n");
      },
      [&](const TExtTopSpeed& v) {
        write(v, "空移速度上限: " + FormatFloat(v.Speed * 60, 3) + " m/min, 受限于" +
                     QString::fromUtf8(ExtSpeedLimiterName(v.Limiter)) + "\\n");
      },
      [&](const TExtFeedbackRate& f) {
        // Rate is divided by 1000 and printed with no decimals: a Rate of 250000 prints as 250
        // kHz.
        write(f, "最高速度反馈计数频率: " + FormatFloat(f.Rate / 1000, 0) + " kHz\\n");
      },
      [&](const TExtEncoder& e) {
        write(e, "每转反馈计数: " + FormatFloat(e.CountsPerRev, 0) +
                     ", 编码器分辨率: " + FormatFloat(e.Resolution, 0) + "\\n");
      },
      [&](const TExtRotaryAccel& a) {
        write(a, "峰值转矩可达角加速度: " + FormatFloat(a.AngAcc, 2) + " rad/s²\\n");
      },
  });
  // This blank line separates the section from whatever the report writes next.
  AppendLogPlain(mmlogs, "\\n");
}

}  // namespace

void CalcExtChecks(const TMech& Mech, const TExtCheckInputs& Inputs, double PulsesPerMm,
                   const QString& AxisLabel, TReportView& mmlogs, TNCErrorList& errList) {
  // The two overloads differ only in how ComputeExtChecks gets the pulse equivalent; both write
  // the section through WriteExtChecks.
  WriteExtChecks(ComputeExtChecks(Mech, Inputs, PulsesPerMm), Inputs, AxisLabel, mmlogs, errList);
}

void CalcExtChecks(const TMech& Mech, const TExtCheckInputs& Inputs, const TPulseCount& Pulses,
                   const QString& AxisLabel, TReportView& mmlogs, TNCErrorList& errList) {
  WriteExtChecks(ComputeExtChecks(Mech, Inputs, Pulses), Inputs, AxisLabel, mmlogs, errList);
}
