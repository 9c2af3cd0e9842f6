#pragma once
// Shared fixture of the calculation tests: an axis record with its defaults, an axis form, a report
// and a message list, and a readable view of the report lines.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "AxisCalcRun.h"
#include "ReportWriter.h"
#include "ServoConstants.h"
#include "ServoParamCalc.h"
#include "TAxisForm.h"
#include "TReportView.h"
#include "uMechConfig.h"

inline constexpr double kRpm = 0.104719755119659774615;  // rad/s per RPM, as the panel stores speeds

// One report line as the user sees it: text, colour and weight of its first character.
struct TLine {
  QString Text;
  QRgb Color = clBlack;
  bool Bold = false;
  bool operator==(const TLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TLine& line) {
  return os << '"' << line.Text.toStdString() << "\" #" << std::hex << (line.Color & 0xFFFFFF) << std::dec
            << (line.Bold ? " bold" : "");
}

inline TLine Black(const QString& text) {
  return {text, clBlack, false};
}
inline TLine Red(const QString& text) {
  return {text, clRed, false};
}
inline TLine GreenBold(const QString& text) {
  return {text, clGreen, true};
}
inline TLine PurpleBold(const QString& text) {
  return {text, clPurple, true};
}

struct TMsg {
  TNCErrorLevel Level;
  std::int32_t Row;
  std::string Text;
  bool operator==(const TMsg&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TMsg& msg) {
  return os << "level " << int(msg.Level) << " row " << msg.Row << " \"" << msg.Text << '"';
}

// A form bound to an axis as a loaded panel would be, with the panel's pulse equivalent defaults
// (10 mm for 10000 pulses) and stiffness "中".
inline TAxisForm FormOf(std::int32_t AAxisIdx) {
  TAxisForm form;
  TAxisMechConfig record(nullptr, "Axis");
  record.MotorType = -1;  // no brand: the run takes the brand from the record, the form only names it
  form.LoadConfig(record, AAxisIdx);
  return form;
}

class CalcTest : public ::testing::Test {
 protected:
  // Line i of the report.
  TLine Line(int i) const {
    const QTextBlock block = FDocument.findBlockByNumber(i);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + (block.length() > 1 ? 1 : 0));
    const QTextCharFormat format = cursor.charFormat();
    return {block.text(), format.foreground().color().rgb(), format.fontWeight() >= QFont::Bold};
  }

  std::vector<TLine> Lines(int first = 0) const {
    std::vector<TLine> lines;
    for (int i = first; i < FDocument.blockCount(); ++i) lines.push_back(Line(i));
    return lines;
  }

  std::vector<TMsg> Messages() const {
    std::vector<TMsg> msgs;
    for (int i = 0; i < FErrors.Count(); ++i) {
      const TNCErrorMsg& msg = FErrors.Items(i);
      EXPECT_EQ(msg.Col, 0);
      msgs.push_back({msg.ErrorLevel, msg.Line, msg.Msg});
    }
    return msgs;
  }

  void Run() { CalcResults(FMech, FAxis, FForm, FReport, FErrors); }

  // The ball-screw example: 20 mm lead, 1.5 m long, 32 mm thick, precision grade, 200 kg, no
  // reducer, motor 1.62 kg·cm², 3000/6000 RPM, 750 W, 1 µm per pulse; 1000 pulses per 1 mm.
  void SetScrewExample() {
    FAxis.TransMech = 0;
    FAxis.ScrewPitch = 0.02;
    FAxis.ScrewLength = 1.5;
    FAxis.ScrewDiameter = 0.032;
    FAxis.ScrewClass = 1;
    FAxis.LoadMass = 200;
    FAxis.GantryDualDrive = 0;
    FAxis.ReducerEn = 0;
    FAxis.MotorRotorInertia = 1.62e-4;
    FAxis.MotorRatedSpeed = 3000 * kRpm;
    FAxis.MotorMaxSpeed = 6000 * kRpm;
    FAxis.MotorRatedPower = 750;
    FAxis.FeedbackUmPerPulse = 1;
    FForm.SetValue(TFormField::edtMM, 1);
    FForm.SetValue(TFormField::edtPulse, 1000);
  }

  // The rotary example on B: chuck of 40 kg (given) with radii 0.15 m and 0.05 m, inertia worked out,
  // pipe 94/100 mm of 40 kg, reducer 1:20 of 1 kg·cm², motor 14.8 kg·cm², 2000/5000 RPM, 1100 W.
  void SetRotaryExample() {
    FAxis.TransMech = 3;
    FAxis.GantryDualDrive = -1;
    FAxis.RotMassKnown = true;
    FAxis.RotMass = 40;
    FAxis.OuterRadius = 0.15;
    FAxis.InnerRadius = 0.05;
    FAxis.KnowRotInertia = false;
    FAxis.IsCircularPipe = true;
    FAxis.PipeInnerDiameter = 94;
    FAxis.PipeOuterDiameter = 100;
    FAxis.LoadMass = 40;
    FAxis.ReducerEn = -1;
    FAxis.ReductionNumerator = 1;
    FAxis.ReductionNominator = 20;
    FAxis.ReducerInertia = 1e-4;
    FAxis.MotorRotorInertia = 14.8e-4;
    FAxis.MotorRatedSpeed = 2000 * kRpm;
    FAxis.MotorMaxSpeed = 5000 * kRpm;
    FAxis.MotorRatedPower = 1100;
    FForm = FormOf(aiB);
    FForm.SetValue(TFormField::edtMM, 360);
    FForm.SetValue(TFormField::edtPulse, 10000);
  }

  QTextDocument FDocument;
  TReportView FReport{&FDocument};
  TNCErrorList FErrors;
  TAxisMechConfig FAxis{nullptr, "Axis1"};
  TAxisForm FForm = FormOf(aiX);
  std::unique_ptr<TMech> FMech;
};
