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
#include "ExampleAxes.h"
#include "ReportReading.h"
#include "ReportWriter.h"
#include "ServoConstants.h"
#include "ServoParamCalc.h"
#include "TAxisForm.h"
#include "TReportView.h"
#include "uMechConfig.h"

inline constexpr double kRpm = kRadPerSecPerRpm;  // rad/s per RPM, as the panel stores speeds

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
  TLine Line(int i) const { return LineOf(FDocument, i); }
  std::vector<TLine> Lines(int first = 0) const { return LinesOf(FDocument, first); }
  std::vector<TMsg> Messages() const {
    for (int i = 0; i < FErrors.Count(); ++i) EXPECT_EQ(FErrors.Items(i).Col, 0);
    return MessagesOf(FErrors);
  }

  void Run() { CalcResults(FMech, FAxis, FForm, FReport, FErrors); }

  // The worked examples (ExampleAxes.h) with the pulse equivalent the form gives them.
  void SetScrewExample() {
    ::SetScrewExample(FAxis);
    FForm.SetValue(TFormField::edtMM, 1);
    FForm.SetValue(TFormField::edtPulse, 1000);
  }
  void SetRotaryExample() {
    ::SetRotaryExample(FAxis);
    FForm = FormOf(aiB);
    // The chuck as the record holds it, in the form's diameters: the form works out the same inertia.
    FForm.SetValue(TFormField::cbRotMass, 40);
    FForm.SetValue(TFormField::ceOuterRadius, 300);
    FForm.SetValue(TFormField::ceInnerRadius, 100);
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
